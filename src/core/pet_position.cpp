/*
 * Maps a room number to the pair of State fields that hold the pet's position there. Reading and
 * storing share one table and one range check, so they can't disagree about a room.
 */
#include "core/pet_position.h"

#include <array>
#include <utility>

namespace tidewell {

namespace {

using Pair = std::pair<float State::*, float State::*>;
// The index is the room number: 0 bedroom, 1 garden, 2 kitchen, 3 living room. Reordering rows
// would swap saved positions.
constexpr std::array<Pair, 4> ROOM_FIELDS{{
    {&State::bunnyPositionBedroomX, &State::bunnyPositionBedroomY},
    {&State::bunnyPositionGardenX, &State::bunnyPositionGardenY},
    {&State::bunnyPositionKitchenX, &State::bunnyPositionKitchenY},
    {&State::bunnyPositionLivingRoomX, &State::bunnyPositionLivingRoomY},
}};

bool KnownRoom(int room) { return room >= 0 && room < static_cast<int>(ROOM_FIELDS.size()); }

}  // namespace

std::optional<platform::Vec2> PetPositionIn(const State& state, int room) {
  if (!KnownRoom(room)) return std::nullopt;
  const auto [x, y] = ROOM_FIELDS[static_cast<std::size_t>(room)];
  return platform::Vec2{state.*x, state.*y};
}

bool StorePetPosition(State& state, int room, platform::Vec2 position) {
  if (!KnownRoom(room)) return false;
  const auto [x, y] = ROOM_FIELDS[static_cast<std::size_t>(room)];
  state.*x = position.x;
  state.*y = position.y;
  return true;
}

}  // namespace tidewell
