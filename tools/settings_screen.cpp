// The settings panel: its switches, actions and links, the hidden code field,
// and the dialogs it opens (challenge difficulty, help, clearing items, the
// language choice, credits, a redeemed code).
#include <array>
#include <utility>

#include "panels.h"

namespace tidewell::panels {
namespace {

using namespace screen_kit;

constexpr float CARD_WIDTH = 1000;
constexpr float CARD_HEIGHT = 1780;
// Centre of the first switch row, measured from the card's centre; the rows below it follow at
// ROW_STEP.
constexpr float ROW_TOP = 690;
constexpr float ROW_STEP = 86;
constexpr float SWITCH_X = 380;
constexpr float CAPTION_LEFT = -450;  // the captions start at the card's left inset
constexpr float CAPTION_WIDTH = 700;

// One line of the switch list. `name` becomes the toggle's object name, and SwitchRowObject also
// tests it to find the row that gets a field. An empty `caption` makes Toggle leave the caption
// child out.
struct SwitchRow {
  std::string_view name;
  std::string_view caption;
  std::string_view handler;
};

// In the order they are listed; the pet's name row holds its field instead of a caption.
constexpr std::array<SwitchRow, 10> SWITCH_ROWS{{
    {"ChallengeModeToggle", "Challenge mode", "Settings.ChallengeModeToggleOnValueChanged"},
    {"VacationToggle", "Vacation mode", "Settings.VacationModeToggleOnValueChanged"},
    {"BunnyNameToggle", "", "Settings.BunnyNameToggleOnValueChanged"},
    {"MusicToggle", "Music", "Settings.MusicToggleOnValueChanged"},
    {"SFXToggle", "Sound effects", "Settings.SFXToggleOnValueChanged"},
    {"DragToggle", "Drag the bunny and items", "Settings.DragToggleOnValueChanged"},
    {"WeekPreferenceToggle", "Week starts on Sunday", "Settings.WeekPreferenceOnValueChanged"},
    {"DailyMotivationToggle", "Daily motivation quotes", "Settings.DailyMotivationQuotesToggleOnValueChanged"},
    {"DailyMoodToggle", "Ask for today's mood", "Settings.DailyMoodPromptToggleOnValueChanged"},
    {"OpenHabitTrackerStartupToggle", "Open habits at start", "Settings.OpenHabitTrackerStartupToggleOnValueChanged"},
}};

// Row 0 lies at 690 and row 9 at 690 - 774 = -84, just above the first action buttons at -190. An
// eleventh row would lie at -170, across those buttons, so adding one means moving what is below.
float RowY(std::size_t row) { return ROW_TOP - ROW_STEP * static_cast<float>(row); }

Json SwitchRowObject(const SwitchRow& row, float y) {
  // The caption is placed from the switch's centre, not the card's, so SWITCH_X is taken off
  // again: -450 + 350 - 380 = -480. On the card that is a centre of -100, and with a width of 700
  // the left edge is at CAPTION_LEFT.
  const float captionX = CAPTION_LEFT + CAPTION_WIDTH / 2 - SWITCH_X;
  // The caption child is named "Text" here in place of Toggle's default "Label". The left
  // alignment makes captions of different lengths start on one line.
  Json toggle = Toggle(row.name, Rect(SWITCH_X, y, 120, 64), row.caption, Rect(captionX, 0, CAPTION_WIDTH, 80),
                       row.handler, {.size = 38, .bold = true, .align = "left"}, "Text");
  // Matched by the name in SWITCH_ROWS: if the row is renamed there but not here, it is left with
  // neither caption nor field.
  if (row.name == "BunnyNameToggle") {
    // The field's centre is 40 further left than a caption's because it is 80 narrower (620
    // against 700), so both begin at the same left edge, -450 on the card.
    Json field = InputField("InputField", Rect(captionX - 40, 0, 620, 76), "Your bunny's name", 20, 36);
    // InputField binds no events itself, so the handler is added to the finished field. This one
    // is bound to the end of editing, not to each change.
    field["inputField"]["onEndEdit"] = Json::array({"Settings.BunnyNameTextOnEndEdit"});
    toggle["children"].push_back(std::move(field));
  }
  return toggle;
}

// The small "?" beside a mode's switch.
Json HelpButton(std::string_view name, float y, std::string_view handler) {
  // Centred at 260, so it spans 228 to 292 and stays clear of the switch, whose left edge is at
  // 380 - 60 = 320.
  return Button(name, Rect(SWITCH_X - 120, y, 64, 64), "?", handler, {.color = palette::BUTTON_SOFT});
}

// All action buttons share one size, so only the place, caption and handler differ. TextLink
// repeats the 450 x 90, the colour and the text size to look the same in the grid; change them
// together.
Json ActionButton(std::string_view name, float x, float y, std::string_view caption, const Json& onClick) {
  return Button(name, Rect(x, y, 450, 90), caption, onClick, {.color = palette::LINK, .captionSize = 34});
}

// The help link's own text is its caption, so the translation writes it directly.
Json TextLink(std::string_view name, float x, float y, std::string_view caption, std::string_view handler) {
  // Unlike Button, the text sits on the object itself and there is no caption child, so code that
  // looks for a child "Text" finds none here.
  Json link = Label(name, Rect(x, y, 450, 90), caption, {.size = 34, .bold = true});
  // The 30 equals the kit's CONTROL_RADIUS, which is private to screen_kit.cpp, so a change of the
  // button corners there has to be repeated here.
  link["image"] = Shape(palette::LINK, 30);
  link["button"] = Json{{"onClick", Json::array({handler})}};
  return link;
}

Json ChallengeModeSetDifficulty() {
  constexpr std::string_view CLOSE = "Settings.CloseChallengeModeSetDifficulty";
  // The text "15%" and the slider's starting value 15 are written separately and have to be
  // changed together. The range starts at 5, so a drain of 0 cannot be chosen. Cancel and a tap on
  // the background run the same handler.
  return Popup(
      "ChallengeModeSetDifficulty", {.width = 900, .height = 660, .onBackgroundTap = CLOSE},
      Json::array(
          {Label("Title", Rect(0, 240, 800, 90), "Challenge mode", {.size = 56, .bold = true}),
           Label("Desc", Rect(0, 140, 800, 110), "How much health should your bunny lose each day?", {.size = 36}),
           Label("SliderText", Rect(0, 40, 300, 80), "15%", {.size = 48, .bold = true}),
           Slider("Slider", Rect(0, -50, 700, 60), 5, 100, 15, "Settings.OnValueChangedChallengeMode"),
           Button("CancelButton", Rect(-200, -220, 340, 100), "Cancel", CLOSE, {.color = palette::BUTTON_SOFT}),
           Button("ConfirmButton", Rect(200, -220, 340, 100), "Confirm", "Settings.ConfirmChallengeMode")}));
}

// `close` is bound to both the OK button and the background. SettingsPanel passes the same toggle
// handler that the mode's "?" button runs, so one handler serves for opening and closing.
Json HelpPopup(std::string_view name, std::string_view title, std::string_view text, std::string_view close) {
  return Popup(name, {.width = 900, .height = 700, .onBackgroundTap = close},
               Json::array({Label("Title", Rect(0, 250, 800, 90), title, {.size = 56, .bold = true}),
                            Label("Desc", Rect(0, 20, 800, 360), text, {.size = 36}),
                            Button("CloseButton", Rect(0, -250, 380, 100), "OK", close)}));
}

Json ClearSelection() {
  constexpr std::string_view CLOSE = "Settings.ToggleClearItemsSelection";
  using Choice = std::pair<std::string_view, std::string_view>;
  // Each entry holds the button's object name, its caption, and the category handed to
  // Settings.ClearItems. The category cannot be derived from the name: "Costumes" passes
  // "carrots".
  constexpr std::array<std::pair<Choice, std::string_view>, 5> CHOICES{{{{"Costumes", "Costumes"}, "carrots"},
                                                                        {{"Bedroom", "Bedroom"}, "bedroom"},
                                                                        {{"Garden", "Garden"}, "garden"},
                                                                        {{"Kitchen", "Kitchen"}, "kitchen"},
                                                                        {{"LivingRoom", "Living room"}, "livingroom"}}};
  Json children = Json::array(
      {Label("Title", Rect(0, 370, 800, 90), "Clear shown items", {.size = 56, .bold = true}),
       Label("Desc", Rect(0, 280, 800, 90), "Hides what is shown; nothing you own is lost.", {.size = 34})});
  // The buttons go down from 160 in steps of 115, so the fifth lies at -300. A sixth at -415 would
  // reach down to -462.5, past the card's lower edge at -450, so the height has to grow with the
  // list.
  for (std::size_t i = 0; i < CHOICES.size(); ++i) {
    const auto& [choice, category] = CHOICES[i];
    children.push_back(Button(choice.first, Rect(0, 160 - 115 * static_cast<float>(i), 560, 95), choice.second,
                              Binding("Settings.ClearItems", category), {.color = palette::LINK}));
  }
  return Popup("ClearSelection", {.width = 900, .height = 900, .onBackgroundTap = CLOSE}, std::move(children));
}

// The buttons name their language in itself. After a choice every button
// stays disabled until the next start; the close button does not.
Json LanguageSelection() {
  constexpr std::string_view CLOSE = "Settings.ToggleLanguageSelection";
  // `button` is the object's name, `caption` what the user reads, and `code` the argument given to
  // Settings.LanguageSelection.
  struct Language {
    std::string_view button, caption, code;
  };
  constexpr std::array<Language, 11> LANGUAGES{{{"English", "English", "en"},
                                                {"Spanish", "Español", "es"},
                                                {"Turkish", "Türkçe", "tr"},
                                                {"Portuguese", "Português", "pt"},
                                                {"German", "Deutsch", "de"},
                                                {"Dutch", "Nederlands", "nl"},
                                                {"Polish", "Polski", "pl"},
                                                {"Vietnamese", "Tiếng Việt", "vi"},
                                                {"Chinese", "中文", "zh"},
                                                {"Japanese", "日本語", "ja"},
                                                {"Tagalog", "Tagalog", "fil"}}};
  Json children = Json::array({Label("Title", Rect(0, 560, 800, 90), "Language", {.size = 56, .bold = true})});
  for (std::size_t i = 0; i < LANGUAGES.size(); ++i) {
    // Even indexes go to the left column and odd ones to the right; the integer division i / 2
    // gives both of a pair the same row. Index 10 stands alone on the left in row 5, at 440 - 575
    // = -135. A twelfth language would fill the place beside it, but a thirteenth would start a
    // row at -250 and run into the message below.
    const float x = i % 2 == 0 ? -210 : 210;
    const float y = 440 - 115 * static_cast<float>(i / 2);
    children.push_back(Button(LANGUAGES[i].button, Rect(x, y, 400, 95), LANGUAGES[i].caption,
                              Binding("Settings.LanguageSelection", LANGUAGES[i].code), {.color = palette::LINK}));
  }
  Json message = Label("Message", Rect(0, -330, 800, 110), "Restart Tidewell to read it in the language you chose.",
                       {.size = 36, .bold = true});
  // Hidden at first, since it speaks of a choice that has not been made yet.
  message["active"] = false;
  children.push_back(std::move(message));
  children.push_back(Button("CloseButton", Rect(0, -480, 380, 100), "Close", CLOSE, {.color = palette::BUTTON_SOFT}));
  return Popup("LanguageSelection", {.width = 900, .height = 1260, .onBackgroundTap = CLOSE}, std::move(children));
}

Json Credits() {
  constexpr std::string_view CLOSE = "Settings.CreditsToggle";
  // The neighbouring string literals join into one text, so each line but the last needs its own
  // \n.
  return Popup("Credits", {.width = 900, .height = 700, .onBackgroundTap = CLOSE},
               Json::array({Label("Title", Rect(0, 250, 800, 90), "Credits", {.size = 56, .bold = true}),
                            Label("Desc", Rect(0, 20, 800, 360),
                                  "Tidewell, a habit tracker with a bunny who cheers you on.\n"
                                  "Made by the Tidewell team.\n"
                                  "Fonts: DejaVu Sans and WenQuanYi Micro Hei.",
                                  {.size = 36}),
                            Button("CloseButton", Rect(0, -250, 380, 100), "OK", CLOSE)}));
}

Json RedeemedSomething() {
  constexpr std::string_view CLOSE = "Settings.ToggleRedeemedSomething";
  // "Desc" is empty here, while the title and the OK button are fixed. The background and the
  // button share one closing handler.
  return Popup("RedeemedSomething", {.width = 900, .height = 560, .onBackgroundTap = CLOSE},
               Json::array({Label("Title", Rect(0, 180, 800, 90), "Code redeemed!", {.size = 56, .bold = true}),
                            Label("Desc", Rect(0, 20, 800, 180), "", {.size = 38}),
                            Button("CloseButton", Rect(0, -180, 380, 100), "OK", CLOSE)}));
}

// Shown after the hidden button's eleventh tap.
Json SpecialCode(float y) {
  Json field = InputField("InputField", Rect(0, 0, 640, 84), "Enter the special code here", 40, 36);
  // Bound to each change of the text, not to the end of editing as the bunny's name is, so the
  // handler also sees half-typed codes.
  field["inputField"]["onValueChanged"] = Json::array({"Settings.SpecialCodeOnValueChanged"});
  Json code = Object("SpecialCode");
  code["active"] = false;
  code["rect"] = Rect(0, y, 900, 150);
  // The message's top edge, -70 + 28 = -42, meets the field's lower edge, so it starts right under
  // the field.
  code["children"] = Json::array({std::move(field), Label("Message", Rect(0, -70, 800, 56), "", {.size = 32})});
  return code;
}

Json SettingsPanel() {
  constexpr std::string_view CLOSE = "Settings.ToggleSettings";
  Json children = Json::array({Label("Title", Rect(0, 800, 800, 100), "Settings", {.size = 60, .bold = true})});
  // Over the title, without a look of its own.
  Json secret = Object("SecretCodeButton");
  // Shares the title's centre at y 800, so it has to move along when the title does. It has no
  // image or text, which leaves the title as the only thing seen there.
  secret["rect"] = Rect(0, 800, 300, 100);
  secret["button"] = Json{{"onClick", Json::array({"Settings.SecretCodeButton"})}};
  children.push_back(std::move(secret));
  for (std::size_t row = 0; row < SWITCH_ROWS.size(); ++row)
    children.push_back(SwitchRowObject(SWITCH_ROWS[row], RowY(row)));
  // Rows 0 and 1 have to stay challenge mode and vacation mode in SWITCH_ROWS; if the list is
  // reordered, these buttons end up beside other switches.
  children.push_back(HelpButton("ChallengeModeHelpButton", RowY(0), "Settings.ToggleChallengeModeHelp"));
  children.push_back(HelpButton("VacationModeHelpButton", RowY(1), "Settings.ToggleVacationModeHelp"));

  // With buttons 450 wide, the left column ends at -10 and the right one begins at 10, which
  // leaves a gap of 20.
  constexpr float LEFT = -235;
  constexpr float RIGHT = 235;
  children.push_back(
      ActionButton("ResetBunnyPosition", LEFT, -190, "Reset bunny position", "Settings.ResetBunnyPositionButton"));
  children.push_back(
      ActionButton("ClearItemsButton", RIGHT, -190, "Clear shown items", "Settings.ToggleClearItemsSelection"));
  children.push_back(ActionButton("LanguageButton", LEFT, -295, "Language", "Settings.ToggleLanguageSelection"));
  children.push_back(ActionButton("CreditsButton", RIGHT, -295, "Credits", "Settings.CreditsToggle"));
  children.push_back(ActionButton("RateUsButton", LEFT, -400, "Rate us", "Settings.RateUsButton"));
  children.push_back(ActionButton("YoutubeButton", RIGHT, -400, "Tutorial video", "Settings.YoutubeButton"));
  children.push_back(TextLink("WebsiteTutorialLink", LEFT, -505, "Help & FAQ", "Settings.WebsiteTutorialLink"));
  children.push_back(ActionButton("TutorialButton", RIGHT, -505, "Tutorial", "Settings.TutorialButton"));
  children.push_back(
      ActionButton("DailyCheckinReminderButton", 0, -600, "Check-in reminder", "Settings.ToggleDailyCheckinEdit"));
  // The whole group hides and shows as one object, so its place between the reminder button and
  // the close button is simply empty until then.
  children.push_back(SpecialCode(-700));
  children.push_back(Button("CloseButton", Rect(0, -830, 380, 100), "Close", CLOSE, {.color = palette::BUTTON_SOFT}));

  // The dialogs are children of the settings popup. As that one stretches over the screen, their
  // own stretched backgrounds cover it too, and their positions count from the same centre. Each
  // one built by Popup starts hidden, so showing the settings does not show them.
  children.push_back(ChallengeModeSetDifficulty());
  children.push_back(HelpPopup("ChallengeModeHelp", "Challenge mode",
                               "In challenge mode all levels and energy are lost once your bunny's health reaches "
                               "0%. Without it, only one level is lost per day while health is at 0%, and no energy.",
                               "Settings.ToggleChallengeModeHelp"));
  children.push_back(HelpPopup("VacationModeHelp", "Vacation mode",
                               "In vacation mode your bunny's health does not drain. Use it during a break from "
                               "your habits, or to avoid losing levels.",
                               "Settings.ToggleVacationModeHelp"));
  children.push_back(ClearSelection());
  children.push_back(LanguageSelection());
  children.push_back(Credits());
  children.push_back(RedeemedSomething());
  children.push_back(DailyCheckinEdit());
  children.push_back(DevTools());

  // `children` is moved into the popup, so everything has to be pushed before this point.
  Json panel =
      Popup("Settings", {.width = CARD_WIDTH, .height = CARD_HEIGHT, .onBackgroundTap = CLOSE}, std::move(children));
  panel["behaviours"] = Json::array({"Settings"});
  return panel;
}

}  // namespace

GeneratedFiles SettingsScreen() { return {{"settings.json", SettingsPanel()}}; }

}  // namespace tidewell::panels
