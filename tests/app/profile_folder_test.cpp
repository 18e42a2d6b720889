/*
 * Checks which profile names are accepted and which profile folders may be used, on real folders
 * with real permission bits. Preparing a folder creates it or tightens its mode, while checking an
 * existing profile refuses whatever is not there. Each test starts with a path inside its own
 * temporary folder at which nothing exists yet.
 */
#include "app/profile_folder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "support/temp_dir.h"

namespace tidewell {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;

TEST(ProfileName, OnlyPlainNamesAreProfiles) {
  struct Case {
    std::string name;
    bool plain;
  };
  // The strings of 64 and 65 letters mark the length limit. The name with a NUL inside is given
  // its length of 3, since otherwise it would end at "a" and be a plain name.
  const Case cases[] = {
      {"default", true},  {"work-2", true},   {"Anna_B.old", true}, {std::string(64, 'a'), true},
      {"", false},        {".", false},       {"..", false},        {".hidden", false},
      {"a/b", false},     {"../x", false},    {"a b", false},       {std::string("a\0b", 3), false},
      {"tab\there", false}, {"caf\xc3\xa9", false}, {std::string(65, 'a'), false},
  };
  for (const Case& c : cases) EXPECT_EQ(IsPlainProfileName(c.name), c.plain) << '"' << c.name << '"';
}

// The mask keeps the set-id and sticky bits besides the permissions, so 01777 and 0777 stay
// distinct when compared.
mode_t ModeOf(const fs::path& path) {
  struct stat info {};
  EXPECT_EQ(::stat(path.c_str(), &info), 0);
  return info.st_mode & 07777;
}

class ProfileFolderTest : public ::testing::Test {
 protected:
  testing::TempDir temp_{"tidewell-profiles"};
  // Built from temp_, which must therefore be declared first. Only the path is made here, not the
  // folder.
  fs::path folder_ = temp_.Path() / "default";
};

TEST_F(ProfileFolderTest, AMissingFolderIsMadePrivate) {
  // With an empty mask the 0700 can only come from the function itself and not from the umask of
  // whoever runs the tests.
  const mode_t oldMask = ::umask(0);
  PrepareProfileFolder(folder_);
  ::umask(oldMask);
  EXPECT_EQ(ModeOf(folder_), 0700u);
}

TEST_F(ProfileFolderTest, OneOfOursThatOthersMayReadIsTightened) {
  // create_directory is subject to the umask, so the mode under test is set explicitly afterwards.
  fs::create_directory(folder_);
  ::chmod(folder_.c_str(), 0755);
  PrepareProfileFolder(folder_);
  EXPECT_EQ(ModeOf(folder_), 0700u);
}

TEST_F(ProfileFolderTest, UnsafeFoldersAreRefusedAndLeftAsTheyWere) {
  struct Case {
    const char* what;
    mode_t mode;
    bool foreign;  // belongs to another user
    const char* why;
  };
  // The sticky bit stops others from deleting files but not from adding them, so 01777 is refused
  // like 0777. For foreign folders the owner is what counts, even at 0700.
  const Case cases[] = {
      {"writable by all", 0777, false, "may be written to by other users"},
      {"writable by all, sticky", 01777, false, "may be written to by other users"},
      {"another user's", 0700, true, "belongs to another user"},
      {"another user's, open to all", 0755, true, "belongs to another user"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::create_directory(folder_);
    ASSERT_EQ(::chmod(folder_.c_str(), c.mode), 0);
    // The owner is injected: the folder is ours (whoever runs the tests) unless
    // it is to be someone else's, and then we pose as another user.
    const uid_t us = ::geteuid();
    const uid_t asker = c.foreign ? us + 4242 : us;
    try {
      PrepareProfileFolder(folder_, asker);
      // Non-fatal, so the remaining checks and the removal at the end of the round still run.
      ADD_FAILURE() << "not refused";
    } catch (const ProfileFolderError& error) {
      EXPECT_THAT(error.what(), HasSubstr(folder_.string()));
      EXPECT_THAT(error.what(), HasSubstr(c.why));
    }
    // The check for an existing profile has to apply the same rules, or a folder refused for
    // creation could still be opened.
    EXPECT_THROW(CheckExistingProfile(folder_, asker), ProfileFolderError);
    // A refused folder must not be tightened on the way: 0777 is still 0777.
    EXPECT_EQ(ModeOf(folder_), c.mode);
    // The next round creates the folder again, with its own mode.
    fs::remove(folder_);
  }
}

TEST_F(ProfileFolderTest, AFolderOwnedBySomeoneElseIsRefused) {
  // Only root may give a folder away; as anyone else the owner check above stands for this.
  if (::geteuid() != 0) GTEST_SKIP() << "giving a folder to another user needs root";
  fs::create_directory(folder_);
  ::chmod(folder_.c_str(), 0700);
  ASSERT_EQ(::chown(folder_.c_str(), 4242, 4242), 0);
  EXPECT_THROW(PrepareProfileFolder(folder_), ProfileFolderError);
}

TEST_F(ProfileFolderTest, AFileInPlaceOfTheFolderIsRefused) {
  { std::ofstream(folder_) << "x"; }
  EXPECT_THROW(PrepareProfileFolder(folder_), ProfileFolderError);
  // The refusal must leave the user's file in place and not replace it with a folder.
  EXPECT_TRUE(fs::is_regular_file(folder_));
}

TEST_F(ProfileFolderTest, AnExistingProfileMustHoldItsDatabase) {
  EXPECT_THROW(CheckExistingProfile(folder_), ProfileFolderError);  // missing
  // Unlike preparing, checking must not create the folder it misses.
  EXPECT_FALSE(fs::exists(folder_));
  fs::create_directory(folder_);
  ::chmod(folder_.c_str(), 0700);
  EXPECT_THROW(CheckExistingProfile(folder_), ProfileFolderError);  // a folder, but no profile
  fs::create_directory(folder_ / "preferences.sqlite");
  EXPECT_THROW(CheckExistingProfile(folder_), ProfileFolderError);  // a folder in place of the database
  fs::remove(folder_ / "preferences.sqlite");
  { std::ofstream(folder_ / "preferences.sqlite") << ""; }
  // An empty file is enough, so the database's contents play no part in this check.
  EXPECT_NO_THROW(CheckExistingProfile(folder_));
}

}  // namespace
}  // namespace tidewell
