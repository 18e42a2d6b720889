#include "habits/set_habit_timer.h"

namespace tidewell {

float SetHabitTimer::habitTimerTimeRemaining = 0;

}  // namespace tidewell
