// The developer panel "DevTools" of the settings panel, and the debug console
// it opens over the whole screen ("DeveloperTools", a file of its own).
#include <array>
#include <string>

#include "panels.h"
#include "settings/dev_tools_rules.h"

namespace tidewell::panels {
namespace {

using namespace screen_kit;

// The grid's steps are slightly larger than its buttons: 310 against a width of 296 leaves 14
// between columns, and 90 against a height of 78 leaves 12 between rows. Three columns reach from
// -458 to 458, which fits the panel's width of 1000.
constexpr float COLUMN_STEP = 310;
constexpr float ROW_STEP = 90;
constexpr std::size_t COLUMNS = 3;
constexpr float BUTTON_WIDTH = 296;
constexpr float BUTTON_HEIGHT = 78;
constexpr ButtonStyle GRID_BUTTON{.color = palette::LINK, .captionSize = 28};
constexpr ButtonStyle QUITTING_BUTTON{.color = palette::BUTTON_DANGER, .captionSize = 28};

// The captions of the saved-game buttons, by handler; those that end the app carry a star.
struct Caption {
  // Stored without the "DevTools." prefix, which GridButton adds. The same text also becomes the
  // button's object name.
  std::string_view handler;
  std::string_view caption;
};
// SAVED_GAME_BUTTONS decides which buttons exist and in what order; this table just supplies their
// text. The star is typed by hand, while the red style follows the button's AfterDevChange value,
// so a change there needs the caption changed too.
constexpr std::array<Caption, 16> SAVED_GAME_CAPTIONS{{
    {"FreeCoins", "+10 energy"},
    {"FreeCarrots", "+10 carrots"},
    {"InfiniteCurrency", "+20,000 of both"},
    {"ResetCurrency", "Zero currency"},
    {"ResetCoins", "No energy"},
    {"FreeLevels", "+5 levels"},
    {"DeductLevels", "-5 levels"},
    {"DeductLvls", "-1 level"},
    {"SkipToLevel98", "+98 levels"},
    {"ResetLvls", "Back to level 0"},
    {"ResetHealth", "Health 0%"},
    {"IncreaseHealth", "+3% health"},
    {"ResetAdLimit", "Reset ad limit"},
    {"ClearChecklist", "Clear habits *"},
    {"DoOver", "Start over *"},
    {"ResetDisplayedItems", "Remove items *"},
}};

// Finds the caption by a linear search. A handler without one throws, so a button added to the
// rules but not to the table stops the panel from being built instead of appearing without text.
std::string_view CaptionOf(std::string_view handler) {
  for (const Caption& caption : SAVED_GAME_CAPTIONS)
    if (caption.handler == handler) return caption.caption;
  throw std::invalid_argument("no caption for DevTools." + std::string(handler));
}

// Places button number `index`, counted from 0, left to right and then downwards from `top`. Index
// 4 with a top of 660 is column 1 of row 1, so its centre is x 0, y 570.
Json GridButton(std::string_view handler, std::string_view caption, std::size_t index, float top,
                const ButtonStyle& style = GRID_BUTTON) {
  // Subtracting 1 centres the three columns on the panel, giving x -310, 0 and 310.
  const float x = (static_cast<float>(index % COLUMNS) - 1) * COLUMN_STEP;
  const float y = top - ROW_STEP * static_cast<float>(index / COLUMNS);
  return Button(handler, Rect(x, y, BUTTON_WIDTH, BUTTON_HEIGHT), caption, "DevTools." + std::string(handler), style);
}

Json SectionLabel(std::string_view name, float y, std::string_view text) {
  return Label(name, Rect(0, y, 920, 50), text, {.size = 30, .bold = true, .align = "left"});
}

}  // namespace

Json DevTools() {
  constexpr std::string_view CLOSE = "DevTools.Hide";
  Json children = Json::array({Label("Title", Rect(0, 810, 800, 90), "Developer tools", {.size = 56, .bold = true}),
                               SectionLabel("SavedGameLabel", 730, "Saved game (* ends the app)")});
  // There is room for six rows. The sixth is centred at 210 and ends at 171, just above the Ads
  // label, whose top is at 165. From a nineteenth button on, a seventh row at 120 would run into
  // that label, and everything below would have to move down.
  for (std::size_t i = 0; i < SAVED_GAME_BUTTONS.size(); ++i) {
    const SavedGameButton& button = SAVED_GAME_BUTTONS[i];
    const bool quits = button.afterwards == AfterDevChange::QUIT;
    children.push_back(
        GridButton(button.handler, CaptionOf(button.handler), i, 660, quits ? QUITTING_BUTTON : GRID_BUTTON));
  }
  children.push_back(SectionLabel("AdsLabel", 140, "Ads (each ends the app)"));
  constexpr std::array<Caption, 3> AD_SWITCHES{
      {{"TestAds", "Test ads"}, {"SuperficialAds", "Practice ads"}, {"RealAds", "Real ads"}}};
  // All three switches end the app, so they take the quitting style directly instead of asking a
  // rule table.
  for (std::size_t i = 0; i < AD_SWITCHES.size(); ++i)
    children.push_back(GridButton(AD_SWITCHES[i].handler, AD_SWITCHES[i].caption, i, 70, QUITTING_BUTTON));
  children.push_back(SectionLabel("ToolsLabel", -20, "Tools"));
  constexpr std::array<Caption, 3> TOOLS{{{"TestNotifications", "Reminder in 30 s"},
                                          {"MoodSelection", "Ask today's mood"},
                                          {"ToggleDebugConsole", "Debug console"}}};
  for (std::size_t i = 0; i < TOOLS.size(); ++i)
    children.push_back(GridButton(TOOLS[i].handler, TOOLS[i].caption, i, -90));

  children.push_back(SectionLabel("TransferLabel", -190, "Move a saved game"));
  children.push_back(
      Button("Export", Rect(0, -265, 600, 84), "Export to the clipboard", "DevTools.Export", {.captionSize = 30}));
  // The field spans -460 to 150 and the Import button beside it 165 to 455, so the pair shares one
  // row with a gap of 15.
  children.push_back(InputField("ImportInputField", Rect(-155, -370, 610, 84), "Paste an exported saved game", 0, 30));
  children.push_back(Button("Import", Rect(310, -370, 290, 84), "Import *", "DevTools.Import", QUITTING_BUTTON));
  children.push_back(Label("Message", Rect(0, -480, 900, 110), "", {.size = 30, .color = palette::ERROR_TEXT}));
  children.push_back(Button("CloseButton", Rect(0, -800, 380, 100), "Close", CLOSE, {.color = palette::BUTTON_SOFT}));

  Json panel = Popup("DevTools", {.width = 1000, .height = 1780, .onBackgroundTap = CLOSE}, std::move(children));
  panel["behaviours"] = Json::array({"DevTools"});
  return panel;
}

namespace {

// Newest entry on top; the text is the scroll view's content.
Json DebugConsole() {
  // The handler that closes the console is the one the "Debug console" button of DevTools opens it
  // with, so it has to work as a toggle.
  constexpr std::string_view CLOSE = "DevTools.ToggleDebugConsole";
  // The text is far taller than its window. Centred at -1100 with a height of 3400, its top edge
  // lies at 600, exactly the top of the 1200 high scroll area, so the view starts at the first
  // line. If either height changes, this y has to be worked out again.
  Json text = Label("Text", Rect(0, -1100, 900, 3400), "", {.size = 24, .align = "left"});
  // Keeps the text at the top edge of its tall box. Centred vertically, a short log would lie
  // below the visible window.
  text["text"]["valign"] = "top";
  Json scrollable = Object("Scrollable");
  scrollable["rect"] = Rect(0, 20, 900, 1200);
  // Clips the text to the window; otherwise its 3400 units would be drawn over the buttons and
  // beyond the popup.
  scrollable["rect"]["mask"] = true;
  // The scroll view refers to its content by object name, so this must match the name of the label
  // above.
  scrollable["scrollView"] = Json{{"content", "Text"}};
  scrollable["children"] = Json::array({std::move(text)});
  return Popup(
      "DebugConsole", {.width = 1000, .height = 1600, .onBackgroundTap = CLOSE},
      Json::array({Label("Title", Rect(0, 720, 800, 90), "Debug console", {.size = 56, .bold = true}),
                   std::move(scrollable),
                   Button("NotificationIdsButton", Rect(-210, -700, 380, 100), "Scheduled reminders",
                          "DevTools.NotificationIdsDebug", {.color = palette::LINK, .captionSize = 30}),
                   Button("CloseButton", Rect(210, -700, 380, 100), "Close", CLOSE, {.color = palette::BUTTON_SOFT})}));
}

}  // namespace

// The root is stretched over its parent instead of being a popup, so the console is not confined
// to the settings panel. Its object is called "DeveloperTools", yet the console's buttons still
// call handlers of "DevTools".
GeneratedFiles DeveloperToolsScreen() {
  Json tools = Object("DeveloperTools");
  tools["rect"] = Stretch();
  tools["children"] = Json::array({DebugConsole()});
  return {{"developer_tools.json", std::move(tools)}};
}

}  // namespace tidewell::panels
