// The pet keeps one position per room in the saved game; dragging writes the
// pair of the current room and showing a room reads it.
#pragma once

#include <optional>

#include "core/state.h"
#include "platform/geometry.h"

namespace tidewell {

// The pet's stored local position in `room` (a Main::Rooms value); none for any other value.
std::optional<platform::Vec2> PetPositionIn(const State& state, int room);
// Stores it; another room value stores nothing and returns false.
bool StorePetPosition(State& state, int room, platform::Vec2 position);

}  // namespace tidewell
