// The profile's preferences: the saved game's key in alternating files of its
// own, every other key in the SQLite store, and older profiles' copy of the
// key read from the SQLite store and moved over with the next flush.
#include "platform/profile_preferences.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "platform/preferences.h"
#include "platform/sqlite_preferences.h"
#include "support/fault_vfs.h"
#include "support/temp_dir.h"

namespace tidewell::platform {
namespace {

// The one key these tests keep in the saved game's own files; other names, such as "testads", go
// to the database.
constexpr std::string_view KEY = "STATE";

// Tests write through one object and check through another, so what they compare has come from
// disk and not from pending changes.
class ProfilePreferencesTest : public ::testing::Test {
 protected:
  // A new object on the same files, as after a restart. It sees nothing that another object has
  // set but not flushed.
  ProfilePreferences Open() const { return ProfilePreferences(files, KEY); }
  // What an older version left: the key in the preferences' database.
  void StoreAsAnOlderVersion(std::string_view value) const {
    SqlitePreferences older(files.Preferences());
    older.SetString(KEY, value);
    older.Flush();
  }
  // Looks past ProfilePreferences straight into the database; an empty result means the key has no
  // copy there.
  std::optional<std::string> InTheDatabase() const { return SqlitePreferences(files.Preferences()).GetString(KEY); }
  // Replaces the whole content of copy 1 or 2, whichever length it had.
  void Overwrite(int copy, std::string_view bytes) const {
    std::ofstream(files.SavedGame(copy), std::ios::binary | std::ios::trunc) << bytes;
  }

