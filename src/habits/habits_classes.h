#pragma once

#include "core/game_class.h"

namespace tidewell {

// Every class of habits/ that the screen data names or that keeps shared state.
GameClassTable HabitsClasses();

}  // namespace tidewell
