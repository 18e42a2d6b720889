// Saving a heavy saved game on the real preferences store,
// against the floor of writing the same bytes to a file and fsyncing it.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sqlite3.h>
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

void BM_Save(benchmark::State& bench) {
  const tidewell::testing::TempDir dir{"tidewell-bench"};
  platform::SqlitePreferences preferences(dir.Path() / "preferences.db");
  bench::DiscardingLog log;
  State state = testing::HeavyRecord();
  for (auto _ : bench) {
    ++state.coins;  // a new record each time, as after a real change
    StateStore::Save(state, "Saving", preferences, log);
  }
  SetSizeLabel(bench, platform::WriteJson(state));
}
BENCHMARK(BM_Save)->Unit(benchmark::kMillisecond);

// The part of a save spent on the JSON text alone.
void BM_WriteJson(benchmark::State& bench) {
  const State state = testing::HeavyRecord();
  std::string json;
  for (auto _ : bench) {
    json = platform::WriteJson(state);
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

// Save and the raw write taken in turns, so both meet the same disk.
void BM_SaveOverRawWrite(benchmark::State& bench) {
  const tidewell::testing::TempDir dir{"tidewell-bench"};
  platform::SqlitePreferences preferences(dir.Path() / "preferences.db");
  const RawFile file(dir.Path() / "raw.json");
  bench::DiscardingLog log;
  State state = testing::HeavyRecord();
  Clock::duration saving{};
  Clock::duration rawWriting{};
  for (auto _ : bench) {
    ++state.coins;
    const std::string json = platform::WriteJson(state);  // the raw write gets its bytes ready-made
    const auto start = Clock::now();
    StateStore::Save(state, "Saving", preferences, log);
    const auto saved = Clock::now();
    file.WriteDurably(json);
    const auto afterRaw = Clock::now();
    saving += saved - start;
    rawWriting += afterRaw - saved;
    bench.SetIterationTime(std::chrono::duration<double>(saved - start).count());
  }
  const auto milliseconds = [&](Clock::duration total) {
    return std::chrono::duration<double, std::milli>(total).count() / static_cast<double>(bench.iterations());
  };
  bench.counters["save_ms"] = milliseconds(saving);
  bench.counters["raw_ms"] = milliseconds(rawWriting);
  bench.counters["save/raw"] = milliseconds(saving) / milliseconds(rawWriting);
}
BENCHMARK(BM_SaveOverRawWrite)->UseManualTime()->Unit(benchmark::kMillisecond);

// A save meeting another program's write lock: how long it stalls its frame
// before it gives up (the app then shows the banner and tries again later).
void BM_SaveAgainstAHeldLock(benchmark::State& bench) {
  const tidewell::testing::TempDir dir{"tidewell-bench"};
  const auto file = dir.Path() / "preferences.db";
  platform::SqlitePreferences preferences(file);
  bench::DiscardingLog log;
  State state = testing::HeavyRecord();
  StateStore::Save(state, "Saving", preferences, log);
  sqlite3* raw = nullptr;
  if (sqlite3_open(file.c_str(), &raw) != SQLITE_OK) throw std::runtime_error("no second connection");
  std::unique_ptr<sqlite3, decltype(&sqlite3_close)> other(raw, &sqlite3_close);
  if (sqlite3_exec(other.get(), "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK)
    throw std::runtime_error("no lock");
  for (auto _ : bench) {
    ++state.coins;
    try {
      StateStore::Save(state, "Saving", preferences, log);
      bench.SkipWithError("the save got past the lock");
    } catch (const platform::PreferencesError&) {
    }
  }
  SetSizeLabel(bench, platform::WriteJson(state));
}
BENCHMARK(BM_SaveAgainstAHeldLock)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tidewell
