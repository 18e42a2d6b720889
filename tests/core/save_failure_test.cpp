// Saves meeting a failing disk: through the real SQLite store and the real app,
// on a file system that injects the faults.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "core/main.h"
#include "core/state_store.h"
#include "platform/controls.h"
#include "platform/game_object.h"
#include "platform/graphics.h"
#include "platform/json_record.h"
#include "platform/profile_files.h"
#include "platform/profile_preferences.h"
#include "platform/sqlite_preferences.h"
#include "support/app_fixture.h"
#include "support/fault_vfs.h"
#include "support/memory_log.h"
#include "support/temp_dir.h"

namespace tidewell {
namespace {

namespace fs = std::filesystem;
using platform::SqlitePreferences;

State RecordWithHabits(int count, const std::string& word) {
  State state;
  state.coins = count;
  state.habitList.clear();
  for (int i = 0; i < count; ++i) {
    HabitItem habit;
    habit.name = word + " " + std::to_string(i) + std::string(5000, 'x');  // many pages and writes in all
    state.habitList.push_back(habit);
  }
  return state;
}

struct PowerCutCase {
  const char* name;
  bool beforeByAnOlderVersion;  // the old record in the preferences' database, as older versions kept it
  testing::FaultVfs::Unsynced unsynced;
};

class PowerCut : public ::testing::TestWithParam<PowerCutCase> {};

// The power goes at each write of one save in turn: what is stored afterwards
// is the old record or the new one, whole, never a mix.
TEST_P(PowerCut, AtEveryWriteOfASaveTheStoredRecordIsTheOldOrTheNewOne) {
  const State before = RecordWithHabits(30, "old");
  const State after = RecordWithHabits(40, "new");
  testing::FaultVfs disk;
  int newRecords = 0;
  int oldDespiteNewBytes = 0;  // torn: some of the new record was on the disk, and the old one was read
  int cut = 0;
  for (;; ++cut) {
    SCOPED_TRACE("power cut after write " + std::to_string(cut));
    testing::TempDir folder{"tidewell-power"};
    const platform::ProfileFiles files(folder.Path());
    platform::MemoryLog log;
    if (GetParam().beforeByAnOlderVersion) {
      SqlitePreferences older(files.Preferences());
      older.SetString(StateStore::PLAYERPREF_STATE, platform::WriteJson(before));
      older.Flush();
    }
    {
      platform::ProfilePreferences preferences(files, StateStore::PLAYERPREF_STATE);
      if (!GetParam().beforeByAnOlderVersion) StateStore::Save(before, "Saving", preferences, log);
      disk.CutPowerAfter(cut);
      try {
        StateStore::Save(after, "Saving", preferences, log);
      } catch (const platform::PreferencesError&) {
        EXPECT_TRUE(disk.PowerCut()) << "failed with the power on";
      }
    }
    const bool completed = !disk.PowerCut();
    disk.LoseUnsynced(GetParam().unsynced);
    platform::ProfilePreferences reopened(files, StateStore::PLAYERPREF_STATE);
    const StateStore::Loaded loaded = StateStore::Load(reopened, log);
    EXPECT_FALSE(loaded.keptAside) << "a torn record was read";
    EXPECT_TRUE(loaded.state == before || loaded.state == after);
    newRecords += loaded.state == after;
    oldDespiteNewBytes += cut > 0 && loaded.state == before;
    if (completed) {
      EXPECT_EQ(loaded.state, after);
      break;
    }
    ASSERT_LT(cut, 500) << "the save never completed";
  }
  EXPECT_GT(cut, 3) << "a save of many pieces wrote too few times: the cuts proved nothing";
  EXPECT_GE(newRecords, 1);
  if (GetParam().unsynced == testing::FaultVfs::Unsynced::TORN) {
    EXPECT_GE(oldDespiteNewBytes, 1) << "no cut left part of the new record on the disk";
  }
}

INSTANTIATE_TEST_SUITE_P(
    Saves, PowerCut,
    ::testing::Values(PowerCutCase{"UnsyncedWritesLost", false, testing::FaultVfs::Unsynced::LOST},
                      PowerCutCase{"UnsyncedWritesTorn", false, testing::FaultVfs::Unsynced::TORN},
                      PowerCutCase{"FirstSaveOverAnOlderVersionsRecord", true, testing::FaultVfs::Unsynced::LOST},
                      PowerCutCase{"FirstSaveOverAnOlderVersionsRecordTorn", true, testing::FaultVfs::Unsynced::TORN}),
    [](const auto& info) { return std::string(info.param.name); });

class FailingSaveTest : public testing::AppFixture {
 protected:
  void TearDown() override { app.reset(); }  // every connection closed before the file system goes

