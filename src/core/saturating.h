// Counters of the saved game (energy, carrots, health, level, the cleaning
// bar) grow by additions that must never overflow: a long-kept or edited save
// can sit at the edge of int's range.
#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>

namespace tidewell {

// value + amount, stopped at the edges of int's range.
constexpr int SaturatingAdd(int value, int amount) {
  constexpr std::int64_t MIN = std::numeric_limits<int>::min();
  constexpr std::int64_t MAX = std::numeric_limits<int>::max();
  return static_cast<int>(std::clamp(static_cast<std::int64_t>(value) + amount, MIN, MAX));
}

}  // namespace tidewell
