// The catalogue category of each room's items, by room number (Rooms).
#pragma once

#include <algorithm>
#include <array>
#include <optional>
#include <string_view>

namespace tidewell {

inline constexpr std::array<std::string_view, 4> ROOM_CATEGORIES{"bedroom", "garden", "kitchen", "livingroom"};

// The room whose items have this category; none for "carrots" and anything else.
inline std::optional<int> RoomOfCategory(std::string_view category) {
  const auto found = std::ranges::find(ROOM_CATEGORIES, category);
  if (found == ROOM_CATEGORIES.end()) return std::nullopt;
  return static_cast<int>(found - ROOM_CATEGORIES.begin());
}

}  // namespace tidewell
