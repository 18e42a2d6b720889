// A month's rebuild of the statistics panel on a heavy record: 15 habits with
// five years of completions each and 2,000 days of moods. Paging one month
// redraws the habit table and the mood calendar; the frame after it removes
// the replaced rows and places the crowns. A frame lasts 16.7 ms.
#include <string>

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include "booted_app.h"
#include "habits/moods.h"
#include "habits/stats.h"
#include "platform/clock.h"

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
  return nlohmann::json{{"announcement", 45},
                        {"askedBunnyName", true},
                        {"finishedTutorial", true},
                        {"habitList", habits},
                        {"moodHistory", moods}}
      .dump();
}

void BM_StatsMonthRebuild(benchmark::State& state) {
  tidewell::bench::BootedApp app("tidewell-stats-bench", *DateTime::FromCivil(2026, 12, 26, 9, 30),
                                 SavedGame(*DateTime::FromCivil(2026, 12, 26, 9, 30)));
  auto& panel = app.OpenPanel("Canvas/Stats");
  auto& stats = panel.Get<tidewell::Stats>();
  bool back = true;
  for (auto _ : state) {
    // Between this month and the last, both full of completions and moods.
    stats.ChangeDate(back ? "prev" : "next");
    back = !back;
    app.Frame();
  }
}
BENCHMARK(BM_StatsMonthRebuild)->Unit(benchmark::kMillisecond);

}  // namespace
