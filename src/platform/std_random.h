// Random source on std::mt19937 with an explicit seed. The mapping from the
// engine's 32-bit outputs to ranges is our own (not std::uniform_*), so a seed
// gives the same run with every standard library.
#pragma once

#include <cstdint>
#include <random>

#include "platform/random.h"

namespace tidewell::platform {

class StdRandom final : public Random {
 public:
  explicit StdRandom(std::uint32_t seed) : engine_(seed) {}
  // A fresh seed from std::random_device, for a run that needs no replay.
  static std::uint32_t DeviceSeed();

  // Unbiased (rejection sampling); minInclusive when maxExclusive <= minInclusive.
  int Range(int minInclusive, int maxExclusive) override;
  // k / 2^24 for a uniform integer k in [0, 2^24]: both 0 and 1 can come out.
  float Value01() override;

 private:
  // Uniform in [0, bound) for 1 <= bound <= 2^32.
  std::uint64_t Below(std::uint64_t bound);
  std::mt19937 engine_;
};

}  // namespace tidewell::platform
