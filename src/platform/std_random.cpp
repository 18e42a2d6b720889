#include "platform/std_random.h"

namespace tidewell::platform {

std::uint32_t StdRandom::DeviceSeed() {
  std::random_device device;
  return static_cast<std::uint32_t>(device());
}

std::uint64_t StdRandom::Below(std::uint64_t bound) {
  constexpr std::uint64_t SPAN = std::uint64_t{1} << 32;  // mt19937 yields 32 bits
  // Largest multiple of bound within SPAN: values at or above it are redrawn.
  const std::uint64_t limit = SPAN - SPAN % bound;
  for (;;) {
    const std::uint64_t value = engine_();
    if (value < limit) return value % bound;
  }
}

int StdRandom::Range(int minInclusive, int maxExclusive) {
  if (maxExclusive <= minInclusive) return minInclusive;
  const auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - minInclusive);
  return static_cast<int>(static_cast<std::int64_t>(minInclusive) + static_cast<std::int64_t>(Below(span)));
}

float StdRandom::Value01() {
  constexpr std::uint64_t STEPS = std::uint64_t{1} << 24;  // exact in a float
  return static_cast<float>(Below(STEPS + 1)) / static_cast<float>(STEPS);
}

}  // namespace tidewell::platform
