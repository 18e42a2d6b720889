#pragma once

#include "core/game_class.h"

namespace tidewell {

// Every class of settings/ that the screen data names or that keeps shared state.
GameClassTable SettingsClasses();

}  // namespace tidewell
