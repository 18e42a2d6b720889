// The leaderboard panel "Leaderboards": the ranked list, its row template
// and the submission form.
#include <string>
#include <string_view>
#include <utility>

#include "panels.h"

namespace tidewell::panels {
namespace {

using namespace screen_kit;

// Builds the leaderboard panel as a single JSON tree and returns it as one file. The list is
// written empty; next to it stands one inactive row that serves as the pattern for entries, and
// the submission form is a popup inside the panel. The names "LevelText" and "MessageText" occur
// twice in the tree, so a lookup has to go by path and not by name alone.
constexpr float LIST_WIDTH = 968;
constexpr float ROW_HEIGHT = 315.3f;
constexpr int DISPLAY_NAME_LIMIT = 20;

// The three crowns lie on the same spot and start hidden, so at most one should be shown for a
// row. Their names count from 0: "0" is the crown of the first place.
Json Crowns() {
  constexpr std::string_view CROWN_COLORS[] = {"FFD54A", "D6D9DE", "E0A36A"};
  Json crowns = Object("Crowns");
  crowns["rect"] = Rect(-400, 90, 90, 70);
  crowns["children"] = Json::array();
  for (int place = 0; place < 3; ++place)
    crowns["children"].push_back(
        Hidden(Label(std::to_string(place), Rect(0, 0, 90, 70), "♛", {.size = 60, .bold = true,
                                                                        .color = CROWN_COLORS[place]})));
  return crowns;
}

// The question marks stand in for the name and the level until a row is filled.
Json LeaderboardItemPrefab() {
  Json name = Label("DisplayNameText", Rect(140, 40, 560, 90), "?", {.size = 46, .bold = true});
  name["text"]["align"] = "left";
  Json level = Label("LevelText", Rect(140, -50, 560, 70), "lvl ?", {.size = 40});
  level["text"]["align"] = "left";
  Json placeholder = Object("BunnyPlaceholder");
  placeholder["rect"] = Rect(-180, 0, 200, 240);
  placeholder["image"] = Json{{"sprite", "bunny/body"}, {"color", "E3CDBD"}};
  Json row = Object("LeaderboardItemPrefab");
  row["active"] = false;
  // The row is a little smaller than its slot, 948 by 300.3. Rows placed 315.3 apart are therefore
  // separated by 15 units.
  row["rect"] = Rect(0, 0, LIST_WIDTH - 20, ROW_HEIGHT - 15);
  row["image"] = Shape(palette::FIELD, 30);
  row["children"] = Json::array({Label("RankText", Rect(-390, -20, 150, 90), "#", {.size = 46, .bold = true}),
                                 std::move(name), std::move(level), std::move(placeholder), Crowns()});
  return row;
}

// The form's two buttons differ in effect: "Submit" has a handler of its own, while "Close" calls
// the same toggle as the panel's join button.
Json SubmitForm() {
  return Popup("SubmitForm", {.width = 880, .height = 1100},
               Json::array({Label("Title", Rect(0, 470, 800, 90), "Join the leaderboard", {.size = 54, .bold = true}),
                            Label("LevelText", Rect(0, 380, 600, 70), "Lvl 0", {.size = 44, .bold = true}),
                            InputField("DisplayNameInput", Rect(0, -190, 700, 100), "Display name",
                                       DISPLAY_NAME_LIMIT),
                            Label("MessageText", Rect(0, -300, 800, 120), "", {.size = 36,
                                                                                 .color = palette::ERROR_TEXT}),
                            Button("SubmitButton", Rect(-190, -440, 320, 100), "Submit", "Leaderboards.SubmitButton"),
                            Button("CloseButton", Rect(190, -440, 320, 100), "Close", "Leaderboards.ToggleSubmitForm",
                                   {.color = palette::BUTTON_SOFT})}));
}

Json Leaderboards() {
  Json content = Object("Content");
  // Height 0, since no entries are known when the file is written.
  content["rect"] = Rect(0, 0, LIST_WIDTH, 0);
  Json scrollable = Object("Scrollable");
  scrollable["rect"] = Rect(0, -40, LIST_WIDTH, 1150);
  scrollable["scrollView"] = Json{{"content", "Content"}};
  scrollable["children"] = Json::array({std::move(content)});
  // The form comes after the list and the join button so that it covers them, and the online lock
  // is last so that it covers everything else.
  Json panel = Popup(
      "Leaderboards", {.width = 1000, .height = 1500, .onBackgroundTap = "Main.ToggleMenuItem"},
      Json::array({Label("YourRankText", Rect(0, 675, 800, 100), "Leaderboard", {.size = 60, .bold = true}),
                   Label("MessageText", Rect(0, 590, 800, 60), "", {.size = 36}), std::move(scrollable),
                   Button("SubmitFormButton", Rect(0, -680, 520, 100), "Join the leaderboard",
                          "Leaderboards.ToggleSubmitForm"),
                   LeaderboardItemPrefab(), SubmitForm(), OnlineLock()}));
  panel["behaviours"] = Json::array({"Leaderboards"});
  return panel;
}

}  // namespace

GeneratedFiles LeaderboardsScreen() { return {{"leaderboards.json", Leaderboards()}}; }

}  // namespace tidewell::panels
