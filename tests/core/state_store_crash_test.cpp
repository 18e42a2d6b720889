// A save killed at any moment leaves the last completed record or the one it
// was writing, whole, and never loses a save that had returned.
#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <charconv>
#include <chrono>
#include <filesystem>
#include <optional>
#include <random>
#include <stdexcept>
#include <string>
#include <string_view>
#include <system_error>
#include <thread>

#include "core/state_store.h"
#include "platform/json_record.h"
#include "platform/profile_files.h"
#include "platform/profile_preferences.h"
#include "support/memory_log.h"
#include "support/temp_dir.h"

namespace tidewell {
namespace {

constexpr int KILLS = 60;
constexpr int LONGEST_RUN_MICROSECONDS = 20'000;

// Distinct for each counter, and large enough that a save takes real time.
State RecordNumber(int counter) {
  State state;
  state.coins = counter;
  state.notes.assign(1500, NoteItem{"638390880000000000", std::string(200, 'n')});
  return state;
}

// The child: saves counters from `first` on until it is killed, writing each
// counter to `reportFd` once its save has returned.
[[noreturn]] void SaveUntilKilled(const platform::ProfileFiles& profile, int first, int reportFd) {
  try {
    platform::ProfilePreferences preferences(profile, StateStore::PLAYERPREF_STATE);
    platform::MemoryLog log;
    State state = RecordNumber(first);
    for (int counter = first;; ++counter) {
      state.coins = counter;
      StateStore::Save(state, "Saving", preferences, log);
      log.Clear();
      if (::write(reportFd, &counter, sizeof counter) != sizeof counter) ::_exit(3);
    }
  } catch (...) {
    ::_exit(2);
  }
}

// The counter a record text starts with. The whole text is then compared
// with the record written for that counter, which reads cheaper than parsing.
std::optional<int> CounterOf(std::string_view text) {
  constexpr std::string_view PREFIX = R"({"coins":)";
  if (!text.starts_with(PREFIX)) return std::nullopt;
  text.remove_prefix(PREFIX.size());
  int counter = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), counter);
  if (error != std::errc{} || end == text.data() + text.size() || *end != ',') return std::nullopt;
  return counter;
}

// The last counter the child reported, if any.
std::optional<int> LastReport(int readFd, std::optional<int> last) {
  int counter = 0;
  while (::read(readFd, &counter, sizeof counter) == sizeof counter) last = counter;
  return last;
}

TEST(StateStoreCrash, KilledSaveLeavesTheOldOrTheNewRecordWhole) {
  const tidewell::testing::TempDir dir{"tidewell-crash"};
  const platform::ProfileFiles profile(dir.Path());
  const unsigned seed = std::random_device{}();
  SCOPED_TRACE("seed " + std::to_string(seed));
  std::mt19937 random(seed);
  std::uniform_int_distribution<int> runTime(0, LONGEST_RUN_MICROSECONDS);

  int stored = -1;  // counter of the record on storage; -1: none yet
  int roundsWithASave = 0;
  for (int round = 0; round < KILLS; ++round) {
    int report[2];
    ASSERT_EQ(::pipe(report), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      ::close(report[0]);
      SaveUntilKilled(profile, stored + 1, report[1]);
    }
    ::close(report[1]);
    // Every other round first lets a save complete, so that some kills always
    // land after one, however slow the machine (a sanitizer build, a busy CI).
    std::optional<int> firstReport;
    if (int counter = 0; round % 2 == 1 && ::read(report[0], &counter, sizeof counter) == sizeof counter)
      firstReport = counter;
    std::this_thread::sleep_for(std::chrono::microseconds(runTime(random)));
    ::kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the saving child stopped by itself";
    const std::optional<int> reported = LastReport(report[0], firstReport);
    ::close(report[0]);

    // Durable: the last save that returned. The one after it may have been
    // committed when the kill came, but not reported.
    const int durable = reported.value_or(stored);
    if (reported) ++roundsWithASave;
    const platform::ProfilePreferences preferences(profile, StateStore::PLAYERPREF_STATE);
    const std::optional<std::string> text = preferences.GetString(StateStore::PLAYERPREF_STATE);
    if (!text) {
      ASSERT_EQ(durable, -1) << "a completed save was lost";
      continue;
    }
    const std::optional<int> counter = CounterOf(*text);
    ASSERT_TRUE(counter) << "round " << round << ": torn record: " << text->substr(0, 40);
    stored = *counter;
    ASSERT_TRUE(stored == durable || stored == durable + 1)
        << "round " << round << ": stored " << stored << ", last completed save " << durable;
    ASSERT_EQ(*text, platform::WriteJson(RecordNumber(stored))) << "round " << round;
  }
  EXPECT_GT(roundsWithASave, 0) << "no kill came after a completed save";
}

}  // namespace
}  // namespace tidewell
