/*
 * Decides between SDL's accelerated and software renderers. A driver asked for by name settles it,
 * and graphicsDevice counts just when none was. HasGraphicsDevice looks for device nodes by file
 * name and does not open them.
 */
#include "platform/desktop/renderer_choice.h"

#include <algorithm>
#include <cctype>
#include <system_error>

namespace tidewell::platform::desktop {

namespace {

std::string Lowered(std::string_view text) {
  std::string lowered(text);
  std::ranges::transform(lowered, lowered.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return lowered;
}

bool AnyEntry(const std::filesystem::path& folder, auto matches) {
  std::error_code error;
  // An error ends the loop instead of throwing, so a folder that is missing or unreadable counts
  // as one without a match.
  for (std::filesystem::directory_iterator entry(folder, error), end; !error && entry != end; entry.increment(error))
    if (matches(entry->path().filename().string())) return true;
  return false;
}

bool NumberedAfter(std::string_view name, std::string_view prefix) {
  // At least one digit must follow the prefix: card0 and renderD128 match, card and card0-HDMI-A-1
  // do not.
  return name.size() > prefix.size() && name.starts_with(prefix) &&
         std::ranges::all_of(name.substr(prefix.size()), [](unsigned char c) { return std::isdigit(c) != 0; });
}

}  // namespace

RendererChoice ChooseRenderer(std::string_view askedDriver, bool graphicsDevice) {
  if (!askedDriver.empty())
    return {Lowered(askedDriver) == "software", "SDL_RENDER_DRIVER asks for " + std::string(askedDriver)};
  if (!graphicsDevice) return {true, "there is no graphics card, so the accelerated renderer would be a software one"};
  return {false, "it draws on the graphics card"};
}

bool HasGraphicsDevice(const std::filesystem::path& devices) {
  return AnyEntry(devices / "dri",
                  [](std::string_view name) { return NumberedAfter(name, "card") || NumberedAfter(name, "renderD"); }) ||
         AnyEntry(devices, [](std::string_view name) { return NumberedAfter(name, "nvidia"); });
}

}  // namespace tidewell::platform::desktop
