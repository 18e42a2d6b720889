/*
 * Cuts a message to the length the analytics service takes and sends it as a usage event. LogEvent
 * writes the full message and the cut name to the log before sending, and a standard exception on
 * the way is logged and reported as a fixed event instead.
 */
#include "core/analytics_events.h"

#include <exception>
#include <string>

#include <fmt/format.h>

#include "core/main.h"
#include "platform/analytics.h"
#include "platform/log.h"
#include "platform/services.h"

namespace tidewell {

namespace {
// The bytes of the character starting at `at`, or 1 for a byte that starts none.
std::size_t CharacterBytes(std::string_view text, std::size_t at) {
  const auto lead = static_cast<unsigned char>(text[at]);
  // The lead byte's high bits give the length: 0xC3 shifted by 5 is 0x6, so two bytes.
  const std::size_t bytes = lead < 0x80           ? 1
                            : (lead >> 5) == 0x6  ? 2
                            : (lead >> 4) == 0xE  ? 3
                            : (lead >> 3) == 0x1E ? 4
                                                  : 1;
  if (at + bytes > text.size()) return 1;
  for (std::size_t i = 1; i < bytes; ++i)
    if ((static_cast<unsigned char>(text[at + i]) & 0xC0) != 0x80) return 1;
  return bytes;
}
}  // namespace

std::string_view EventName(std::string_view message, std::size_t maxUnits) {
  std::size_t cut = 0;
  std::size_t units = 0;
  while (cut < message.size()) {
    const std::size_t bytes = CharacterBytes(message, cut);
    // Four UTF-8 bytes make a surrogate pair in UTF-16. After 39 plain letters such a character
    // would reach 41 units, so the name ends at 39.
    const std::size_t needed = bytes == 4 ? 2 : 1;
    if (units + needed > maxUnits) break;
    units += needed;
    cut += bytes;
  }
  return message.substr(0, cut);
}

void Main::LogEvent(std::string_view message) {
  try {
    const std::string_view name = EventName(message);
    services_->log.Write(fmt::format("LogEvent: {} as {}", message, name));
    services_->analytics.LogEvent(name);
  } catch (const std::exception& failure) {
    services_->log.Write(std::string("LogEvent catched: ") + failure.what());
    services_->analytics.LogEvent("error_logevent");
  }
}

}  // namespace tidewell
