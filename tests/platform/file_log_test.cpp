/*
 * Runs a FileLog against real files in a temporary folder and reads the bytes back after each
 * step, so the checks see what another process would see. The fixture gives each test a fresh
 * folder, names the log inside it and derives the set-aside file's name from that. The tests go
 * from plain appending through file permissions and rotation at a byte bound to openings that must
 * fail with std::system_error. Entries() is compared beside the file because it holds what that
 * one object wrote, not what the file contains.
 */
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
  // Members initialize in declaration order: dir_ reads temp_ and file_ reads dir_, so this order
  // must stay.
  tidewell::testing::TempDir temp_{"tidewell-log"};
  fs::path dir_ = temp_.Path();
  fs::path file_ = dir_ / "log.txt";

  // Opens the file anew on each call, in binary so that newlines come back as written. A missing
  // file reads as an empty string.
  std::string Contents(const fs::path& file) const {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }
  std::string Contents() const { return Contents(file_); }
  fs::path Previous() const { return file_.string() + ".1"; }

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
  // A mask of 077 would turn even 0666 into 0600 and pass for the wrong reason; with it cleared,
  // the bits seen are those the log itself set.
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

TEST_F(FileLogTest, AFullFileBecomesThePreviousLogAndOnlyOneIsKept) {
  FileLog log(file_, 20);
  log.Write("[Save]\n{\"a\":1}");  // 15 bytes with its newline
  log.Write("[Save]\n{\"a\":2}");  // would pass 20: the first file is set aside
  EXPECT_EQ(Contents(Previous()), "[Save]\n{\"a\":1}\n");
  EXPECT_EQ(Contents(), "[Save]\n{\"a\":2}\n");
  log.Write("x");
  EXPECT_EQ(Contents(), "[Save]\n{\"a\":2}\nx\n");
  // 15 + 2 = 17 bytes still fit, but 17 + 49 do not, so the file is set aside and the long line
  // starts a new one, over the bound by itself. The next 2 bytes set that one aside in turn,
  // replacing the earlier previous log.
  log.Write("a line far longer than the bound of twenty bytes");  // whole, in a file of its own
  log.Write("y");
  EXPECT_EQ(Contents(Previous()), "a line far longer than the bound of twenty bytes\n");
  EXPECT_EQ(Contents(), "y\n");
  EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 2);
  struct stat info {};
  ASSERT_EQ(::stat(file_.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0600u);
  EXPECT_EQ(log.WriteFailures(), 0);
}

TEST_F(FileLogTest, TwoWritersOfOneFileRotateItOnce) {
  FileLog app(file_, 30);
  FileLog agent(file_, 30);
  app.Write("app 1 ........");    // 15 bytes
  agent.Write("agent 1 ......");  // 30: still fits
  agent.Write("agent 2 ......");  // the agent rotates
  // The new file holds 15 bytes and this entry brings it to exactly 30. A second rotation here
  // would replace the previous log and lose its two entries.
  app.Write("app 2 ........");    // the app follows to the new file instead of rotating again
  EXPECT_EQ(Contents(Previous()), "app 1 ........\nagent 1 ......\n");
  EXPECT_EQ(Contents(), "agent 2 ......\napp 2 ........\n");
}

TEST_F(FileLogTest, ASymbolicLinkInPlaceOfTheLogIsNeverFollowed) {
  const fs::path target = dir_ / "someone-elses-file";
  { std::ofstream(target) << "theirs\n"; }
  fs::permissions(target, fs::perms::owner_read | fs::perms::owner_write | fs::perms::others_read);
  fs::create_symlink(target, file_);
  EXPECT_THROW(FileLog log(file_), std::system_error);
  EXPECT_EQ(Contents(target), "theirs\n");
  // The mode is checked as well as the text, because making the log private through the link would
  // change the target's permissions.
  EXPECT_EQ(fs::status(target).permissions(), fs::perms::owner_read | fs::perms::owner_write | fs::perms::others_read);
}

TEST_F(FileLogTest, OpenFailureNamesThePath) {
  const fs::path bad = dir_ / "no-such-folder" / "log.txt";
  // A try block and not EXPECT_THROW, since the message is examined too.
  try {
    FileLog log(bad);
    FAIL() << "no error";
  } catch (const std::system_error& error) {
    EXPECT_THAT(error.what(), ::testing::HasSubstr(bad.string()));
  }
}

}  // namespace
}  // namespace tidewell::platform
