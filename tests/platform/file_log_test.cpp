#include "platform/file_log.h"
#include "support/temp_dir.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

namespace tidewell::platform {
namespace {

namespace fs = std::filesystem;

class FileLogTest : public ::testing::Test {
 protected:
  tidewell::testing::TempDir temp_{"tidewell-log"};
  fs::path dir_ = temp_.Path();
  fs::path file_ = dir_ / "log.txt";

  std::string Contents() const {
    std::ifstream in(file_, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }

};

TEST_F(FileLogTest, AppendsEachEntryWithANewlineAtOnce) {
  FileLog log(file_);
  log.Write("first");
  EXPECT_EQ(Contents(), "first\n");  // on the file before the next entry, without closing
  log.Write("[Save]\n{\"coins\":1}");
  EXPECT_EQ(Contents(), "first\n[Save]\n{\"coins\":1}\n");
  log.Write("");
  EXPECT_EQ(Contents(), "first\n[Save]\n{\"coins\":1}\n\n");
  EXPECT_THAT(log.Entries(), ::testing::ElementsAre("first", "[Save]\n{\"coins\":1}", ""));
  EXPECT_EQ(log.WriteFailures(), 0);
}

TEST_F(FileLogTest, AppendsToAnExistingFileButRemembersOnlyItsOwnEntries) {
  { FileLog(file_).Write("old run"); }
  FileLog log(file_);
  log.Write("new run");
  EXPECT_EQ(Contents(), "old run\nnew run\n");
  EXPECT_THAT(log.Entries(), ::testing::ElementsAre("new run"));
}

TEST_F(FileLogTest, FileIsPrivate) {
  const mode_t oldMask = ::umask(0);
  { FileLog log(file_); }
  struct stat info {};
  ASSERT_EQ(::stat(file_.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0600u);
  ::umask(oldMask);
}

TEST_F(FileLogTest, AnOlderWiderFileIsMadePrivate) {
  { std::ofstream(file_) << "x\n"; }
  fs::permissions(file_, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read | fs::perms::others_read);
  { FileLog log(file_); }
  struct stat info {};
  ASSERT_EQ(::stat(file_.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0600u);
}

TEST_F(FileLogTest, OpenFailureNamesThePath) {
  const fs::path bad = dir_ / "no-such-folder" / "log.txt";
  try {
    FileLog log(bad);
    FAIL() << "no error";
  } catch (const std::system_error& error) {
    EXPECT_THAT(error.what(), ::testing::HasSubstr(bad.string()));
  }
}

}  // namespace
}  // namespace tidewell::platform
