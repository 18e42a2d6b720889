// A full rebuild of the habit week view, with 15 habits of five and of ten
// years of completions each: the rows, streaks and goal bars, then the frame in which
// the replaced rows go and the dots and marks are set. A frame lasts 16.7 ms.
#include <string>

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include "booted_app.h"
#include "habits/habit_tracker.h"
#include "platform/clock.h"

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

void BM_HabitWeekFullRebuild(benchmark::State& state) {
  {
    const DateTime now = *DateTime::FromCivil(2026, 12, 26, 9, 30);
    tidewell::bench::BootedApp app("tidewell-habit-week-bench", now, SavedGame(now, static_cast<int>(state.range(0))));
    auto& panel = app.OpenPanel("Canvas/HabitTracker");
    auto& tracker = panel.Get<tidewell::HabitTracker>();
    bool forward = true;
    for (auto _ : state) {
      // Back and forth between this week and the last, both with full rows.
      if (forward)
        tracker.PrevWeek();
      else
        tracker.NextWeek();
      forward = !forward;
      app.Frame();
    }
  }
}
BENCHMARK(BM_HabitWeekFullRebuild)->ArgName("years")->Arg(5)->Arg(10)->Unit(benchmark::kMillisecond);

}  // namespace
