// Saving and loading a heavy saved game on the real stores (the profile's
// files, and the SQLite store older versions kept it in), against the floor
// of writing the same bytes to a file and fsyncing it.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <stdlib.h>
#include <unistd.h>

#include <chrono>
#include <cstddef>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <system_error>

#include "core/state_store.h"
#include "discarding_log.h"
#include "platform/json_record.h"
#include "platform/profile_files.h"
#include "platform/profile_preferences.h"
#include "platform/sqlite_preferences.h"
#include "support/heavy_record.h"
#include "support/temp_dir.h"

namespace tidewell {
namespace {

using Clock = std::chrono::steady_clock;

// The floor: the same bytes written over one file and made durable.
class RawFile {
 public:
  explicit RawFile(const std::filesystem::path& path) : fd_(::open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600)) {
    if (fd_ < 0) throw std::system_error(errno, std::generic_category(), path.string());
  }
  ~RawFile() { ::close(fd_); }
  RawFile(const RawFile&) = delete;
  RawFile& operator=(const RawFile&) = delete;

  void WriteDurably(std::string_view bytes) const {
    if (::pwrite(fd_, bytes.data(), bytes.size(), 0) != static_cast<ssize_t>(bytes.size()) || ::fsync(fd_) != 0) {
      throw std::system_error(errno, std::generic_category(), "raw write");
    }
  }

