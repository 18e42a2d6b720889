// Sharing a picture of the pet's room: the menu and the clicker make way for
// the title card with the pet's name, the screen is captured into the cache
// folder and handed to the share sheet, and the screen is put back.
#include <filesystem>

#include <fmt/format.h>

#include "core/main.h"
#include "core/startup.h"
#include "platform/game_object.h"
#include "platform/graphics.h"
#include "platform/log.h"
#include "platform/scene.h"
#include "platform/screen_capture.h"
#include "platform/services.h"
#include "platform/share.h"

namespace tidewell {

using platform::GameObject;
using platform::Routine;
using platform::ScreenPath;

namespace {
const ScreenPath MENU{CANVAS, "Menu"};
const ScreenPath CLICKING{CANVAS, "Clicking"};
const ScreenPath APP_TITLE{CANVAS, "AppTitle"};
const ScreenPath APP_TITLE_NAME{APP_TITLE, "Name/Text"};
const ScreenPath SHARE_FAILED{CANVAS, "ShareFailed"};
const ScreenPath SHARE_FAILED_MESSAGE{SHARE_FAILED, "message"};

constexpr std::string_view SHARED_FILE = "shared img.png";
constexpr std::string_view SHARE_SUBJECT = "Tidewell";
constexpr std::string_view SHARE_TEXT = "Finish habits with me! ";

void ShowRoomOnly(GameObject& canvas, bool roomOnly) {
  canvas.Find(MENU).SetActive(!roomOnly);
  if (Main::state->cleaningRoom == Main::state->currentRoom) canvas.Find(CLICKING).SetActive(!roomOnly);
  canvas.Find(APP_TITLE).SetActive(roomOnly);
}
}  // namespace

void Main::ShareButton() { StartRoutine(TakeScreenshotAndShare()); }

Routine Main::TakeScreenshotAndShare() {
  GameObject& canvas = Canvas();
  ShowRoomOnly(canvas, true);
  canvas.Find(APP_TITLE).Find(APP_TITLE_NAME).Get<platform::Text>().text = state->bunnyName;
  co_await platform::EndOfFrame();

  std::string failure;
  try {
    const auto file = services_->cacheDir / SHARED_FILE;
    std::filesystem::create_directories(services_->cacheDir);
    const platform::ScreenImage image = services_->screenCapture.Capture(GetScene());
    services_->screenCapture.WritePng(image, file);
    services_->share.Share({file, std::string(SHARE_SUBJECT),
                            std::string(SHARE_TEXT) + subsystems::ConfiguredLink(subsystems::Link::WEB_PAGE)});
  } catch (const std::exception& error) {
    failure = error.what();
  }
  // Whatever happened, the screen is put back before anything else is shown.
  ShowRoomOnly(canvas, false);
  if (failure.empty()) co_return;
  services_->log.Write("Share catched: " + failure);
  GameObject& popup = canvas.Find(SHARE_FAILED);
  popup.Find(SHARE_FAILED_MESSAGE).Get<platform::Text>().text =
      fmt::format("The picture of your room could not be made:\n{}", failure);
  popup.SetActive(true);
}

void Main::CloseShareFailed() { Canvas().Find(SHARE_FAILED).SetActive(false); }

}  // namespace tidewell
