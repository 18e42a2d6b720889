/*
 * Checks the stored schedule of notices, the choice of those that are due, and the text handed to
 * the desktop. A notice goes from Schedule to TakeForShowing, and from there either to MarkShown
 * with the desktop's id or back to the schedule through Release. ClearShown closes the shown ones
 * and forgets them. Scheduled lists just the notices still waiting, which is how the tests see
 * most of these moves.
 */
#include "platform/stored_notifications.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>

#include "platform/clock.h"
#include "support/dates.h"
#include "support/recording_notifications.h"
#include "support/scoped_time_zone.h"
#include "support/temp_dir.h"

namespace tidewell::platform {
namespace {

using tidewell::testing::At;
using tidewell::testing::ScopedTimeZone;

const NotificationChannel CHANNEL{"reminders", "Reminders", "Habit reminders", 3};

class StoredNotificationsTest : public ::testing::Test {
 protected:
  // Every opened store registers the channel, since Schedule throws for one it does not know;
  // after a reopen on the same file this repeats a registration. The store gets the address of
  // desktop_, a fixture member that outlives it.
  std::unique_ptr<StoredNotifications> Open() {
    auto store = std::make_unique<StoredNotifications>(dir_.Path() / "preferences.sqlite", clock_, &desktop_);
    store->RegisterChannel(CHANNEL);
    return store;
  }

