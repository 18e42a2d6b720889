// Loading a heavy saved game from the profile's real store and migrating
// it, as start-up does, at three and ten years of habit history; beside it
// the parts it is made of: reading the stored text alone (the floor) and
// reading the record from that text.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

#include "core/state_store.h"
#include "core/tech_debt.h"
#include "discarding_log.h"
#include "platform/icu_culture.h"
#include "platform/json_record.h"
#include "platform/profile_files.h"
#include "platform/profile_preferences.h"
#include "platform/shared_module.h"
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
  const std::filesystem::path& Folder() const { return dir_.Path(); }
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

// Seconds that load_state_once took over the profile in `folder`.
double LoadInAFreshProcess(const std::filesystem::path& helper, const std::filesystem::path& folder) {
  const std::filesystem::path output = folder / "load_state_once.out";
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  std::string program = helper.string();
  std::string profile = folder.string();
  char* argv[] = {program.data(), profile.data(), nullptr};
  pid_t child = 0;
  const int spawned = posix_spawn(&child, program.c_str(), &actions, nullptr, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  int status = 0;
  if (spawned != 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
    throw std::runtime_error(program + " failed");
  double nanoseconds = 0;
  if (!(std::ifstream(output) >> nanoseconds)) throw std::runtime_error(program + " told no time");
  return nanoseconds * 1e-9;
}

// The same in a process of its own, one per iteration, as at start-up: the
// memory comes fresh from the system, and the code runs for the first time,
// where the loop above reuses the memory the iteration before freed.
void BM_LoadAndTechDebtInAFreshProcess(benchmark::State& bench) {
  const StoredHeavyRecord stored(static_cast<int>(bench.range(0)));
  const std::filesystem::path helper = platform::BesideRunningProgram("load_state_once");
  for (auto _ : bench) bench.SetIterationTime(LoadInAFreshProcess(helper, stored.Folder()));
  SetSizeLabel(bench, stored.Text());
}
BENCHMARK(BM_LoadAndTechDebtInAFreshProcess)
    ->ArgName("years")
    ->Arg(3)
    ->Arg(10)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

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
