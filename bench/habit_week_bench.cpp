// A full rebuild of the habit week view, with 15 habits of five years of
// completions each: the rows, streaks and goal bars, then the frame in which
// the replaced rows go and the dots and marks are set. A frame lasts 16.7 ms.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

#include "app/app.h"
#include "app/headless_front_end.h"
#include "habits/habit_tracker.h"
#include "platform/clock.h"
#include "platform/profile_files.h"
#include "platform/scene.h"
#include "platform/sqlite_preferences.h"
#include "support/temp_dir.h"

namespace {

using tidewell::platform::DateTime;

constexpr int HABITS = 15;
constexpr int HISTORY_DAYS = 5 * 365 + 1;

std::string SavedGame(const DateTime& today) {
  nlohmann::json habits = nlohmann::json::array();
  for (int h = 0; h < HABITS; ++h) {
    nlohmann::json history = nlohmann::json::array();
    // Most days done, with a gap every habit-specific stretch, so streaks vary.
    for (int day = HISTORY_DAYS; day > 0; --day)
      if (day % (h + 5) != 0) history.push_back(tidewell::platform::DayKey(today.AddDays(-day)));
    habits.push_back({{"name", "Habit " + std::to_string(h)},
                      {"goalPerWeek", 1 + h % 7},
                      {"priority", h < 3 ? "high" : h < 8 ? "medium" : "low"},
                      {"completeHistory", history}});
  }
  return nlohmann::json{{"announcement", 45},      {"askedBunnyName", true}, {"finishedTutorial", true},
                        {"askedWeekPreference", true}, {"habitList", habits}}
      .dump();
}

void BM_HabitWeekFullRebuild(benchmark::State& state) {
  const tidewell::testing::TempDir folder("tidewell-habit-week-bench");
  const auto profile = folder.Path() / "default";
  std::filesystem::create_directories(profile);
  tidewell::platform::ManualClock clock(*DateTime::FromCivil(2026, 12, 26, 9, 30));
  {
    tidewell::platform::SqlitePreferences preferences(tidewell::platform::ProfileFiles(profile).Preferences());
    preferences.SetString("STATE", SavedGame(clock.Now()));
    preferences.Flush();
  }
  tidewell::HeadlessDevice device;
  tidewell::RecordingAudio audio;
  {
    tidewell::App app(tidewell::FrontEnd{clock, device, audio},
                      tidewell::RunOptions{profile, TIDEWELL_ASSET_DIR, "en-US", 1});
    const auto frame = [&] {
      clock.Advance(1.0 / 60);
      app.RunFrame(1.0 / 60);
    };
    while (!app.StartupFinished()) frame();
    auto& panel = app.CurrentScene().Find("Canvas/HabitTracker");
    panel.SetActive(true);
    frame();
    auto& tracker = panel.Get<tidewell::HabitTracker>();
    bool forward = true;
    for (auto _ : state) {
      // Back and forth between this week and the last, both with full rows.
      if (forward) tracker.PrevWeek(); else tracker.NextWeek();
      forward = !forward;
      frame();
    }
  }
}
BENCHMARK(BM_HabitWeekFullRebuild)->Unit(benchmark::kMillisecond);

}  // namespace
