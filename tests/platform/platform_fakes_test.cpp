// The recording fakes of tests/support/ behave as the real services do.
#include <gtest/gtest.h>

#include <stdexcept>

#include "support/memory_log.h"
#include "support/memory_preferences.h"
#include "support/scripted_random.h"

namespace tidewell::platform {
namespace {

// Get and Has see pending changes, while the Stored calls see just what was flushed. A deletion is
// pending too: "n" is gone for readers at once but stays stored until the second flush.
TEST(MemoryPreferencesTest, PendingUntilFlush) {
  MemoryPreferences prefs;
  prefs.SetString("STATE", "{}");
  prefs.SetInt("n", 3);
  EXPECT_EQ(prefs.GetString("STATE"), "{}");
  EXPECT_EQ(prefs.GetInt("n"), 3);
  // A key holding an int reads as no string; the value is not converted.
  EXPECT_EQ(prefs.GetString("n"), std::nullopt);
  EXPECT_EQ(prefs.StoredString("STATE"), std::nullopt);
  prefs.Flush();
  EXPECT_EQ(prefs.FlushCount(), 1);
  EXPECT_EQ(prefs.StoredString("STATE"), "{}");
  EXPECT_EQ(prefs.StoredInt("n"), 3);
  prefs.Delete("n");
  EXPECT_FALSE(prefs.Has("n"));
  EXPECT_EQ(prefs.StoredInt("n"), 3);
  prefs.Flush();
  EXPECT_EQ(prefs.StoredInt("n"), std::nullopt);
}

// A failed flush is not counted and loses nothing, so calling Flush again is enough to store the
// value.
TEST(MemoryPreferencesTest, InjectedFailureKeepsChangesPending) {
  MemoryPreferences prefs;
  prefs.SetString("a", "1");
  prefs.FailNextFlush();
  EXPECT_THROW(prefs.Flush(), PreferencesError);
  EXPECT_EQ(prefs.FlushCount(), 0);
  EXPECT_TRUE(prefs.HasPendingChanges());
  EXPECT_EQ(prefs.GetString("a"), "1");
  prefs.Flush();  // only the next one fails
  EXPECT_EQ(prefs.StoredString("a"), "1");
}

// Dropping returns to the last flushed state: "a" goes back to "old", and "b", which was not
// flushed, disappears.
TEST(MemoryPreferencesTest, DropUnflushedActsAsACrash) {
  MemoryPreferences prefs;
  prefs.SetString("a", "old");
  prefs.Flush();
  prefs.SetString("a", "new");
  prefs.SetString("b", "x");
  prefs.DropUnflushed();
  EXPECT_EQ(prefs.GetString("a"), "old");
  EXPECT_FALSE(prefs.Has("b"));
}

// One Write makes one entry even when its text contains a line break, and a search may run across
// that break.
TEST(MemoryLogTest, KeepsEntries) {
  MemoryLog log;
  log.Write("[Save]\n{\"coins\":1}");
  log.Write("second");
  EXPECT_EQ(log.Entries().size(), 2u);
  EXPECT_TRUE(log.Contains("coins"));
  EXPECT_TRUE(log.Contains("[Save]\n{"));
  EXPECT_FALSE(log.Contains("third"));
}

// Queued values are handed out in order, with ranges and 0-to-1 values in separate queues. When a
// queue is empty the fallback applies: for Range(3, 10) an offset of 100 gives 103, cut to 9
// because the upper bound is exclusive.
TEST(ScriptedRandomTest, QueuedValuesThenFallback) {
  ScriptedRandom random;
  random.QueueRange(4);
  random.QueueRange(0);
  random.QueueValue01(1.0f);
  EXPECT_EQ(random.Range(0, 10), 4);
  EXPECT_EQ(random.Range(0, 10), 0);
  EXPECT_EQ(random.Range(3, 10), 3);  // fallback: offset 0 from the minimum
  random.SetRangeFallbackOffset(100);
  EXPECT_EQ(random.Range(3, 10), 9);  // clamped into the range
  EXPECT_EQ(random.Value01(), 1.0f);
  EXPECT_EQ(random.Value01(), 0.0f);
  random.SetValue01Fallback(0.25f);
  EXPECT_EQ(random.Value01(), 0.25f);
  // Calls answered by the fallback are recorded as well: two queued and two fallback ranges make
  // four.
  EXPECT_EQ(random.RangeCalls().size(), 4u);
  EXPECT_EQ(random.RangeCalls()[0], (std::pair<int, int>{0, 10}));
  EXPECT_EQ(random.Value01Calls(), 3);
  EXPECT_TRUE(random.QueuesEmpty());
}

// With equal bounds there is nothing to choose, so the 7 stays queued for the next real range.
TEST(ScriptedRandomTest, EmptyRangeUsesNoQueuedValue) {
  ScriptedRandom random;
  random.QueueRange(7);
  EXPECT_EQ(random.Range(5, 5), 5);
  EXPECT_EQ(random.Range(0, 10), 7);
}

// 10 lies outside Range(0, 10) because of the exclusive bound and throws instead of being cut to
// fit. Value01 does accept 1.0, so the mistake here has to be larger.
TEST(ScriptedRandomTest, QueuedValueOutsideTheRangeIsATestMistake) {
  ScriptedRandom random;
  random.QueueRange(10);
  EXPECT_THROW(random.Range(0, 10), std::logic_error);
  random.QueueValue01(1.5f);
  EXPECT_THROW(random.Value01(), std::logic_error);
}

}  // namespace
}  // namespace tidewell::platform
