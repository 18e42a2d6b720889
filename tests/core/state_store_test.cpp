/*
 * Runs StateStore's Save and Load against in-memory preferences and an in-memory log. Text reaches
 * storage through Save or raw through the fixture's Store, and the tests then compare the flushed
 * text under "STATE", the copies under the "STATE_UNREADABLE" keys and the log lines. Expected
 * texts come from WriteJson, so what is fixed here is where and when a record is stored and
 * reported, not its JSON form. Log entries pile up over calls, so a test that checks only a later
 * call clears the log first.
 */
#include "core/state_store.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <limits>
#include <string>

#include <fmt/format.h>

#include "platform/json_record.h"
#include "platform/sha256.h"
#include "support/memory_log.h"
#include "support/memory_preferences.h"

namespace tidewell {
namespace {

using platform::MemoryLog;
using platform::MemoryPreferences;
using platform::PreferencesError;
using platform::WriteJson;
using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Not;
using ::testing::StartsWith;

// GoogleTest builds a new fixture object for each test, so preferences, flush count and log start
// fresh and no test depends on another.
class StateStoreTest : public ::testing::Test {
 protected:
  // Puts `text` on storage under "STATE", as an earlier run or an import left it.
  void Store(std::string_view text) {
    // SetString alone leaves a pending change; the flush commits it. As that is a flush too, the
    // tests that check FlushCount do not use this helper.
    preferences.SetString("STATE", text);
    preferences.Flush();
  }

