/*
 * Turns stored check-in text, streak counts and a reminder time into plain results. Nothing here
 * reads the clock or keeps state: the caller passes in today or now and acts on what comes back.
 * Days are compared from midnight to midnight, so the time of day of a check-in has no weight. The
 * message and the award answer to exact streak values, while the plaque's look holds from one
 * threshold up to the next.
 */
#include "habits/daily_checkin_rules.h"

#include <array>
#include <utility>

namespace tidewell::checkin {

using platform::DateTime;

// Text that does not parse and a tick count that FromTicks refuses both end as nullopt. Cutting to
// midnight makes check-ins at 23:50 and at 00:10 the next day lie one day apart.
std::optional<DateTime> LastCheckinDay(std::string_view stored) {
  const auto ticks = platform::ParseTicks(stored);
  const auto moment = ticks ? DateTime::FromTicks(*ticks) : std::nullopt;
  if (!moment) return std::nullopt;
  return moment->Midnight();
}

StreakCheck CheckStreak(const DateTime& today, const DateTime& lastCheckin) {
  switch (lastCheckin.DaysUntil(today)) {
    case 0: return StreakCheck::TODAY;
    case 1: return StreakCheck::YESTERDAY;
    case 2: return StreakCheck::FORGIVEN;
    // Negative differences land here as well: a last check-in dated tomorrow gives -1.
    default: return StreakCheck::RESET;
  }
}

std::optional<std::string_view> BestStreakMessage(int bestStreak) {
  static constexpr std::array<std::pair<int, std::string_view>, 11> MESSAGES{{
      {3, "Perfect attendance plaque UNLOCKED in the store (bunny icon)!"},
      {7, "Perfect attendance plaque upgraded to BRONZE!"},
      {14, "Perfect attendance plaque updated to 14 day milestone!"},
      {21, "Perfect attendance plaque updated to 21 day milestone with sparkle effect!"},
      {30, "Perfect attendance plaque upgraded to SILVER!"},
      {60, "Perfect attendance plaque updated to 60 day milestone with sparkle effect!"},
      {100, "Perfect attendance plaque upgraded to GOLD!"},
      {180, "Perfect attendance plaque updated to 180 day milestone with sparkle effect!"},
      {250, "Perfect attendance plaque updated to DIAMOND!"},
      {300, "Perfect attendance plaque updated to 300 day milestone with sparkle effect!"},
      {365, "Perfect attendance plaque updated to OPAL!"},
  }};
  // The match is exact, so 7 gives the bronze message and 8 gives none.
  for (const auto& [streak, message] : MESSAGES)
    if (streak == bestStreak) return message;
  return std::nullopt;
}

std::optional<StreakAward> CurrentStreakAward(int currentStreak) {
  // Nothing remembers a payment: asking twice at 60 returns the award twice, so ask once per
  // check-in.
  if (currentStreak == 60) return StreakAward{5000, 10000, "Saving current streak award 60"};
  if (currentStreak == 180) return StreakAward{10000, 20000, "Saving current streak award 180"};
  return std::nullopt;
}

std::optional<PlaqueLook> PlaqueLookOf(int bestStreak) {
  struct Row {
    int from;
    std::string_view metal;
    bool sparkles;
  };
  // Best first; the first row reached gives the look, and its threshold is the plaque's number.
  static constexpr std::array<Row, 10> ROWS{{{300, "cyan", true},
                                             {250, "cyan", false},
                                             {180, "gold", true},
                                             {100, "gold", false},
                                             {60, "silver", true},
                                             {30, "silver", false},
                                             {21, "bronze", true},
                                             {14, "bronze", false},
                                             {7, "bronze", false},
                                             {3, "wood", false}}};
  // A year of attendance shows its own count.
  if (bestStreak > 364) return PlaqueLook{"opal", std::to_string(bestStreak), true};
  // A streak of 75 passes over 300 to 100 and stops at 60: silver, "60", with sparkles. A streak
  // of 2 reaches no row.
  for (const Row& row : ROWS)
    if (bestStreak >= row.from) return PlaqueLook{row.metal, std::to_string(row.from), row.sparkles};
  return std::nullopt;
}

std::vector<DateTime> ReminderFireTimes(int hour, int minute, const DateTime& now) {
  const DateTime today = now.Midnight();
  // 60LL widens the product to 64 bits before the ticks come in. 8:30 is 510 minutes, or 30600
  // seconds.
  const std::int64_t timeOfDay = (hour * 60LL + minute) * 60 * DateTime::TICKS_PER_SECOND;
  auto at = [&](int days) { return today.AddDays(days).AddTicks(timeOfDay); };
  std::vector<DateTime> times;
  // Strictly later: seen at exactly 8:30, a reminder for 8:30 is left out today and two times
  // remain.
  if (at(0) > now) times.push_back(at(0));
  times.push_back(at(1));
  times.push_back(at(2));
  return times;
}

}  // namespace tidewell::checkin
