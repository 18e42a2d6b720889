// The rules of the daily-luck reward: the draw and the calendar-day window.
#pragma once

#include <string>

#include "core/state.h"
#include "platform/date_time.h"

namespace tidewell::platform {
class Random;
}

namespace tidewell {

inline constexpr int DAILY_LUCK_HEALTH = 2;
inline constexpr int MAX_HEALTH = 100;
inline constexpr const char* RARE_SKIN_ID = "rosegoldSkin";

struct DailyLuckDraw {
  int coins = 0;
  int carrots = 0;
  std::string prize;  // "extraTry", "rareSkin" or ""
};

// Energy and carrots 50 to 70; 1 in 40 each a lucky 50 to 500; 1 in 2000
// each a jackpot (energy to 5000, carrots to 10000); 1 in 2000 the rare skin,
// else an extra try when the real draw is 0.85 or more. Draws in that order.
DailyLuckDraw DrawDailyLuck(platform::Random& random);

// Counts the draw against the day unless it is an extra try, pays its energy,
// carrots and health (at most MAX_HEALTH), and adds the rare skin to the owned
// items. A skin already owned turns into no prize; returns false then.
bool ApplyDailyLuckDraw(State& state, DailyLuckDraw& draw);

enum class DailyLuckWindow {
  SAME_DAY,    // the stamp's calendar day is today: the count goes on
  NEW_DAY,     // a later day: a new window starts now
  FIRST_TIME,  // never stamped ("0"): a new window starts now
  UNREADABLE,  // not a tick stamp, or later than now: treated as never stamped
};

// Whether the window stamped `savedStamp` still runs at `now`; a new window
// rewrites the stamp to now.
DailyLuckWindow CheckDailyLuckWindow(std::string& savedStamp, const platform::DateTime& now);

// "3 left" .. "0 left"; a count above the limit still shows "0 left".
std::string TriesLeftText(int watched, int limit);

}  // namespace tidewell
