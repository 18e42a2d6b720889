// A month's rebuild of the statistics panel on a heavy record: 15 habits with
// five years of completions each and 2,000 days of moods. Paging one month
// redraws the habit table and the mood calendar; the frame after it removes
// the replaced rows and places the crowns. A frame lasts 16.7 ms.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

#include "app/app.h"
#include "app/headless_front_end.h"
#include "habits/moods.h"
#include "habits/stats.h"
#include "platform/clock.h"
#include "platform/profile_files.h"
#include "platform/scene.h"
#include "platform/sqlite_preferences.h"
#include "support/temp_dir.h"

namespace {

using tidewell::platform::DateTime;

constexpr int HABITS = 15;
constexpr int HISTORY_DAYS = 5 * 365 + 1;
constexpr int MOOD_DAYS = 2000;

std::string SavedGame(const DateTime& today) {
  nlohmann::json habits = nlohmann::json::array();
  for (int h = 0; h < HABITS; ++h) {
    nlohmann::json history = nlohmann::json::array();
    for (int day = HISTORY_DAYS; day > 0; --day)
      if (day % (h + 3) != 0) history.push_back(tidewell::platform::DayKey(today.AddDays(-day)));
    habits.push_back({{"name", "Habit " + std::to_string(h)},
                      {"goalPerWeek", 1 + h % 7},
                      {"priority", "low"},
                      {"completeHistory", history}});
  }
  nlohmann::json moods = nlohmann::json::array();
  for (int day = MOOD_DAYS; day > 0; --day)
    moods.push_back({{"mood", tidewell::moods::MOODS[static_cast<std::size_t>(day) % tidewell::moods::MOODS.size()]},
                     {"date", today.Midnight().AddDays(-day).Ticks()},
                     {"note", "a note"}});
  return nlohmann::json{{"announcement", 45},   {"askedBunnyName", true}, {"finishedTutorial", true},
                        {"habitList", habits}, {"moodHistory", moods}}
      .dump();
}

void BM_StatsMonthRebuild(benchmark::State& state) {
  const tidewell::testing::TempDir folder("tidewell-stats-bench");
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
  tidewell::App app(tidewell::FrontEnd{clock, device, audio},
                    tidewell::RunOptions{profile, TIDEWELL_ASSET_DIR, "en-US", 1});
  const auto frame = [&] {
    clock.Advance(1.0 / 60);
    app.RunFrame(1.0 / 60);
  };
  while (!app.StartupFinished()) frame();
  auto& panel = app.CurrentScene().Find("Canvas/Stats");
  panel.SetActive(true);
  frame();
  auto& stats = panel.Get<tidewell::Stats>();
  bool back = true;
  for (auto _ : state) {
    // Between this month and the last, both full of completions and moods.
    stats.ChangeDate(back ? "prev" : "next");
    back = !back;
    frame();
  }
}
BENCHMARK(BM_StatsMonthRebuild)->Unit(benchmark::kMillisecond);

}  // namespace
