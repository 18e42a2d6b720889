/*
 * Serves draws from two independent queues, with a fixed fallback for each. Calls are recorded
 * first, so one that throws still counts.
 */
#include "support/scripted_random.h"

#include <stdexcept>
#include <string>

namespace tidewell::platform {

int ScriptedRandom::Range(int minInclusive, int maxExclusive) {
  rangeCalls_.emplace_back(minInclusive, maxExclusive);
  if (maxExclusive <= minInclusive) return minInclusive;
  if (ranges_.empty()) {
    // Widened so that a large offset cannot overflow before the clamp: [2, 5) with offset 10 gives
    // 12, clamped to 4.
    const long long value = static_cast<long long>(minInclusive) + rangeFallbackOffset_;
    return static_cast<int>(value < minInclusive ? minInclusive : (value >= maxExclusive ? maxExclusive - 1 : value));
  }
  const int value = ranges_.front();
  ranges_.pop_front();
  if (value < minInclusive || value >= maxExclusive) {
    throw std::logic_error("ScriptedRandom: queued " + std::to_string(value) + " outside [" +
                           std::to_string(minInclusive) + ", " + std::to_string(maxExclusive) + ")");
  }
  return value;
}

float ScriptedRandom::Value01() {
  ++value01Calls_;
  if (values_.empty()) return value01Fallback_;
  const float value = values_.front();
  values_.pop_front();
  // The negated test also rejects NaN, which fails both comparisons.
  if (!(value >= 0.0f && value <= 1.0f)) {
    throw std::logic_error("ScriptedRandom: queued Value01 " + std::to_string(value) + " outside [0, 1]");
  }
  return value;
}

}  // namespace tidewell::platform