  MemoryPreferences preferences;
  MemoryLog log;
};

// Two members differ from the defaults, so a result that fell back to State{} cannot pass for this
// one; `coins` tells the records of one test apart.
State Changed(int coins) {
  State state;
  state.coins = coins;
  state.bunnyName = "Pip";
  return state;
}

TEST_F(StateStoreTest, SaveFlushesTheRecordThenLogsItUnderTheMessage) {
  const State state = Changed(42);

  StateStore::Save(state, "Saving Changed Room", preferences, log);

  // One flush and nothing pending: the record is already committed when Save returns.
  EXPECT_EQ(preferences.FlushCount(), 1);
  EXPECT_FALSE(preferences.HasPendingChanges());
  EXPECT_EQ(preferences.StoredString("STATE"), WriteJson(state));
  EXPECT_THAT(log.Entries(), ElementsAre("[Saving Changed Room]\n" + WriteJson(state)));
}

TEST_F(StateStoreTest, SavingTwiceWritesAndLogsTwice) {
  const State state = Changed(7);

  StateStore::Save(state, "Saving New Bunny Name", preferences, log);
  StateStore::Save(state, "Saving New Bunny Name", preferences, log);

  // An unchanged record is no reason to skip the work: the second save flushes and logs again.
  EXPECT_EQ(preferences.FlushCount(), 2);
  const std::string line = "[Saving New Bunny Name]\n" + WriteJson(state);
  EXPECT_THAT(log.Entries(), ElementsAre(line, line));
}

TEST_F(StateStoreTest, SaveWritesTheDefaultForANonFiniteFloatAndSaysSo) {
  State state;
  state.bunnyPositionGardenX = std::numeric_limits<float>::infinity();

  StateStore::Save(state, "Saving Bunny Position", preferences, log);

  // Infinity was the only change made, so putting the default in its place gives the text of a
  // fresh record.
  EXPECT_EQ(preferences.StoredString("STATE"), WriteJson(State{}));
  ASSERT_EQ(log.Entries().size(), 2u);
  EXPECT_EQ(log.Entries()[0], "Saving: bunnyPositionGardenX is not a finite number, wrote its default");
  EXPECT_THAT(log.Entries()[1], StartsWith("[Saving Bunny Position]\n"));
}

TEST_F(StateStoreTest, FailedFlushThrowsAndLeavesTheStoredTextAlone) {
  StateStore::Save(Changed(1), "Saving first", preferences, log);
  const auto before = preferences.StoredString("STATE");
  log.Clear();
  // Armed after the first save, so that the failure hits the second one.
  preferences.FailNextFlush();

  EXPECT_THROW(StateStore::Save(Changed(2), "Saving second", preferences, log), PreferencesError);

  EXPECT_EQ(preferences.StoredString("STATE"), before);
  EXPECT_TRUE(log.Entries().empty());  // no save line for a save that did not happen
}

TEST_F(StateStoreTest, LoadWithNothingStoredGivesTheDefaultsAndWritesNothing) {
  const StateStore::Loaded loaded = StateStore::Load(preferences, log);

  EXPECT_EQ(loaded.state, State{});
  EXPECT_FALSE(loaded.keptAside);
  EXPECT_THAT(log.Entries(), ElementsAre("[Loading state]\n" + WriteJson(State{})));
  EXPECT_EQ(preferences.FlushCount(), 0);
  // Loading must not create the key: until something is saved, storage stays as it was.
  EXPECT_FALSE(preferences.Has("STATE"));
}

TEST_F(StateStoreTest, LoadReadsWhatSaveWroteAndLogsItWrittenAgain) {
  StateStore::Save(Changed(99), "Saving", preferences, log);
  log.Clear();

  EXPECT_EQ(StateStore::Load(preferences, log).state, Changed(99));

  // A member the record does not know is not damage. Nothing is kept aside, and the logged text is
  // the record written again, without `retiredMember`.
  Store(R"({"coins":5,"retiredMember":true})");
  log.Clear();
  const StateStore::Loaded loaded = StateStore::Load(preferences, log);
  EXPECT_EQ(loaded.state.coins, 5);
  EXPECT_FALSE(loaded.keptAside);
  EXPECT_THAT(log.Entries(), ElementsAre("[Loading state]\n" + WriteJson(loaded.state)));
}

class StateStoreUnreadableTest : public StateStoreTest, public ::testing::WithParamInterface<std::string> {};

TEST_P(StateStoreUnreadableTest, TextIsKeptAsideExactlyBeforeAnythingCanSave) {
  const std::string& text = GetParam();
  Store(text);

  const StateStore::Loaded loaded = StateStore::Load(preferences, log);

  EXPECT_TRUE(loaded.keptAside);
  // No member is named, because the text failed as a whole; compare the damaged member test below,
  // where `keptAside` comes with a list.
  EXPECT_TRUE(loaded.resetMembers.empty());
  EXPECT_EQ(loaded.state, State{});
  EXPECT_EQ(preferences.StoredString("STATE_UNREADABLE"), text);
  EXPECT_EQ(preferences.StoredString("STATE"), text);  // the next save replaces it, not the load
  ASSERT_EQ(log.Entries().size(), 2u);
  EXPECT_THAT(log.Entries()[0], StartsWith("Saved game unreadable ("));
  EXPECT_THAT(log.Entries()[0], HasSubstr(fmt::format("); kept aside as STATE_UNREADABLE: {} bytes, SHA-256 {}",
                                                      text.size(), platform::Sha256Hex(text))));
  if (text.size() > 8) {  // a short text like "null" is also the name of what was found
    EXPECT_THAT(log.Entries()[0], Not(HasSubstr(text)));
  }
  EXPECT_EQ(log.Entries()[1], "[Loading state]\n" + WriteJson(State{}));
}

// Each text is either cut short or not an object, so no member can be read from it. The last one
// carries note text, which must not show up in the log.
INSTANTIATE_TEST_SUITE_P(WrongTypeCutShortNotAnObjectEmpty, StateStoreUnreadableTest,
                         ::testing::Values("{\"coins\":12,\"bunnyName\":\"Pip\"", "[]", "null", "",
                                           R"({"notes":[{"note":"a private note cut short)"));

TEST_F(StateStoreTest, TheReasonNamesTheFaultyMember) {
  Store(R"({"habitList":[{"goalPerWeek":"three"}]})");

  StateStore::Load(preferences, log);

  EXPECT_THAT(log.Entries(), Contains(HasSubstr("(habitList/0/goalPerWeek: expected an integer, got string)")));
}

// One bad member costs only that member: the rest of the save is read, the
// whole text is still kept aside, and the reset members are named.
TEST_F(StateStoreTest, ADamagedMemberKeepsItsDefaultAndItsSiblingsAreRead) {
  // Three kinds of damage: a string for an integer, a value below the range, and 80.0, which is
  // refused because it is written with a fraction.
  const std::string text =
      R"({"coins":"lots","level":-4,"notes":[{"note":"a private note"}],"health":80.0,"bunnyName":"Pip"})";
  Store(text);

  const StateStore::Loaded loaded = StateStore::Load(preferences, log);

  State expected;
  // The stored note has just its text, so its other field stays at "0".
  expected.notes = {NoteItem{"0", "a private note"}};
  expected.bunnyName = "Pip";
  EXPECT_EQ(loaded.state, expected);
  EXPECT_TRUE(loaded.keptAside);
  EXPECT_THAT(loaded.resetMembers, ElementsAre("coins", "level", "health"));
  EXPECT_EQ(preferences.StoredString("STATE_UNREADABLE"), text);
  EXPECT_EQ(preferences.StoredString("STATE"), text);
  EXPECT_THAT(log.Entries(), Contains(StartsWith("Saved game: coins could not be read (expected an integer")));
  EXPECT_THAT(log.Entries(), Contains(StartsWith("Saved game: level could not be read (-4 is below 0)")));
  EXPECT_THAT(log.Entries(), Contains(StartsWith("Saved game: health could not be read")));
  EXPECT_EQ(log.Entries().back(), "[Loading state]\n" + WriteJson(expected));
}

TEST_F(StateStoreTest, AnotherUnreadableTextGoesToTheNextFreeKey) {
  Store("first broken");
  StateStore::Load(preferences, log);
  StateStore::Save(Changed(3), "Saving", preferences, log);  // the user plays on
  Store("second broken");
  StateStore::Load(preferences, log);
  Store("third broken");
  StateStore::Load(preferences, log);
  // Were the copy made again, "STATE_UNREADABLE_4" would appear. The entry before the last then
  // shows that this load reports the key already holding the text.
  StateStore::Load(preferences, log);  // the same text again: already kept

  EXPECT_EQ(preferences.StoredString("STATE_UNREADABLE"), "first broken");
  EXPECT_EQ(preferences.StoredString("STATE_UNREADABLE_2"), "second broken");
  EXPECT_EQ(preferences.StoredString("STATE_UNREADABLE_3"), "third broken");
  EXPECT_FALSE(preferences.Has("STATE_UNREADABLE_4"));
  EXPECT_EQ(log.Entries().back(), "[Loading state]\n" + WriteJson(State{}));
  EXPECT_THAT(log.Entries()[log.Entries().size() - 2], HasSubstr("kept aside as STATE_UNREADABLE_3: "));
}

TEST_F(StateStoreTest, LoadThrowsWhenTheUnreadableTextCannotBeKeptAside) {
  Store("not a record");
  // Armed after Store, whose own flush must succeed, so the failure falls on the flush that keeps
  // the text aside.
  preferences.FailNextFlush();

  EXPECT_THROW(StateStore::Load(preferences, log), PreferencesError);

  EXPECT_EQ(preferences.StoredString("STATE"), "not a record");
  // No line may claim a copy that was not made, nor a state that was not loaded.
  EXPECT_THAT(log.Entries(), ::testing::IsEmpty());
}

}  // namespace
}  // namespace tidewell
