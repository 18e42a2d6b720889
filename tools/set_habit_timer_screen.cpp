// The focus-timer panel "SetHabitTimer": its habit list with the row
// template, the minutes label and slider, the start button and the way to the
// habit tracker.
#include <string>
#include <utility>

#include "panels.h"

namespace tidewell::panels {
namespace {

using namespace screen_kit;

constexpr float LIST_WIDTH = 853;
constexpr float LIST_HEIGHT = 502.692f;
constexpr float ROW_HEIGHT = 160;
// Sets both the slider's start and the text "20 min(s)", so the two agree before the slider is
// first moved.
constexpr int DEFAULT_MINUTES = 20;
constexpr int MOST_MINUTES = 120;

// One habit of the list; the panel names each copy by its habit's index.
Json HabitRow() {
  // The plate is 823 x 140 in a row of 853 x 160, which leaves 15 free at each side and 10 above
  // and below, so neighbouring plates do not touch.
  Json button = Button("Button", Rect(0, 0, LIST_WIDTH - 30, ROW_HEIGHT - 20), "",
                       "HabitTimerHabitItemPrefab.HabitItemButton", {.color = palette::FIELD, .captionSize = 42});
  // Button makes each caption bold and ButtonStyle has no switch for it, so the bold is taken off
  // the finished caption child.
  button["children"][0]["text"]["bold"] = false;
  Json row = Object("HabitTimerHabitItemPrefab");
  row["active"] = false;
  row["rect"] = Rect(0, 0, LIST_WIDTH, ROW_HEIGHT);
  row["behaviours"] = Json::array({"HabitTimerHabitItemPrefab"});
  row["children"] = Json::array({std::move(button)});
  return row;
}

Json HabitList() {
  Json content = Object("Content");
  content["rect"] = Rect(0, 0, LIST_WIDTH, LIST_HEIGHT);
  Json scrollable = Object("Scrollable");
  scrollable["rect"] = Rect(0, 0, LIST_WIDTH, LIST_HEIGHT);
  // Refers to the child by its name, so this text and the Object("Content") above have to change
  // together.
  scrollable["scrollView"] = Json{{"content", "Content"}};
  scrollable["children"] = Json::array({std::move(content)});
  Json list = Object("HabitList");
  // 40 larger than the scrolling area both ways, so the plate shows as a border of 20 all round
  // it.
  list["rect"] = Rect(0, 180, LIST_WIDTH + 40, LIST_HEIGHT + 40);
  list["image"] = Shape(palette::BUTTON_SOFT, 30);
  list["children"] = Json::array({std::move(scrollable)});
  return list;
}

// Has the same members as the kit's Slider, but the numbers are ints and are written as 20 and
// 120; Slider takes floats, which would be written as 20.0 and 120.0.
Json MinutesSlider() {
  Json slider = Object("MinutesSlider");
  slider["rect"] = Rect(0, -300, 760, 80);
  slider["slider"] = Json{{"value", DEFAULT_MINUTES},
                          {"min", 0},
                          {"max", MOST_MINUTES},
                          {"wholeNumbers", true},
                          {"onValueChanged", Json::array({"SetHabitTimer.OnValueChangedSetHabitTimer"})}};
  return slider;
}

Json SetHabitTimer() {
  Json message = Label("Message", Rect(0, -395, 860, 70), "", {.size = 32, .color = palette::ERROR_TEXT});
  // The row template goes in as the popup's last child, not into "Content", so the list itself
  // starts without rows.
  Json panel =
      Popup("SetHabitTimer", {.width = 1000, .height = 1400, .onBackgroundTap = "Main.ToggleMenuItem"},
            Json::array({Label("Title", Rect(0, 620, 800, 100), "Focus timer", {.size = 64, .bold = true}),
                         Label("Hint", Rect(0, 500, 860, 90), "Pick a habit, set the minutes and start.", {.size = 36}),
                         HabitList(),
                         Label("TimerText", Rect(0, -200, 600, 90), std::to_string(DEFAULT_MINUTES) + " min(s)",
                               {.size = 56, .bold = true}),
                         MinutesSlider(), std::move(message),
                         Button("StartButton", Rect(-200, -520, 340, 110), "Start", "SetHabitTimer.StartHabitButton"),
                         Button("HabitTrackerButton", Rect(200, -520, 340, 110), "My habits",
                                "SetHabitTimer.RedirectToHabitTracker", {.color = palette::BUTTON_SOFT}),
                         HabitRow()}));
  // Popup has no parameter for behaviours, so they are added to the finished object.
  panel["behaviours"] = Json::array({"SetHabitTimer"});
  return panel;
}

}  // namespace

GeneratedFiles SetHabitTimerScreen() { return {{"set_habit_timer.json", SetHabitTimer()}}; }

}  // namespace tidewell::panels
