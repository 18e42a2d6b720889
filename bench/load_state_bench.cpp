// Loading a heavy saved game from the profile's real store and migrating
// it, as start-up does, at three and ten years of habit history; beside it
// the parts it is made of: reading the stored text alone (the floor) and
// reading the record from that text.
#include <benchmark/benchmark.h>

#include <string>

#include "core/state_store.h"
#include "core/tech_debt.h"
#include "discarding_log.h"
#include "platform/icu_culture.h"
#include "platform/json_record.h"
#include "platform/profile_files.h"
#include "platform/profile_preferences.h"
#include "support/heavy_record.h"
#include "support/temp_dir.h"

namespace tidewell {
namespace {

// A profile whose store holds the heavy record of `historyYears`.
class StoredHeavyRecord {
 public:
  explicit StoredHeavyRecord(int historyYears)
      : dir_("tidewell-load-bench"), preferences_(platform::ProfileFiles(dir_.Path()), StateStore::PLAYERPREF_STATE) {
    StateStore::Save(testing::HeavyRecord(historyYears), "Saving", preferences_, log_);
  }
  platform::ProfilePreferences& Preferences() { return preferences_; }
  bench::DiscardingLog& Log() { return log_; }
  std::string Text() const { return *preferences_.GetString(StateStore::PLAYERPREF_STATE); }

 private:
  testing::TempDir dir_;
  platform::ProfilePreferences preferences_;
  bench::DiscardingLog log_;
};

void SetSizeLabel(benchmark::State& bench, const std::string& json) {
  bench.SetLabel("record " + std::to_string(json.size() / 1024) + " KiB");
  bench.SetBytesProcessed(static_cast<std::int64_t>(bench.iterations()) * static_cast<std::int64_t>(json.size()));
}

void BM_LoadAndTechDebt(benchmark::State& bench) {
  StoredHeavyRecord stored(static_cast<int>(bench.range(0)));
  const platform::IcuCulture culture("en-US");
  for (auto _ : bench) {
    StateStore::Loaded loaded = StateStore::Load(stored.Preferences(), stored.Log());
    RunTechDebt(loaded.state, culture, stored.Log());
    benchmark::DoNotOptimize(loaded);
    // Start-up keeps the record; freeing it is no part of loading.
    bench.PauseTiming();
    loaded = {};
    bench.ResumeTiming();
  }
  SetSizeLabel(bench, stored.Text());
}
BENCHMARK(BM_LoadAndTechDebt)->ArgName("years")->Arg(3)->Arg(10)->Unit(benchmark::kMillisecond);

void BM_ReadStoredText(benchmark::State& bench) {
  StoredHeavyRecord stored(static_cast<int>(bench.range(0)));
  for (auto _ : bench) benchmark::DoNotOptimize(stored.Preferences().GetString(StateStore::PLAYERPREF_STATE));
  SetSizeLabel(bench, stored.Text());
}
BENCHMARK(BM_ReadStoredText)->ArgName("years")->Arg(3)->Arg(10)->Unit(benchmark::kMillisecond);

void BM_ReadJsonIntoTheRecord(benchmark::State& bench) {
  const std::string json = platform::WriteJson(testing::HeavyRecord(static_cast<int>(bench.range(0))));
  for (auto _ : bench) {
    State record = platform::ReadJson<State>(json);
    benchmark::DoNotOptimize(record);
    bench.PauseTiming();
    record = {};
    bench.ResumeTiming();
  }
  SetSizeLabel(bench, json);
}
BENCHMARK(BM_ReadJsonIntoTheRecord)->ArgName("years")->Arg(3)->Arg(10)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tidewell
