/*
 * Checks a small file that is written for its owner alone through a ".new" temporary beside it,
 * then read and removed in one call.
 */
#include "platform/private_file.h"

#include <sys/stat.h>

#include <filesystem>

#include <gtest/gtest.h>

#include "support/temp_dir.h"

namespace tidewell::platform {
namespace {

// Keeps the permission bits and drops the file type. If stat fails, the test is marked failed and
// the zeroed struct gives 0.
mode_t ModeOf(const std::filesystem::path& path) {
  struct stat info {};
  EXPECT_EQ(::stat(path.c_str(), &info), 0);
  return info.st_mode & 0777;
}

TEST(PrivateFileTest, IsWrittenPrivatelyAndTakenOnce) {
  const testing::TempDir dir;
  const auto file = dir.Path() / "handed-over-link";
  ASSERT_TRUE(WritePrivateFile(file, "tidewell://account/reset?token=first"));
  ASSERT_TRUE(WritePrivateFile(file, "tidewell://account/reset?token=second"));  // the later one replaces it
  EXPECT_EQ(ModeOf(file), 0600u);
  EXPECT_FALSE(std::filesystem::exists(file.string() + ".new"));
  EXPECT_EQ(TakePrivateFile(file), "tidewell://account/reset?token=second");
  EXPECT_FALSE(std::filesystem::exists(file));
  EXPECT_EQ(TakePrivateFile(file), std::nullopt);
}

// Failure comes back as false, not as an exception, and the missing folder is not created.
TEST(PrivateFileTest, AFolderThatCannotBeWrittenIsReported) {
  const testing::TempDir dir;
  EXPECT_FALSE(WritePrivateFile(dir.Path() / "missing-folder" / "file", "text"));
}

// The link's target does not exist, so a write that followed the link would create it; its absence
// proves otherwise.
TEST(PrivateFileTest, ASymbolicLinkInPlaceOfTheTemporaryIsNotFollowed) {
  const testing::TempDir dir;
  const auto target = dir.Path() / "elsewhere";
  const auto file = dir.Path() / "session";
  std::filesystem::create_symlink(target, file.string() + ".new");
  EXPECT_FALSE(WritePrivateFile(file, "secret"));
  EXPECT_FALSE(std::filesystem::exists(target));
}

}  // namespace
}  // namespace tidewell::platform
