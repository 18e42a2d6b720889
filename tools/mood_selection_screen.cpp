// The mood panels: the daily prompt "MoodSelection" in mood_selection.json,
// and the mood panel shared with the statistics' editor: the fifteen moods
// as buttons in a grid, the highlight behind the chosen one, the note and
// the two buttons.
#include <string>

#include "habits/moods.h"
#include "panels.h"

namespace tidewell::panels {

using namespace screen_kit;

namespace {

constexpr int COLUMNS = 5;
constexpr float CELL = 160;
constexpr float FACE = 120;
constexpr float GRID_TOP = 250;

Json MoodButton(std::string_view mood, std::size_t index, std::string_view pressedHandler) {
  const auto column = static_cast<float>(index % COLUMNS);
  const auto row = static_cast<float>(index / COLUMNS);
  Json button = Object(mood);
  button["rect"] = Rect((column - 2) * CELL, GRID_TOP - row * CELL, FACE, FACE);
  button["image"] = Json{{"sprite", "moods/" + std::string(mood)}};
  button["button"] = Json{{"onClick", Json::array({pressedHandler})}};
  return button;
}

}  // namespace

Json MoodPanel(const MoodPanelLook& look) {
  const std::size_t okay = *moods::MoodIndex(moods::DEFAULT_MOOD);
  Json highlight = Object("Highlight");
  highlight["rect"] = Rect((static_cast<float>(okay % COLUMNS) - 2) * CELL,
                           GRID_TOP - static_cast<float>(okay / COLUMNS) * CELL, CELL - 10, CELL - 10);
  highlight["image"] = Shape(palette::BUTTON, 40);
  // Drawn first, so the chosen face sits on it.
  Json children = Json::array({Label("Title", Rect(0, 430, 800, 100), look.title, {.size = 52, .bold = true}),
                               std::move(highlight)});
  for (std::size_t i = 0; i < moods::MOODS.size(); ++i)
    children.push_back(MoodButton(moods::MOODS[i], i, look.pressedHandler));
  children.push_back(InputField("InputField", Rect(0, -240, 780, 130), "Add a note (optional)", 200, 36));
  children.push_back(Button("ConfirmButton", Rect(-180, -410, 320, 100), "Save", look.confirmHandler));
  children.push_back(
      Button("CloseButton", Rect(180, -410, 320, 100), "Not now", look.closeHandler, {.color = palette::BUTTON_SOFT}));
  return Popup(look.name, {.width = 900, .height = 1060}, std::move(children));
}

GeneratedFiles MoodSelectionScreen() {
  Json prompt = MoodPanel({.name = "MoodSelection",
                           .title = "How are you feeling today?",
                           .pressedHandler = "MoodSelection.MoodPressed",
                           .confirmHandler = "MoodSelection.ConfirmButton",
                           .closeHandler = "MoodSelection.Close"});
  prompt["behaviours"] = Json::array({"MoodSelection"});
  return {{"mood_selection.json", std::move(prompt)}};
}

}  // namespace tidewell::panels