 private:
  int fd_;
};

void SetSizeLabel(benchmark::State& bench, const std::string& json) {
  bench.SetLabel("record " + std::to_string(json.size() / 1024) + " KiB");
  bench.SetBytesProcessed(static_cast<std::int64_t>(bench.iterations()) * static_cast<std::int64_t>(json.size()));
}

// How a save changes the record between two saves.
enum Edit : std::int64_t {
  SAME_SIZE,  // a counter of the same number of digits
  GROWS,      // a habit ticked off: one more day key, 21 bytes longer
};

void ApplyEdit(State& state, std::int64_t edit) {
  if (edit == SAME_SIZE) {
    state.coins = state.coins >= 9999 ? 1000 : state.coins + 1;
  } else {
    auto& history = state.habitList[0].completeHistory;
    history.push_back(history.back());
  }
}

// Where the saved game goes: the SQLite store as older versions kept it, or the profile's files.
enum Store : std::int64_t { SQLITE_STORE, PROFILE_FILES };

std::unique_ptr<platform::Preferences> OpenStore(std::int64_t store, const std::filesystem::path& folder) {
  if (store == SQLITE_STORE) return std::make_unique<platform::SqlitePreferences>(folder / "preferences.sqlite");
  return std::make_unique<platform::ProfilePreferences>(platform::ProfileFiles(folder), StateStore::PLAYERPREF_STATE);
}

void LabelCase(benchmark::State& bench) {
  bench.SetLabel(std::string(bench.range(0) == SQLITE_STORE ? "sqlite store" : "profile files") +
                 (bench.range(1) == SAME_SIZE ? ", same-size edit" : ", growing edit"));
}

void BM_Save(benchmark::State& bench) {
  const tidewell::testing::TempDir dir{"tidewell-bench"};
  const auto preferences = OpenStore(bench.range(0), dir.Path());
  bench::DiscardingLog log;
  State state = testing::HeavyRecord();
  state.coins = 1000;
  const auto minorFaults = [] {
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    return usage.ru_minflt;
  };
  const long faultsBefore = minorFaults();
  for (auto _ : bench) {
    ApplyEdit(state, bench.range(1));  // a new record each time, as after a real change
    StateStore::Save(state, "Saving", *preferences, log);
  }
  bench.counters["faults/save"] =
      static_cast<double>(minorFaults() - faultsBefore) / static_cast<double>(bench.iterations());
  LabelCase(bench);
}
BENCHMARK(BM_Save)->ArgsProduct({{SQLITE_STORE, PROFILE_FILES}, {SAME_SIZE, GROWS}})->Unit(benchmark::kMillisecond);

// The part of a save spent on the JSON text alone.
void BM_WriteJson(benchmark::State& bench) {
  const State state = testing::HeavyRecord();
  std::string json;
  for (auto _ : bench) {
    platform::WriteJson(state, json);
    benchmark::DoNotOptimize(json);
  }
  SetSizeLabel(bench, json);
}
BENCHMARK(BM_WriteJson)->Unit(benchmark::kMillisecond);

void BM_RawWriteAndFsync(benchmark::State& bench) {
  const tidewell::testing::TempDir dir{"tidewell-bench"};
  const RawFile file(dir.Path() / "raw.json");
  const std::string json = platform::WriteJson(testing::HeavyRecord());
  for (auto _ : bench) file.WriteDurably(json);
  SetSizeLabel(bench, json);
}
BENCHMARK(BM_RawWriteAndFsync)->Unit(benchmark::kMillisecond);

// Save and the raw write of the same bytes taken in turns, so both meet the
// same disk: the figure is save/raw. Which goes first alternates: the second
// of two syncs in a row finds the disk's queue drained by the first.
void BM_SaveOverRawWrite(benchmark::State& bench) {
  const tidewell::testing::TempDir dir{"tidewell-bench"};
  const auto preferences = OpenStore(bench.range(0), dir.Path());
  const RawFile file(dir.Path() / "raw.json");
  bench::DiscardingLog log;
  State state = testing::HeavyRecord();
  state.coins = 1000;
  std::string json;
  Clock::duration saving{};
  Clock::duration rawWriting{};
  bool saveFirst = true;
  for (auto _ : bench) {
    ApplyEdit(state, bench.range(1));
    platform::WriteJson(state, json);  // the raw write gets its bytes ready-made
    const auto timed = [](const auto& step) {
      const auto start = Clock::now();
      step();
      return Clock::now() - start;
    };
    const auto save = [&] { return timed([&] { StateStore::Save(state, "Saving", *preferences, log); }); };
    const auto raw = [&] { return timed([&] { file.WriteDurably(json); }); };
    Clock::duration saved{};
    if (saveFirst) {
      saved = save();
      rawWriting += raw();
    } else {
      rawWriting += raw();
      saved = save();
    }
    saveFirst = !saveFirst;
    saving += saved;
    bench.SetIterationTime(std::chrono::duration<double>(saved).count());
  }
  const auto milliseconds = [&](Clock::duration total) {
    return std::chrono::duration<double, std::milli>(total).count() / static_cast<double>(bench.iterations());
  };
  bench.counters["save_ms"] = milliseconds(saving);
  bench.counters["raw_ms"] = milliseconds(rawWriting);
  bench.counters["save/raw"] = milliseconds(saving) / milliseconds(rawWriting);
  LabelCase(bench);
}
BENCHMARK(BM_SaveOverRawWrite)
    ->ArgsProduct({{SQLITE_STORE, PROFILE_FILES}, {SAME_SIZE, GROWS}})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// A preference flush meeting another program's write lock on the database:
// how long it stalls its frame before it gives up. The saved game has files
// of its own and meets no such lock.
void BM_PreferenceAgainstAHeldLock(benchmark::State& bench) {
  const tidewell::testing::TempDir dir{"tidewell-bench"};
  const platform::ProfileFiles files(dir.Path());
  platform::ProfilePreferences preferences(files, StateStore::PLAYERPREF_STATE);
  sqlite3* raw = nullptr;
  if (sqlite3_open(files.Preferences().c_str(), &raw) != SQLITE_OK) throw std::runtime_error("no second connection");
  std::unique_ptr<sqlite3, decltype(&sqlite3_close)> other(raw, &sqlite3_close);
  if (sqlite3_exec(other.get(), "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK)
    throw std::runtime_error("no lock");
  int value = 0;
  for (auto _ : bench) {
    preferences.SetInt("testads", ++value % 2);
    try {
      preferences.Flush();
      bench.SkipWithError("the flush got past the lock");
    } catch (const platform::PreferencesError&) {
    }
  }
}
BENCHMARK(BM_PreferenceAgainstAHeldLock)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tidewell
