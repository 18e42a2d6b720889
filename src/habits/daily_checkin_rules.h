// The rules of the daily check-in as plain functions: the streak check with
// its one forgiven day, the awards, the plaque's look and the reminders' fire
// times.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/date_time.h"

namespace tidewell::checkin {

inline constexpr std::string_view PLAQUE_ID = "perfectattendance";
inline constexpr std::string_view REMINDER_TEXT = "Time to check-in!";
inline constexpr std::string_view OPEN_CUE = "FFBBEB";  // the menu button while today's check-in is open
inline constexpr std::string_view DONE_CUE = "FFFFFF";

// The day of a stored last check-in: "0" (never) is 1 January of year 1; none
// when the text is no tick count.
std::optional<platform::DateTime> LastCheckinDay(std::string_view stored);

enum class StreakCheck {
  YESTERDAY,  // checked in yesterday: keep
  FORGIVEN,   // two days ago: keep, today is the last day
  TODAY,      // already checked in today: keep
  RESET,      // never, three or more days ago, or a day after today
};
StreakCheck CheckStreak(const platform::DateTime& today, const platform::DateTime& lastCheckin);

// The "Message" line of a best streak after a check-in; none for other values.
std::optional<std::string_view> BestStreakMessage(int bestStreak);
// The best streak that unlocks the plaque.
inline constexpr int PLAQUE_UNLOCK_STREAK = 3;

struct StreakAward {
  int coins;
  int carrots;
  std::string_view saveMessage;
};
// What a current streak pays after a check-in; none for other values.
std::optional<StreakAward> CurrentStreakAward(int currentStreak);

struct PlaqueLook {
  std::string_view metal;  // a child of "metals": "wood", "bronze", "silver", "gold", "cyan" or "opal"
  std::string daysText;
  bool sparkles;
};
inline constexpr std::string_view METALS[] = {"wood", "bronze", "silver", "gold", "cyan", "opal"};
// The look of the plaque for a best streak; none below the unlock.
std::optional<PlaqueLook> PlaqueLookOf(int bestStreak);

// The fire times of the reminders at hour:minute seen at `now`: today's when
// still ahead, then tomorrow's and the day after's.
std::vector<platform::DateTime> ReminderFireTimes(int hour, int minute, const platform::DateTime& now);

}  // namespace tidewell::checkin
