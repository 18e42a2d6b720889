// A full rebuild of the habit week view, with 15 habits of five and of ten
// years of completions each: the rows, streaks and goal bars, then the frame in which
// the dots and marks are set; and the same frame drawn too, with SDL's software
// renderer into a window-sized picture, as the desktop app shows it. A frame lasts 16.7 ms.
#include <filesystem>
#include <string>

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include "booted_app.h"
#include "habits/habit_tracker.h"
#include "platform/clock.h"
#include "platform/desktop/offscreen.h"

namespace {

using tidewell::platform::DateTime;

constexpr int HABITS = 15;

std::string SavedGame(const DateTime& today, int historyYears) {
  const int historyDays = historyYears * 365 + 1;
  nlohmann::json habits = nlohmann::json::array();
  for (int h = 0; h < HABITS; ++h) {
    nlohmann::json history = nlohmann::json::array();
    // Most days done, with a gap every habit-specific stretch, so streaks vary.
    for (int day = historyDays; day > 0; --day)
      if (day % (h + 5) != 0) history.push_back(tidewell::platform::DayKey(today.AddDays(-day)));
    habits.push_back({{"name", "Habit " + std::to_string(h)},
                      {"goalPerWeek", 1 + h % 7},
                      {"priority", h < 3   ? "high"
                                   : h < 8 ? "medium"
                                           : "low"},
                      {"completeHistory", history}});
  }
  return nlohmann::json{{"announcement", 45},
                        {"askedBunnyName", true},
                        {"finishedTutorial", true},
                        {"askedWeekPreference", true},
                        {"habitList", habits}}
      .dump();
}

// The window of the app's default size, where the screen cannot say.
constexpr int WINDOW_WIDTH = 540;
constexpr int WINDOW_HEIGHT = 960;

// Back and forth between this week and the last, both with full rows; each
// frame drawn by `draw` when given.
template <class Draw>
void SwitchWeeks(benchmark::State& state, int years, Draw draw) {
  const DateTime now = *DateTime::FromCivil(2026, 12, 26, 9, 30);
  tidewell::bench::BootedApp app("tidewell-habit-week-bench", now, SavedGame(now, years));
  auto& panel = app.OpenPanel("Canvas/HabitTracker");
  auto& tracker = panel.Get<tidewell::HabitTracker>();
  draw(app);
  bool forward = true;
  for (auto _ : state) {
    if (forward)
      tracker.PrevWeek();
    else
      tracker.NextWeek();
    forward = !forward;
    app.Frame();
    draw(app);
  }
}

void BM_HabitWeekFullRebuild(benchmark::State& state) {
  SwitchWeeks(state, static_cast<int>(state.range(0)), [](tidewell::bench::BootedApp&) {});
}
BENCHMARK(BM_HabitWeekFullRebuild)->ArgName("years")->Arg(5)->Arg(10)->Unit(benchmark::kMillisecond);

void BM_HabitWeekFrameDrawnBySoftware(benchmark::State& state) {
  tidewell::platform::desktop::OffscreenTarget target(std::filesystem::path(TIDEWELL_ASSET_DIR) / "images",
                                                      WINDOW_WIDTH, WINDOW_HEIGHT);
  SwitchWeeks(state, 5, [&target](tidewell::bench::BootedApp& app) { target.Render(app.Scene()); });
}
BENCHMARK(BM_HabitWeekFrameDrawnBySoftware)->Unit(benchmark::kMillisecond);

}  // namespace
