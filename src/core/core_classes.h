#pragma once

#include "core/game_class.h"

namespace tidewell {

// Every class of core/ that the screen data names or that keeps shared state.
GameClassTable CoreClasses();

}  // namespace tidewell
