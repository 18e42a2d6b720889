// Generates the focus-timer panel "SetHabitTimer": its habit list with the row
// template, the minutes label and slider, the start button and the way to the
// habit tracker.
//
//   set_habit_timer_screen DIR          writes set_habit_timer.json into DIR
//   set_habit_timer_screen --check DIR  exits 1 when the file in DIR differs
#include "generated_files.h"
#include "panel_widgets.h"

namespace {

using namespace tidewell::screen_json;
using namespace tidewell::screen_json::widgets;

constexpr float LIST_WIDTH = 853;
constexpr float LIST_HEIGHT = 502.692f;
constexpr float ROW_HEIGHT = 160;
constexpr int DEFAULT_MINUTES = 20;
constexpr int MOST_MINUTES = 120;

// One habit of the list; the panel names each copy by its habit's index.
Json HabitRow() {
  Json button = Button("Button", Rect(0, 0, LIST_WIDTH - 30, ROW_HEIGHT - 20), WHITE,
                       "HabitTimerHabitItemPrefab.HabitItemButton", "", 42);
  button["children"][0]["text"]["bold"] = false;
  return {{"name", "HabitTimerHabitItemPrefab"},
          {"active", false},
          {"rect", Rect(0, 0, LIST_WIDTH, ROW_HEIGHT)},
          {"behaviours", Json::array({"HabitTimerHabitItemPrefab"})},
          {"children", Json::array({std::move(button)})}};
}

Json MinutesSlider() {
  return {{"name", "MinutesSlider"},
          {"rect", Rect(0, -300, 760, 80)},
          {"slider",
           {{"value", DEFAULT_MINUTES},
            {"min", 0},
            {"max", MOST_MINUTES},
            {"wholeNumbers", true},
            {"onValueChanged", Json::array({"SetHabitTimer.OnValueChangedSetHabitTimer"})}}}};
}

Json Panel() {
  Json habitList = {{"name", "HabitList"},
                    {"rect", Rect(0, 180, LIST_WIDTH + 40, LIST_HEIGHT + 40)},
                    {"image", Shape(PEACH, 30)},
                    {"children", Json::array({ScrolledList(Rect(0, 0, LIST_WIDTH, LIST_HEIGHT), LIST_HEIGHT)})}};
  return MenuPanel(
      "SetHabitTimer", "SetHabitTimer",
      Json::array({Label("Title", Rect(0, 620, 800, 100), "Focus timer", 64, true),
                   Label("Hint", Rect(0, 500, 860, 90), "Pick a habit, set the minutes and start.", 36),
                   std::move(habitList),
                   Label("TimerText", Rect(0, -200, 600, 90), std::to_string(DEFAULT_MINUTES) + " min(s)", 56, true),
                   MinutesSlider(), Message(Rect(0, -395, 860, 70)),
                   Button("StartButton", Rect(-200, -520, 340, 110), APRICOT, "SetHabitTimer.StartHabitButton",
                          "Start"),
                   Button("HabitTrackerButton", Rect(200, -520, 340, 110), PEACH,
                          "SetHabitTimer.RedirectToHabitTracker", "My habits"),
                   HabitRow()}));
}

}  // namespace

int main(int argc, char** argv) {
  return WriteOrCheck("set_habit_timer_screen", argc, argv, {{"set_habit_timer.json", Panel()}});
}