  // Must stay declared before files, which is built from its path: members are initialised in the
  // order of declaration.
  testing::TempDir folder{"tidewell-profile-preferences"};
  ProfileFiles files{folder.Path()};
};

// The first flush of a new profile writes copy 1, which must be readable and writable by its owner
// alone.
TEST_F(ProfilePreferencesTest, TheKeyGoesToItsFilesAndTheRestToTheDatabase) {
  {
    ProfilePreferences preferences = Open();
    preferences.SetString(KEY, R"({"coins":1})");
    preferences.SetInt("testads", 1);
    EXPECT_EQ(preferences.GetString(KEY), R"({"coins":1})");  // pending, visible at once
    preferences.Flush();
  }
  EXPECT_EQ(InTheDatabase(), std::nullopt);
  EXPECT_EQ(SqlitePreferences(files.Preferences()).GetInt("testads"), 1);
  EXPECT_TRUE(std::filesystem::exists(files.SavedGame(1)));
  EXPECT_EQ((std::filesystem::status(files.SavedGame(1)).permissions() & std::filesystem::perms::all),
            std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
  const ProfilePreferences reopened = Open();
  EXPECT_EQ(reopened.GetString(KEY), R"({"coins":1})");
  EXPECT_EQ(reopened.GetInt("testads"), 1);
}

// Destroying the object does not flush, so "second" is gone and the last flushed value is what a
// new object reads.
TEST_F(ProfilePreferencesTest, UnflushedChangesAreLostAsOnACrash) {
  {
    ProfilePreferences preferences = Open();
    preferences.SetString(KEY, "first");
    preferences.Flush();
    preferences.SetString(KEY, "second");
  }
  EXPECT_EQ(Open().GetString(KEY), "first");
}

// The lengths go up and down on purpose. Flushes alternate between two files, so the 70'000 bytes
// go over the earlier 200'000, and bytes left from the longer value must not be read as part of
// the shorter one.
TEST_F(ProfilePreferencesTest, EveryFlushIsReadBackNewestFirstWhateverItsLength) {
  ProfilePreferences preferences = Open();
  for (const std::string& value :
       {std::string("a"), std::string(200'000, 'b'), std::string("ccc"), std::string(70'000, 'd'), std::string(),
        // Filling the first block of the file beside the header, and one byte more.
        std::string(65'472, 'e'), std::string(65'473, 'f')}) {
    preferences.SetString(KEY, value);
    preferences.Flush();
    // Opened anew in each round, while the writing object stays open, so every single flush has to
    // be complete on disk.
    EXPECT_EQ(Open().GetString(KEY), value) << value.size() << " bytes";
  }
}

// The type is stored with the value, so 5 reads as an int and not as text. A deletion has to
// outlast a restart too: the earlier copy holding 5 must not come back once the key is deleted.
TEST_F(ProfilePreferencesTest, TheKeyHoldsIntsAndCanBeDeletedAsAnyOther) {
  ProfilePreferences preferences = Open();
  preferences.SetInt(KEY, 5);
  preferences.Flush();
  EXPECT_EQ(Open().GetInt(KEY), 5);
  EXPECT_EQ(Open().GetString(KEY), std::nullopt);
  preferences.Delete(KEY);
  preferences.Flush();
  EXPECT_FALSE(Open().Has(KEY));
}

// With no saved-game files yet, reading falls back to the database. The next flush writes the new
// value to the files and removes the old record, so that one source remains.
TEST_F(ProfilePreferencesTest, AnOlderVersionsRecordIsReadThenMovedWithTheNextFlush) {
  StoreAsAnOlderVersion(R"({"coins":7})");
  ProfilePreferences preferences = Open();
  EXPECT_EQ(preferences.GetString(KEY), R"({"coins":7})");
  EXPECT_TRUE(preferences.Has(KEY));

  preferences.SetString(KEY, R"({"coins":8})");
  preferences.Flush();
  EXPECT_EQ(InTheDatabase(), std::nullopt) << "the old copy stays behind";
  EXPECT_EQ(Open().GetString(KEY), R"({"coins":8})");
}

// A move first writes the files and then removes the database record. If it stops in between, both
// exist, and the files must win, or the older state would return.
TEST_F(ProfilePreferencesTest, TheFilesWinOverAnOldCopyLeftByAnInterruptedMove) {
  {
    ProfilePreferences preferences = Open();
    preferences.SetString(KEY, "moved");
    preferences.Flush();
  }
  StoreAsAnOlderVersion("old");  // as if the move's second step had not happened
  EXPECT_EQ(Open().GetString(KEY), "moved");
}

// "one" went to copy 1 and "two" to copy 2, so damaging copy 2 leaves "one" as the newest readable
// value.
TEST_F(ProfilePreferencesTest, ADamagedNewestCopyGivesTheOneBeforeIt) {
  {
    ProfilePreferences preferences = Open();
    preferences.SetString(KEY, "one");
    preferences.Flush();
    preferences.SetString(KEY, "two");
    preferences.Flush();
  }
  Overwrite(2, "tidewell 0000000000000002 t 0000000000000003 0000000000000000\n");
  EXPECT_EQ(Open().GetString(KEY), "one");

  // The next flush goes over the damaged copy, never over the good one.
  {
    ProfilePreferences preferences = Open();
    preferences.SetString(KEY, "three");
    preferences.Flush();
  }
  // Damages copy 2 again, which now holds "three". "one" can still be read only if that flush left
  // copy 1 alone.
  Overwrite(2, "garbage");
  EXPECT_EQ(Open().GetString(KEY), "one") << "the flush went over the only good copy";
}

// Two unreadable copies must not look like a profile without a saved game, which would read as an
// empty result; the caller gets an error with a reason instead.
TEST_F(ProfilePreferencesTest, BothCopiesDamagedIsAnErrorThatNamesIt) {
  {
    ProfilePreferences preferences = Open();
    for (const char* value : {"one", "two"}) {
      preferences.SetString(KEY, value);
      preferences.Flush();
    }
  }
  Overwrite(1, "not a saved game");
  Overwrite(2, "nor this");
  // Opening is inside the try as well, so the test holds whether the damage is noticed on opening
  // or on reading.
  try {
    Open().GetString(KEY);
    FAIL() << "a damaged saved game was read as none";
  } catch (const PreferencesError& error) {
    EXPECT_EQ(error.Reason(), "the save file is damaged");
  }
}

// Storing the key at once, from the caller's text: the same outcome as
// setting it and flushing, the other keys' changes and the move included.
TEST_F(ProfilePreferencesTest, SetStringAndFlushStoresAsSetStringThenFlush) {
  // The old record is there to show that this call carries out the move as well, not just a plain
  // Flush.
  StoreAsAnOlderVersion(R"({"coins":7})");
  {
    ProfilePreferences preferences = Open();
    preferences.SetInt("testads", 1);
    // Still pending when the next call stores the same key; the newer value must replace it both
    // for readers and on disk.
    preferences.SetString(KEY, "replaced before it was flushed");
    preferences.SetStringAndFlush(KEY, R"({"coins":8})");
    EXPECT_EQ(preferences.GetString(KEY), R"({"coins":8})");
    // For a key other than the saved game's, the same call stores into the database.
    preferences.SetStringAndFlush("other", "kept in the database");
  }
  EXPECT_EQ(InTheDatabase(), std::nullopt) << "the old copy stays behind";
  const ProfilePreferences reopened = Open();
  EXPECT_EQ(reopened.GetString(KEY), R"({"coins":8})");
  EXPECT_EQ(reopened.GetInt("testads"), 1);
  EXPECT_EQ(SqlitePreferences(files.Preferences()).GetString("other"), "kept in the database");
}

// After a failure the object and the disk differ: the object returns "second" as pending, while a
// new one still reads the complete "first".
TEST_F(ProfilePreferencesTest, AFailedSetStringAndFlushKeepsTheValuePendingAndTheStoredOneWhole) {
  testing::FaultVfs disk;
  ProfilePreferences preferences = Open();
  preferences.SetStringAndFlush(KEY, "first");
  // Breaks one write only, so the plain Flush further down succeeds and stores the pending value
  // without its being set again.
  disk.FailNextWrite();
  EXPECT_THROW(preferences.SetStringAndFlush(KEY, "second"), PreferencesError);
  EXPECT_EQ(preferences.GetString(KEY), "second");
  EXPECT_EQ(Open().GetString(KEY), "first");
  preferences.Flush();
  EXPECT_EQ(Open().GetString(KEY), "second");
}

// The link sits where the first flush writes copy 1. Following it would put the saved game over a
// file elsewhere, so the flush must fail and leave that file's text as it was.
TEST_F(ProfilePreferencesTest, ASymbolicLinkInPlaceOfAFileIsNeverFollowed) {
  const auto elsewhere = folder.Path() / "elsewhere";
  std::ofstream(elsewhere) << "untouched";
  std::filesystem::create_symlink(elsewhere, files.SavedGame(1));
  ProfilePreferences preferences = Open();
  preferences.SetString(KEY, "value");
  // The error belongs to the flush; setting the value just before it touches no file.
  EXPECT_THROW(preferences.Flush(), PreferencesError);
  std::ifstream in(elsewhere);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "untouched");
}

}  // namespace
}  // namespace tidewell::platform
