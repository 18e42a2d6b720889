/*
 * Carries out the developer panel's buttons on the running game, the stored preferences and the
 * notification service. The saved-game buttons share one template that takes its change, save
 * label and follow-up from a row of SAVED_GAME_BUTTONS, while the ad switches, import and export
 * work on the preferences directly. The ad switches, the import and some table rows end the app,
 * and what they store has to be written before that. The debug console is written through static
 * methods that find their objects from the canvas and so need no DevTools instance.
 */
#include "settings/dev_tools.h"

#include <algorithm>
#include <utility>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "core/ad_switches.h"
#include "core/game.h"
#include "core/notification_ids.h"
#include "core/state_store.h"
#include "platform/clipboard.h"
#include "platform/clock.h"
#include "platform/controls.h"
#include "platform/culture.h"
#include "platform/game_object.h"
#include "platform/graphics.h"
#include "platform/handler_registry.h"
#include "platform/json_record.h"
#include "platform/log.h"
#include "platform/notifications.h"
#include "platform/preferences.h"
#include "platform/scene.h"
#include "platform/screen_path.h"
#include "platform/services.h"
#include "settings/dev_tools_rules.h"

namespace tidewell {

using platform::GameObject;
using platform::ScreenPath;

// A path built on another constant needs that constant defined above it, because constants within
// one file are initialised from top to bottom.
const ScreenPath DEV_TOOLS_PANEL{CANVAS, "Settings/DevTools"};
const ScreenPath DEV_TOOLS_MESSAGE{DEV_TOOLS_PANEL, "Message"};
const ScreenPath IMPORT_INPUT_FIELD{DEV_TOOLS_PANEL, "ImportInputField"};
const ScreenPath DEVELOPER_TOOLS{CANVAS, "DeveloperTools"};
const ScreenPath DEBUG_CONSOLE{DEVELOPER_TOOLS, "DebugConsole"};
const ScreenPath DEBUG_CONSOLE_SCROLLABLE{DEBUG_CONSOLE, "Scrollable"};
const ScreenPath DEBUG_CONSOLE_TEXT{DEBUG_CONSOLE_SCROLLABLE, "Text"};
const ScreenPath MOOD_SELECTION_PROMPT{CANVAS, "MoodSelection"};

namespace {

// A handler is registered as a plain member function, so the row has to be part of its type. The
// fold expression makes one Register call for each index: row 0 registers "DevTools.FreeCoins"
// with SavedGameButton<0>.
template <std::size_t... ROWS>
void RegisterSavedGameButtons(platform::HandlerRegistry& registry, std::index_sequence<ROWS...>) {
  (registry.Register("DevTools." + std::string(SAVED_GAME_BUTTONS[ROWS].handler), &DevTools::SavedGameButton<ROWS>),
   ...);
}

// The saved game's JSON one member a line, so the console can wrap it.
std::string ReadableJson(const State& state) {
  // The ordered_json type keeps the members in the order WriteJson gave them, where the plain json
  // type would sort them by name. An indent of 1 puts each member on its own line.
  return nlohmann::ordered_json::parse(platform::WriteJson(state)).dump(1);
}

// The ads code reads the switches at its next start.
void FlushAndQuit(platform::Preferences& preferences) {
  // The flush comes first so that the changed switches are stored before the app ends.
  preferences.Flush();
  game::Quit();
}

}  // namespace

void DevTools::RegisterHandlers(platform::HandlerRegistry& registry) {
  registry.RegisterBehaviour<DevTools>("DevTools");
  // The sequence takes its length from the table, so a row added there gets its handler without a
  // change here.
  RegisterSavedGameButtons(registry, std::make_index_sequence<SAVED_GAME_BUTTONS.size()>());
  registry.Register("DevTools.TestAds", &DevTools::TestAds);
  registry.Register("DevTools.SuperficialAds", &DevTools::SuperficialAds);
  registry.Register("DevTools.RealAds", &DevTools::RealAds);
  registry.Register("DevTools.TestNotifications", &DevTools::TestNotifications);
  registry.Register("DevTools.MoodSelection", &DevTools::MoodSelection);
  registry.Register("DevTools.Export", &DevTools::Export);
  registry.Register("DevTools.Import", &DevTools::Import);
  registry.Register("DevTools.ToggleDebugConsole", &DevTools::ToggleDebugConsole);
  registry.Register("DevTools.Hide", &DevTools::Hide);
  // NotificationIdsDebug is a static method and is registered without an object to call it on.
  registry.RegisterStatic("DevTools.NotificationIdsDebug", &DevTools::NotificationIdsDebug);
}

// The body can stay in this file because RegisterSavedGameButtons, which takes the address of each
// row's instantiation, is here too.
template <std::size_t ROW>
void DevTools::SavedGameButton() {
  // The namespace has to be spelled out, since inside the class the plain name means this method
  // and not the table's row type.
  const tidewell::SavedGameButton& button = SAVED_GAME_BUTTONS[ROW];
  button.change(game::SavedGame());
  // The change acts on the running game itself, so it comes before both the display update and the
  // save. A row marked NOTHING matches none of the tests below and is only saved.
  if (button.afterwards == AfterDevChange::SHOW_BEFORE_SAVE) game::UpdateDisplayInfo();
  game::Save(button.saveMessage);
  if (button.afterwards == AfterDevChange::SHOW) game::UpdateDisplayInfo();
  if (button.afterwards == AfterDevChange::QUIT) game::Quit();
}

void DevTools::TestAds() {
  platform::Preferences& preferences = game::Services().preferences;
  preferences.SetInt(TEST_ADS_PREFERENCE, 1);
  FlushAndQuit(preferences);
}

// Sets both switches, where TestAds sets one; RealAds removes the two again.
void DevTools::SuperficialAds() {
  platform::Preferences& preferences = game::Services().preferences;
  preferences.SetInt(SUPERFICIAL_ADS_PREFERENCE, 1);
  preferences.SetInt(TEST_ADS_PREFERENCE, 1);
  FlushAndQuit(preferences);
}

void DevTools::RealAds() {
  platform::Preferences& preferences = game::Services().preferences;
  // The keys are deleted and not set to 0, which leaves the preferences as if neither switch had
  // been used.
  preferences.Delete(TEST_ADS_PREFERENCE);
  preferences.Delete(SUPERFICIAL_ADS_PREFERENCE);
  FlushAndQuit(preferences);
}

void DevTools::TestNotifications() {
  platform::Services& services = game::Services();
  // The channel is registered before the notice that refers to it by its id.
  services.notifications.RegisterChannel(ReminderChannel());
  services.notifications.Schedule(NOTIFICATION_CHANNEL_ID, "Your Title", "Your Text",
                                  services.clock.Now().AddSeconds(TEST_NOTIFICATION_SECONDS));
}

void DevTools::MoodSelection() {
  auto& history = game::SavedGame().moodHistory;
  // Moods are dated by the midnight of their day, so 09:00 and 15:40 give the same tick count and
  // an entry from any hour of today is found. Without one, the history stays as it is and the
  // prompt is still shown.
  const std::int64_t today = game::Services().clock.Now().Midnight().Ticks();
  if (const auto found = std::ranges::find(history, today, &MoodItem::date); found != history.end())
    history.erase(found);
  game::Canvas().Find(MOOD_SELECTION_PROMPT).SetActive(true);
}

// The stored text, which is the running game as of its last save.
void DevTools::Export() {
  platform::Services& services = game::Services();
  // With no game stored yet, the export is an empty JSON object, which still passes ReadImport's
  // test for an object.
  const std::string stored = services.preferences.GetString(StateStore::PLAYERPREF_STATE).value_or("{}");
  services.clipboard.SetText(ExportText(stored));
  ShowMessage("The saved game is on the clipboard.");
}

void DevTools::Import() {
  const ImportedGame imported = ReadImport(Object().Find(IMPORT_INPUT_FIELD).Get<platform::InputField>().Text());
  if (!imported.Ok()) {
    ShowMessage(imported.problem);
    return;
  }
  platform::Services& services = game::Services();
  // The running game's reminders would otherwise fire with nobody left to cancel them.
  CancelStoredReminders(game::SavedGame(), services.notifications, services.log);
  // The text goes in exactly as it was decoded, and is flushed before the app ends.
  services.preferences.SetString(StateStore::PLAYERPREF_STATE, imported.text);
  services.preferences.Flush();
  services.log.Write("Imported a saved game; the app ends so that the next start loads it");
  // The running game in memory is still the old one, so an ordinary save on the way out would
  // overwrite the text just stored.
  game::QuitKeepingStoredGame();
}

void DevTools::ToggleDebugConsole() {
  GameObject& console = game::Canvas().Find(DEVELOPER_TOOLS).Find(DEBUG_CONSOLE);
  console.SetActive(!console.ActiveSelf());
}

void DevTools::Hide() { Object().SetActive(false); }

void DevTools::ShowMessage(std::string text) {
  Object().Find(DEV_TOOLS_MESSAGE).Get<platform::Text>().text = std::move(text);
}

void DevTools::UpdateDebugConsole(std::string msgToAdd) {
  try {
    GameObject& scrollable = game::Canvas().Find(DEVELOPER_TOOLS).Find(DEBUG_CONSOLE).Find(DEBUG_CONSOLE_SCROLLABLE);
    std::string& text = scrollable.Find(DEBUG_CONSOLE_TEXT).Get<platform::Text>().text;
    // The length is counted in characters, not bytes, and before the new entry is added. A console
    // of 4900 characters therefore keeps its text and may grow well past 5000; the next call then
    // empties it.
    if (platform::Utf8Length(text) > CONSOLE_LIMIT) text.clear();
    const platform::DateTime now = game::Services().clock.Now();
    // The older text is passed as the last argument, which puts the new entry on top. The text
    // variable refers to the label's own string, and the new string is complete before it is
    // assigned, so the old text can safely be part of it.
    text = fmt::format("[{}:{} {}] {}{}\n\n\n\n{}", platform::invariant::Format_hh(now),
                       platform::invariant::Format_mm(now), platform::invariant::Format_tt(now), msgToAdd,
                       ReadableJson(game::SavedGame()), text);
    scrollable.Get<platform::ScrollView>().SetVerticalNormalizedPosition(1);
  } catch (const std::exception&) {
    // A console that cannot be written to is no reason to disturb the app.
  }
}

void DevTools::NotificationIdsDebug() {
  try {
    std::string listed;
    for (const platform::ScheduledNotice& notice : game::Services().notifications.Scheduled())
      listed += fmt::format("{} at {}: {}\n", notice.id, notice.fireTime.IsoText(), notice.title);
    // An empty schedule is written as "none", so the entry still shows that the question was
    // asked.
    UpdateDebugConsole("Scheduled reminders:\n" + (listed.empty() ? std::string("none\n") : listed));
  } catch (const std::exception&) {
    // As the console itself: never a failure of the app.
  }
}

}  // namespace tidewell