  ScopedTimeZone zone_{"Europe/Berlin"};
  ManualClock clock_{At(2026, 12, 26, 9, 30)};
  RecordingDesktopNotifier desktop_;
  tidewell::testing::TempDir dir_{"tidewell-notifications"};
};

TEST_F(StoredNotificationsTest, IdsAreNeverHandedOutTwiceAcrossRuns) {
  NotificationId last = 0;
  {
    auto store = Open();
    const NotificationId first = store->Schedule("reminders", "a", "x", At(2026, 12, 27, 8));
    last = store->Schedule("reminders", "b", "y", At(2026, 12, 27, 9));
    EXPECT_GT(last, first);
    store->Cancel(last);  // the highest id gone must not come back
  }
  auto store = Open();
  // Numbering on from the highest row left in the file would hand out the cancelled id again.
  EXPECT_GT(store->Schedule("reminders", "c", "z", At(2026, 12, 28, 8)), last);
}

TEST_F(StoredNotificationsTest, KeepsTheScheduleInFireTimeOrderAndCancelsById) {
  auto store = Open();
  // The later notice is scheduled first, so the order checked below cannot come from insertion.
  const NotificationId late = store->Schedule("reminders", "late", "2", At(2026, 12, 28, 8));
  const NotificationId early = store->Schedule("reminders", "early", "1", At(2026, 12, 27, 8));
  const auto scheduled = store->Scheduled();
  ASSERT_EQ(scheduled.size(), 2u);
  EXPECT_EQ(scheduled[0], (ScheduledNotice{early, "reminders", "early", "1", At(2026, 12, 27, 8)}));
  EXPECT_EQ(scheduled[1].id, late);

  store->Cancel(9999);  // unknown: nothing happens
  store->Cancel(early);
  ASSERT_EQ(store->Scheduled().size(), 1u);
  EXPECT_EQ(store->Scheduled()[0].id, late);
}

TEST_F(StoredNotificationsTest, RefusesAnUnknownChannel) {
  auto store = Open();
  EXPECT_THROW(store->Schedule("elsewhere", "t", "x", At(2026, 12, 27, 8)), NotificationError);
  // The refusal leaves no row behind.
  EXPECT_TRUE(store->Scheduled().empty());
}

TEST_F(StoredNotificationsTest, ATimeTheClockSkipsMovesToTheNextValidOne) {
  auto store = Open();
  // Berlin skips 02:00-03:00 on 28 March 2027 and repeats 02:00-03:00 on 31 October 2027.
  store->Schedule("reminders", "skipped", "", At(2027, 3, 28, 2, 30));
  store->Schedule("reminders", "repeated", "", At(2027, 10, 31, 2, 30));
  const auto scheduled = store->Scheduled();
  ASSERT_EQ(scheduled.size(), 2u);
  // The time moves on by the length of the gap, so 02:30 becomes 03:30 and not 03:00. The repeated
  // 02:30 does exist and stays as it is.
  EXPECT_EQ(scheduled[0].fireTime, At(2027, 3, 28, 3, 30));
  EXPECT_EQ(scheduled[1].fireTime, At(2027, 10, 31, 2, 30));
}

TEST_F(StoredNotificationsTest, ShownNoticesAreClosedOnTheDesktopAndForgotten) {
  auto store = Open();
  const NotificationId id = store->Schedule("reminders", "t", "x", At(2026, 12, 26, 9));
  ASSERT_TRUE(store->TakeForShowing(id));
  EXPECT_FALSE(store->TakeForShowing(id));  // a second agent gets nothing
  // 41 is the desktop's own id for the notice, separate from the store's, and it is the one
  // ClearShown closes.
  store->MarkShown(id, 41);
  store->Cancel(id);  // shown: no longer cancellable, stays until cleared
  EXPECT_TRUE(store->Scheduled().empty());

  store->ClearShown();
  EXPECT_EQ(desktop_.Closed(), std::vector<ShownId>{41});
  store->ClearShown();
  // The first call forgot the notice, so the second closes nothing more.
  EXPECT_EQ(desktop_.Closed().size(), 1u);
}

TEST_F(StoredNotificationsTest, ClearingShownNoticesWorksWithoutADesktop) {
  auto store = Open();
  const NotificationId id = store->Schedule("reminders", "t", "x", At(2026, 12, 26, 9));
  store->TakeForShowing(id);
  store->MarkShown(id, 7);
  desktop_.SetReachable(false);
  // The desktop cannot be reached, yet the notice is forgotten all the same. That is why the next
  // call, with the desktop back, has nothing to close.
  EXPECT_NO_THROW(store->ClearShown());
  desktop_.SetReachable(true);
  store->ClearShown();
  EXPECT_TRUE(desktop_.Closed().empty());
}

TEST_F(StoredNotificationsTest, ANoticeThatCouldNotBeShownIsScheduledAgain) {
  auto store = Open();
  const NotificationId one = store->Schedule("reminders", "1", "", At(2026, 12, 26, 9));
  const NotificationId two = store->Schedule("reminders", "2", "", At(2026, 12, 26, 9));
  ASSERT_TRUE(store->TakeForShowing(one));
  ASSERT_TRUE(store->TakeForShowing(two));
  EXPECT_TRUE(store->Scheduled().empty());  // marked shown before showing
  store->MarkShown(two, 5);
  // MarkShown is what separates the two: the first notice never got a desktop id and goes back to
  // the schedule, the second did and stays shown.
  store->Release(one);
  store->Release(two);  // on display: stays shown
  ASSERT_EQ(store->Scheduled().size(), 1u);
  EXPECT_EQ(store->Scheduled()[0].id, one);
  // Drop removes a waiting notice and tells whether it did. The repeat finds nothing, and a notice
  // on display is not dropped.
  EXPECT_TRUE(store->Drop(one));
  EXPECT_FALSE(store->Drop(one));
  EXPECT_FALSE(store->Drop(two));
  EXPECT_TRUE(store->Scheduled().empty());
}

// An older agent left rows 'claimed' when it was killed between claiming and showing.
TEST_F(StoredNotificationsTest, OldClaimsAreNeverShownAgainAndCancelRemovesThem) {
  auto store = Open();
  const NotificationId kept = store->Schedule("reminders", "kept", "", At(2026, 12, 26, 9));
  const NotificationId cancelled = store->Schedule("reminders", "cancelled", "", At(2026, 12, 26, 9));
  sqlite3* raw = nullptr;
  ASSERT_EQ(sqlite3_open((dir_.Path() / "preferences.sqlite").c_str(), &raw), SQLITE_OK);
  // Sets the old state on both rows through a connection of its own, behind the store's back.
  EXPECT_EQ(sqlite3_exec(raw, "UPDATE notifications SET state = 'claimed'", nullptr, nullptr, nullptr), SQLITE_OK);
  sqlite3_close(raw);

  // Called before the claims are settled, so Cancel meets a row that still says 'claimed'.
  store->Cancel(cancelled);
  store->SettleOldClaims();
  EXPECT_TRUE(store->Scheduled().empty());
  EXPECT_FALSE(store->TakeForShowing(kept));
  store->ClearShown();  // the app's resume forgets it, with nothing to close on the desktop
  EXPECT_TRUE(desktop_.Closed().empty());
}

TEST(SelectDueTest, SplitsDueStaleAndLater) {
  ScopedTimeZone zone("UTC");
  ManualClock clock(At(2026, 12, 26, 9, 30));
  const auto now = clock.ToSystemTime(At(2026, 12, 26, 9, 30));
  // The limit is one day, inclusive: exactly 24 hours late is still due, one minute more is stale.
  // A fire time equal to now is due as well.
  const std::vector<ScheduledNotice> scheduled = {
      {1, "c", "just due", "", At(2026, 12, 26, 9, 30)},
      {2, "c", "an hour late", "", At(2026, 12, 26, 8, 30)},
      {3, "c", "a day late", "", At(2026, 12, 25, 9, 30)},
      {4, "c", "over a day late", "", At(2026, 12, 25, 9, 29)},
      {5, "c", "tomorrow", "", At(2026, 12, 27, 9, 30)},
      {6, "c", "in a second", "", At(2026, 12, 26, 9, 30, 1)},
  };
  const DueNotices selected = SelectDue(scheduled, clock, now);
  std::vector<NotificationId> due, stale;
  for (const auto& notice : selected.due) due.push_back(notice.id);
  for (const auto& notice : selected.stale) stale.push_back(notice.id);
  EXPECT_EQ(due, (std::vector<NotificationId>{1, 2, 3}));
  EXPECT_EQ(stale, std::vector<NotificationId>{4});
  // The earliest notice still to come, number 6, although number 5 stands before it in the list.
  EXPECT_EQ(selected.next, now + std::chrono::seconds(1));

  // The one notice given is due already, so there is no next time to wait for.
  EXPECT_FALSE(SelectDue({scheduled[0]}, clock, now).next);
}

TEST(DesktopNoticeTest, EscapesTheBodyAndKeepsTheSummaryPlain) {
  const DesktopNotice notice = BuildDesktopNotice("Tidewell Reminder!", "<b>Yoga</b> & \"stretch\" - 5 > 3");
  EXPECT_EQ(notice.summary, "Tidewell Reminder!");
  // Only &, < and > are replaced. The ampersand that starts "&lt;" must not be escaped a second
  // time, or the reader would see the entity itself.
  EXPECT_EQ(notice.body, "&lt;b&gt;Yoga&lt;/b&gt; &amp; \"stretch\" - 5 &gt; 3");
  EXPECT_EQ(notice.appName, "Tidewell");
  EXPECT_EQ(notice.urgency, 1);
  EXPECT_EQ(notice.expireTimeout, -1);
}

TEST(DesktopNoticeTest, MakesTextsPlainValidUtf8) {
  struct Case {
    std::string in, out;
  };
  // A sequence cut short becomes one replacement character for its two bytes, but the overlong
  // pair gives one for each byte. Line breaks and tabs turn into spaces, while other control
  // characters vanish. Some literals are split after an escape because a letter such as the d
  // would be read as a further hex digit.
  const Case cases[] = {
      {"Lauf 🏃 früh", "Lauf 🏃 früh"},
      {std::string("a\0b", 3), "ab"},
      {"bad \xff byte", "bad \xEF\xBF\xBD byte"},
      {"cut \xE2\x82", "cut \xEF\xBF\xBD"},
      {"overlong \xC0\xAF", "overlong \xEF\xBF\xBD\xEF\xBF\xBD"},
      {"two\nlines\tand\rtab", "two lines and tab"},
      {"bell\a esc\x1b[31m del\x7f", "bell esc[31m del"},
      {"c1 \xC2\x85\xC2\x9B end", "c1  end"},
      {"evil \xE2\x80\xAEgpj.exe", "evil gpj.exe"},                    // right-to-left override
      {"\xE2\x80\xAA\xE2\x80\xAB\xE2\x80\xAC\xE2\x80\xAD x", " x"},  // embeddings, pop, left-to-right override
      {"\xE2\x81\xA6" "iso\xE2\x81\xA7" "late\xE2\x81\xA8" "d\xE2\x81\xA9", "isolated"},
      {"marks \xE2\x80\x8F stay", "marks \xE2\x80\x8F stay"},  // a right-to-left mark overrides nothing
      {"\xD9\x8A\xD9\x88\xD8\xBA\xD8\xA7", "\xD9\x8A\xD9\x88\xD8\xBA\xD8\xA7"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(PlainText(c.in), c.out) << c.in;
    const DesktopNotice notice = BuildDesktopNotice(c.in, c.in);
    EXPECT_EQ(notice.summary, c.out) << c.in;
    // The body is cleaned first and then escaped; the summary is only cleaned.
    EXPECT_EQ(notice.body, EscapeMarkup(c.out)) << c.in;
  }
}

}  // namespace
}  // namespace tidewell::platform
