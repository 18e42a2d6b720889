// The hidden developer panel "DevTools" of the settings panel, opened by the
// developer code: buttons that change the saved game for testing, the ads'
// developer switches, a test reminder, the mood prompt again, export of the
// saved game to the clipboard and import from the panel's field, and the
// debug console "Canvas/DeveloperTools/DebugConsole".
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "platform/behaviour.h"

namespace tidewell::platform {
class HandlerRegistry;
}

namespace tidewell {

class DevTools final : public platform::Cloneable<DevTools, platform::Behaviour> {
 public:
  std::string_view TypeName() const override { return "DevTools"; }
  static void RegisterHandlers(platform::HandlerRegistry& registry);

  // The saved-game button of that row of SAVED_GAME_BUTTONS.
  template <std::size_t ROW>
  void SavedGameButton();

  // Ad switches: the preferences are written and flushed, then the app ends.
  void TestAds();
  void SuperficialAds();
  void RealAds();

  // A reminder on the app's channel 30 s from now; nothing is saved.
  void TestNotifications();
  static constexpr double TEST_NOTIFICATION_SECONDS = 30;
  // Forgets today's mood in the running game (saved with the next save) and
  // shows the mood prompt, which then asks again.
  void MoodSelection();

  void Export();
  // A field that holds no exported saved game is refused with a message in
  // the panel, and nothing is written. Otherwise the old game's reminders are
  // cancelled, the text is stored and the app ends without saving over it.
  void Import();

  void ToggleDebugConsole();
  void Hide();

  // Puts an entry on top of the debug console: the time, `msgToAdd` and the
  // whole running saved game. A console past CONSOLE_LIMIT characters is
  // emptied first. Never fails.
  static void UpdateDebugConsole(std::string msgToAdd);
  static constexpr std::size_t CONSOLE_LIMIT = 5000;
  // Writes the reminders the service has scheduled to the debug console.
  static void NotificationIdsDebug();

 private:
  void ShowMessage(std::string text);
};

}  // namespace tidewell
