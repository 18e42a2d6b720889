/*
 * Checks that a profile has one holder at a time, both within a process and between processes, and
 * that a refused caller learns the holder's process id. The lock must survive a move, end with its
 * holder even when that is killed, and stop a second app before it touches the profile's files.
 */
#include "app/profile_lock.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <optional>

#include "support/app_fixture.h"
#include "support/temp_dir.h"

namespace tidewell {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;

TEST(ProfileLockTest, OneHolderAtATimeAndTheSecondLearnsWho) {
  testing::TempDir profile{"tidewell-lock"};
  // Held in an optional so that the test can destroy it before the end of the scope.
  std::optional<ProfileLock> first(std::in_place, profile.Path());
  try {
    ProfileLock second(profile.Path());
    FAIL() << "a second lock was granted";
  } catch (const ProfileInUse& inUse) {
    EXPECT_EQ(inUse.holder, ::getpid());
    EXPECT_THAT(inUse.what(), HasSubstr(profile.Path().string()));
  }
  // Ownership passes to `moved`, so destroying `first` must not release the profile.
  ProfileLock moved(std::move(*first));
  first.reset();  // the moved-from lock lets nothing go
  EXPECT_THROW(ProfileLock again(profile.Path()), ProfileInUse);
}

TEST(ProfileLockTest, AKilledHolderFreesTheProfile) {
  testing::TempDir profile{"tidewell-lock"};
  int ready[2];
  // The child writes a byte once it has the lock. Without that signal the parent could try first
  // and be granted it.
  ASSERT_EQ(::pipe(ready), 0);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    ProfileLock lock(profile.Path());
    const char done = 1;
    if (::write(ready[1], &done, 1) != 1) ::_exit(3);
    ::pause();
    ::_exit(0);
  }
  char done = 0;
  ASSERT_EQ(::read(ready[0], &done, 1), 1);
  try {
    ProfileLock second(profile.Path());
    ADD_FAILURE() << "a second lock was granted";
  } catch (const ProfileInUse& inUse) {
    EXPECT_EQ(inUse.holder, child);  // the one a second launch asks to show its window
  }
  ::kill(child, SIGKILL);
  ::waitpid(child, nullptr, 0);
  ::close(ready[0]);
  ::close(ready[1]);
  // The child has been reaped by now, so its lock is certainly gone although no destructor ran.
  EXPECT_NO_THROW(ProfileLock after(profile.Path()));
}

class TwoLaunchesTest : public testing::AppFixture {};

TEST_F(TwoLaunchesTest, ASecondAppOnTheProfileIsRefusedBeforeItOpensAnything) {
  Launch();
  // Taken before the second launch, so a single line that it logged would show as a larger file.
  const auto logSize = fs::file_size(profile / "log.txt");
  const auto stored = app->GetServices().preferences.GetString("STATE");
  EXPECT_THROW(App(FrontEnd{clock, device, audio}, RunOptions{profile, TIDEWELL_SOURCE_DIR "/assets", "en-US", 1}),
               ProfileInUse);
  EXPECT_EQ(fs::file_size(profile / "log.txt"), logSize);
  // The first app must still run and keep its state after the refusal.
  Frame();
  EXPECT_EQ(app->GetServices().preferences.GetString("STATE"), stored);

  app.reset();  // a closed app lets the next run have the profile
  Launch();
  EXPECT_TRUE(app->StartupFinished());
}

}  // namespace
}  // namespace tidewell
