// The focus timer's shared countdown; the core's per-frame step counts it down.
#pragma once

namespace tidewell {

class SetHabitTimer {
 public:
  static float habitTimerTimeRemaining;  // seconds left; 0 when no timer runs
  static void ResetStatics() { habitTimerTimeRemaining = 0; }
};

}  // namespace tidewell
