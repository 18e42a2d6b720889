// What a resume does to the pet's health: the calendar days since the last
// decay cost health, and a decay that ends at 0 costs levels. Pure: Main
// applies the outcome to the saved game and the screen.
#pragma once

#include <string>

#include "core/state.h"
#include "platform/date_time.h"

namespace tidewell {

struct HealthDecayOutcome {
  enum class Kind {
    NOTHING,         // the same calendar day, or the clock was set back
    FIRST_STAMP,     // no decay has run yet (or its stamp is unreadable): start counting now
    VACATION_RESET,  // the days away are forgiven
    DECAYED,
  };
  Kind kind = Kind::NOTHING;
  int days = 0;
  int health = 0;
  int level = 0;
  int coins = 0;
  bool punished = false;  // health ended at 0
  int levelsLost = 0;     // the levels really taken
};

// `decayPerDay` applies outside challenge mode; `levelsPerDay` is the level
// loss per decayed day at zero health, at most five per decay.
HealthDecayOutcome DecideHealthDecay(const State& state, const platform::DateTime& now, int decayPerDay,
                                     int levelsPerDay);

// The text of "HealthDecayInformation" after a punished decay.
std::string HealthDecayMessage(bool challengeMode, int levelsLost);

}  // namespace tidewell
