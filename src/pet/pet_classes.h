#pragma once

#include "core/game_class.h"

namespace tidewell {

// Every class of pet/ that the screen data names or that keeps shared state.
GameClassTable PetClasses();

}  // namespace tidewell
