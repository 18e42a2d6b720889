// The app's random source, injectable so a seed reproduces a run.
#pragma once

namespace tidewell::platform {

class Random {
 public:
  virtual ~Random() = default;
  // Uniform integer in [minInclusive, maxExclusive); minInclusive when the range is empty.
  virtual int Range(int minInclusive, int maxExclusive) = 0;
  // Uniform real in [0, 1], both ends included.
  virtual float Value01() = 0;
};

}  // namespace tidewell::platform
