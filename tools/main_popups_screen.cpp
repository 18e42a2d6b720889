// The main screen's look-alike popups: a title, a message and one or two
// buttons, each closed by its toggle handler.
#include <string>
#include <string_view>
#include <vector>

#include "panels.h"

namespace tidewell::panels {
namespace {

using namespace screen_kit;

// Turns a table of popup descriptions into one JSON file per popup. Popups lists the texts,
// handlers and buttons, MessagePopup lays each entry out in the same way, and MainPopupsScreen
// pairs the result with the entry's file name. A new popup of this kind therefore needs just
// another entry in the table. The descriptions hold string views, which stay valid because they
// point at literals.
struct PopupButton {
  std::string_view name;
  std::string_view caption;
  std::string_view handler;
};

// Entries are filled in by position, so the order of the fields is part of the table's format. An
// entry may stop after its buttons, as the last two fields have defaults.
struct PopupLook {
  std::string_view name;
  std::string_view file;
  std::string_view title;
  std::string_view messageName;  // "Desc" where code writes the message
  std::string_view message;
  std::string_view closeHandler;  // bound to the dark background too
  std::vector<PopupButton> buttons;
  Json extra = Json::array();  // more children, after the buttons
  float height = 560;
};

Json MessagePopup(const PopupLook& look) {
  Json children = Json::array({Label("Title", Rect(0, 200, 760, 100), look.title, {.size = 58, .bold = true}),
                               Label(look.messageName, Rect(0, 30, 760, 220), look.message, {.size = 38})});
  const bool pair = look.buttons.size() > 1;
  for (std::size_t i = 0; i < look.buttons.size(); ++i) {
    // One button is centred and 460 wide; two are 360 wide at x -200 and 200, with 40 units
    // between them. A third would land on top of the second.
    const float x = pair ? (i == 0 ? -200.0f : 200.0f) : 0.0f;
    const PopupButton& button = look.buttons[i];
    children.push_back(Button(button.name, Rect(x, -180, pair ? 360 : 460, 100), button.caption, button.handler,
                              {.color = palette::BUTTON_WARM, .captionSize = 40}));
  }
  for (const Json& child : look.extra) children.push_back(child);
  return Popup(look.name, {.width = 860, .height = look.height, .onBackgroundTap = look.closeHandler},
               std::move(children));
}

// Doubles the level-up's carrots with a rewarded ad; its dot shows the ad's status.
Json MultiplyCarrotsAdButton() {
  Json button = Button("MultiplyCarrotsAdButton", Rect(0, -300, 620, 110), "Double them with an ad",
                       "Main.MultiplyCarrotsButton", {.captionSize = 38});
  Json dot = Object("adstatus");
  dot["rect"] = Rect(265, 0, 34, 34);
  dot["image"] = Shape("FF8300", 17);
  // Added after the caption, so the dot is drawn on top. It ends 28 units from the button's right
  // edge: 310 - (265 + 17).
  button["children"].push_back(std::move(dot));
  return button;
}

// In every entry "CloseButton" has the same handler as the background, so both ways of closing do
// the same. The level-up card is 760 high because its ad button reaches down to y -355, beyond the
// -280 where a card of 560 ends.
std::vector<PopupLook> Popups() {
  return {
      {"LevelUpPrompt",
       "level_up_prompt.json",
       "Level up!",
       "message",
       "The room is a little cleaner and your bunny is proud of you.",
       "Main.ToggleLevelUpPrompt",
       {{"CloseButton", "Yay!", "Main.ToggleLevelUpPrompt"}},
       Json::array({MultiplyCarrotsAdButton(), PracticeCountdownPanel("Main.SuperficialAdClose")}),
       760},
      {"RoomUnlockedBonusCarrots",
       "room_unlocked_bonus_carrots.json",
       "New room!",
       "message",
       "You unlocked a new room and earned 200 bonus carrots.",
       "Main.ToggleRoomUnlockedBonusCarrots",
       {{"CloseButton", "Great!", "Main.ToggleRoomUnlockedBonusCarrots"}}},
      {"ItemUnlocked",
       "item_unlocked.json",
       "New item!",
       "message",
       "A new item for your rooms is waiting in the store.",
       "Main.ToggleItemUnlockedPopup",
       {{"CloseButton", "Later", "Main.ToggleItemUnlockedPopup"},
        {"StoreButton", "To the store", "Main.StoreRedirectFromUnlockedMessage"}}},
      {"NoCoinsReminder",
       "no_coins_reminder.json",
       "Out of energy",
       "message",
       "Complete your habits to earn energy, then come back to clean.",
       "Main.ToggleNoCoinsReminder",
       {{"CloseButton", "OK", "Main.ToggleNoCoinsReminder"}}},
      {"BugAnnouncement",
       "bug_announcement.json",
       "Sorry!",
       "Desc",
       "",
       "Main.ToggleBugAnnouncement",
       {{"CloseButton", "OK", "Main.ToggleBugAnnouncement"}}},
      {"ShareFailed",
       "share_failed.json",
       "No picture this time",
       "message",
       "",
       "Main.CloseShareFailed",
       {{"CloseButton", "OK", "Main.CloseShareFailed"}}},
  };
}

}  // namespace

GeneratedFiles MainPopupsScreen() {
  GeneratedFiles files;
  // The file name is copied into a string because GeneratedFile owns its name.
  for (const PopupLook& look : Popups()) files.push_back({std::string(look.file), MessagePopup(look)});
  return files;
}

}  // namespace tidewell::panels