  platform::GameObject& Banner() { return Scene().Find("Canvas/SaveFailed"); }
  std::string BannerText() { return Banner().Find("Text").Get<platform::Text>().text; }
  void NameTheBunny(const std::string& name) {
    platform::GameObject& prompt = Scene().Find("Canvas/NameYourBunny");
    prompt.SetActive(true);
    prompt.Find("InputField").Get<platform::InputField>().TypeReplacing(name);
    prompt.Find("Button").Get<platform::Button>().Click();
  }
  std::optional<std::string> StoredName() {
    platform::ProfilePreferences preferences(platform::ProfileFiles(profile), StateStore::PLAYERPREF_STATE);
    platform::MemoryLog log;
    return StateStore::Load(preferences, log).state.bunnyName;
  }
  void Wait(double seconds) {
    for (double t = 0; t < seconds; t += 0.1) Frame(0.1);
  }

  testing::FaultVfs disk;
};

TEST_F(FailingSaveTest, AFullDiskIsShownUntilASaveSucceedsAndNothingIsLost) {
  Launch();
  ASSERT_FALSE(Banner().ActiveSelf());

  disk.SetDiskFull(true);
  NameTheBunny("Clover");
  EXPECT_TRUE(Banner().ActiveInHierarchy());
  EXPECT_EQ(BannerText(), "Your progress is not being saved: the disk is full");
  EXPECT_EQ(Main::state->bunnyName, "Clover");  // the app goes on with the record in memory
  Wait(Main::SAVE_RETRY_SECONDS * 2);
  EXPECT_TRUE(Banner().ActiveInHierarchy()) << "retries while the disk is full still fail";

  disk.SetDiskFull(false);
  Wait(Main::SAVE_RETRY_SECONDS + 0.2);  // the timer's retry, with no further save by the user
  EXPECT_FALSE(Banner().ActiveSelf());
  EXPECT_EQ(StoredName(), "Clover");
}

TEST_F(FailingSaveTest, OneFailedWriteIsMendedByTheNextSave) {
  Launch();
  disk.FailNextWrite();
  NameTheBunny("Pip");
  EXPECT_TRUE(Banner().ActiveInHierarchy());
  EXPECT_THAT(BannerText(), ::testing::StartsWith("Your progress is not being saved: "));
  NameTheBunny("Pip the Second");
  EXPECT_FALSE(Banner().ActiveSelf());
  EXPECT_EQ(StoredName(), "Pip the Second");
  app.reset();  // and after a restart too
  Launch();
  EXPECT_EQ(Main::state->bunnyName, "Pip the Second");
  EXPECT_FALSE(Banner().ActiveSelf());
}

// The saved game has files of its own: another program holding the
// preferences' database holds up the other preferences only.
TEST_F(FailingSaveTest, ALockHeldByAnotherProgramOnThePreferencesDoesNotHoldUpTheSavedGame) {
  Launch();
  sqlite3* raw = nullptr;
  ASSERT_EQ(sqlite3_open((profile / "preferences.sqlite").c_str(), &raw), SQLITE_OK);
  std::unique_ptr<sqlite3, decltype(&sqlite3_close)> other(raw, &sqlite3_close);
  ASSERT_EQ(sqlite3_exec(other.get(), "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);

  NameTheBunny("Hazel");
  EXPECT_FALSE(Banner().ActiveSelf());
  EXPECT_EQ(StoredName(), "Hazel");
  platform::Preferences& preferences = app->GetServices().preferences;
  preferences.SetInt("testads", 1);
  try {
    preferences.Flush();
    ADD_FAILURE() << "a preference got past the lock";
  } catch (const platform::PreferencesError& failure) {
    EXPECT_EQ(failure.Reason(), "another program is holding the save file");
  }

  ASSERT_EQ(sqlite3_exec(other.get(), "COMMIT", nullptr, nullptr, nullptr), SQLITE_OK);
  preferences.Flush();
  EXPECT_EQ(preferences.GetInt("testads"), 1);
}

}  // namespace
}  // namespace tidewell
