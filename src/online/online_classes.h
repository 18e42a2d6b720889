#pragma once

#include "core/game_class.h"

namespace tidewell {

// Every class of online/ that the screen data names or that keeps shared state.
GameClassTable OnlineClasses();

}  // namespace tidewell
