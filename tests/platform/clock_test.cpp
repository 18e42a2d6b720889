/*
 * Checks both clocks against known instants: reading the current local time, turning a local
 * DateTime into a system time by the zone's rules, and a clock that is set by hand. Tests that
 * depend on the zone put a ScopedTimeZone in place before the clock is made, so the results do not
 * hang on the machine's own setting. The conversion tests use ManualClock because its current time
 * plays no part in them: only the argument and the zone do.
 */
#include "platform/clock.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

#include "support/dates.h"
#include "support/scoped_time_zone.h"

namespace tidewell::platform {
namespace {

using tidewell::testing::At;
using std::chrono::system_clock;

using tidewell::testing::ScopedTimeZone;

std::int64_t UnixSeconds(system_clock::time_point t) {
  return std::chrono::duration_cast<std::chrono::seconds>(t.time_since_epoch()).count();
}

// The reading is converted back and must fall between two readings of the system clock. One
// microsecond of slack is left because a DateTime tick is 100 ns, so finer digits can be lost on
// the way.
TEST(ClockTest, SystemClockNowIsTheLocalWallClock) {
  const ScopedTimeZone zone("Europe/Berlin");
  const SystemClock clock;
  const auto before = system_clock::now();
  const DateTime now = clock.Now();
  const auto after = system_clock::now();
  const auto back = clock.ToSystemTime(now);
  EXPECT_GE(back, before - std::chrono::microseconds(1));
  EXPECT_LE(back, after + std::chrono::microseconds(1));
  EXPECT_GE(now.Year(), 2024);
}

// A single reading could fall exactly on a whole second, so up to twenty are tried and the first
// with a remainder ends the loop.
TEST(ClockTest, SystemClockNowHasSubSecondTicks) {
  const SystemClock clock;
  bool sawSubSecond = false;
  for (int i = 0; i < 20 && !sawSubSecond; ++i) {
    sawSubSecond = clock.Now().TimeOfDayTicks() % DateTime::TICKS_PER_SECOND != 0;
  }
  EXPECT_TRUE(sawSubSecond);
}

TEST(ClockTest, ToSystemTimeUsesTheZonesOffset) {
  const ScopedTimeZone zone("Europe/Berlin");
  const ManualClock clock(At(2026, 1, 1));
  // Winter: UTC+1; summer: UTC+2.
  EXPECT_EQ(UnixSeconds(clock.ToSystemTime(At(2026, 12, 26, 9, 30))), 1'798'277'400 - 3600);
  // The first number is the wall time read as if it were UTC; the offset is then taken off. Noon
  // in Berlin in July is 10:00 UTC.
  EXPECT_EQ(UnixSeconds(clock.ToSystemTime(At(2026, 7, 1, 12, 0))), 1'782'907'200 - 7200);
}

TEST(ClockTest, ToSystemTimeMovesASkippedLocalTimeForward) {
  const ScopedTimeZone zone("America/New_York");
  const ManualClock clock(At(2026, 1, 1));
  // 2026-03-08 02:00 EST jumps to 03:00 EDT: 02:30 does not exist.
  const auto before = clock.ToSystemTime(At(2026, 3, 8, 1, 30));  // EST, 06:30 UTC
  const auto skipped = clock.ToSystemTime(At(2026, 3, 8, 2, 30));
  const auto after = clock.ToSystemTime(At(2026, 3, 8, 3, 30));   // EDT, 07:30 UTC
  // The two expected values are 3,600 seconds apart although the wall clock shows two hours
  // between them.
  EXPECT_EQ(UnixSeconds(before), 1'772'951'400);
  EXPECT_EQ(UnixSeconds(after), 1'772'955'000);
  EXPECT_GT(skipped, before);
  EXPECT_EQ(skipped, after);  // normalised forward to 03:30
}

TEST(ClockTest, ToSystemTimeKeepsSubSeconds) {
  const ScopedTimeZone zone("UTC");
  const ManualClock clock(At(2026, 1, 1));
  // One second and 5 ticks of 100 ns each: 1,000,000,500 ns after the epoch.
  const DateTime t = At(1970, 1, 1, 0, 0, 1, 5);
  EXPECT_EQ(clock.ToSystemTime(t).time_since_epoch(), std::chrono::nanoseconds(1'000'000'500));
}

// DateTime reaches from year 1 to 9999, far wider than a system clock that counts nanoseconds in
// 64 bits. Times outside give the nearest end instead of wrapping round.
TEST(ClockTest, ToSystemTimeClampsBeyondTheSystemClocksRange) {
  const ScopedTimeZone zone("UTC");
  const ManualClock clock(At(2026, 1, 1));
  EXPECT_EQ(clock.ToSystemTime(DateTime{}), system_clock::time_point::min());
  EXPECT_EQ(clock.ToSystemTime(At(9999, 12, 31)), system_clock::time_point::max());
}

TEST(ClockTest, ManualClockMovesOnlyWhenTold) {
  ManualClock clock(At(2026, 12, 26, 9, 30));
  EXPECT_EQ(clock.Now(), At(2026, 12, 26, 9, 30));
  clock.Advance(1.5);
  // Advance takes seconds, Ticks counts ten million to the second: 1.5 becomes 15,000,000.
  EXPECT_EQ(clock.Now().Ticks() - At(2026, 12, 26, 9, 30).Ticks(), 15'000'000);
  clock.Set(At(2027, 1, 1));
  EXPECT_EQ(clock.Now(), At(2027, 1, 1));
}

}  // namespace
}  // namespace tidewell::platform
