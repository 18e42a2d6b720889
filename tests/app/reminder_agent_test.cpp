#include "app/reminder_agent.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <unistd.h>

#include <filesystem>

#include "platform/clock.h"
#include "platform/stored_notifications.h"
#include "support/dates.h"
#include "support/memory_log.h"
#include "support/recording_notifications.h"
#include "support/scoped_time_zone.h"
#include "support/temp_dir.h"

namespace tidewell {
namespace {

using tidewell::testing::At;
namespace fs = std::filesystem;
using platform::DateTime;
using std::chrono::seconds;

class ReminderAgentTest : public ::testing::Test {
 protected:
  ReminderAgentTest() {
    store_ = std::make_unique<platform::StoredNotifications>(dir_ / "preferences.sqlite", clock_, nullptr);
    store_->RegisterChannel({"c", "c", "c", 3});
  }

  std::optional<std::chrono::system_clock::time_point> Deliver(DateTime now) {
    return DeliverDueReminders(*store_, clock_, desktop_, log_, clock_.ToSystemTime(now));
  }

  testing::ScopedTimeZone zone_{"UTC"};
  platform::ManualClock clock_{At(2026, 12, 26, 9, 30)};
  platform::RecordingDesktopNotifier desktop_;
  platform::MemoryLog log_;
  testing::TempDir folder_{"tidewell-agent"};
  const fs::path dir_ = folder_.Path();
  std::unique_ptr<platform::StoredNotifications> store_;
};

TEST_F(ReminderAgentTest, ShowsWhatIsDueAndSaysWhenToLookAgain) {
  store_->Schedule("c", "Tidewell Reminder!", "Yoga - Stretch", At(2026, 12, 26, 9, 0));
  const auto later = store_->Schedule("c", "Tidewell Reminder!", "Run", At(2026, 12, 26, 18, 0));

  EXPECT_EQ(Deliver(At(2026, 12, 26, 9, 30)), clock_.ToSystemTime(At(2026, 12, 26, 18, 0)));
  ASSERT_EQ(desktop_.ShownNotices().size(), 1u);
  EXPECT_EQ(desktop_.ShownNotices()[0].title, "Tidewell Reminder!");
  EXPECT_EQ(desktop_.ShownNotices()[0].text, "Yoga - Stretch");
  ASSERT_EQ(store_->Scheduled().size(), 1u);
  EXPECT_EQ(store_->Scheduled()[0].id, later);

  Deliver(At(2026, 12, 26, 12, 0));  // nothing new is due: nothing shown twice
  EXPECT_EQ(desktop_.ShownNotices().size(), 1u);
  EXPECT_EQ(Deliver(At(2026, 12, 26, 18, 0)), std::nullopt);  // the last one: the agent may end
  EXPECT_EQ(desktop_.ShownNotices().size(), 2u);
}

TEST_F(ReminderAgentTest, KeepsAReminderTheDesktopCouldNotShow) {
  store_->Schedule("c", "t", "x", At(2026, 12, 26, 9, 0));
  desktop_.SetReachable(false);
  const auto now = At(2026, 12, 26, 9, 30);
  EXPECT_EQ(Deliver(now), clock_.ToSystemTime(now) + seconds(60));
  EXPECT_EQ(store_->Scheduled().size(), 1u);
  EXPECT_TRUE(log_.Contains("not shown, trying again"));

  desktop_.SetReachable(true);
  EXPECT_EQ(Deliver(now.AddSeconds(60)), std::nullopt);
  EXPECT_EQ(desktop_.ShownNotices().size(), 1u);
}

TEST_F(ReminderAgentTest, DropsRemindersMoreThanADayOverdue) {
  store_->Schedule("c", "old", "x", At(2026, 12, 20, 9, 0));
  EXPECT_EQ(Deliver(At(2026, 12, 26, 9, 30)), std::nullopt);
  EXPECT_TRUE(desktop_.ShownNotices().empty());
  EXPECT_TRUE(store_->Scheduled().empty());
  EXPECT_TRUE(log_.Contains("dropped reminder"));
}

TEST_F(ReminderAgentTest, EndsAtOnceWhenAnotherAgentServesTheProfile) {
  store_->Schedule("c", "t", "x", At(2026, 12, 26, 9, 0));
  const int fd = ::open((dir_ / "reminder-agent.lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  ASSERT_GE(fd, 0);
  ASSERT_EQ(::flock(fd, LOCK_EX), 0);
  EXPECT_EQ(RunReminderAgent(dir_), 0);
  ::close(fd);
  EXPECT_EQ(store_->Scheduled().size(), 1u);  // untouched
}

TEST_F(ReminderAgentTest, EndsWhenNothingIsScheduledOrThereIsNoProfile) {
  EXPECT_EQ(RunReminderAgent(dir_), 0);
  EXPECT_EQ(RunReminderAgent(dir_ / "missing"), 1);
}

}  // namespace
}  // namespace tidewell
