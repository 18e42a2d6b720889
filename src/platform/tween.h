// Values that change over time: a curve through keyed values, eased between
// the keys. Pure; Motion (platform/motion.h) plays tweens by the frame clock.
#pragma once

#include <vector>

namespace tidewell::platform {

// How a segment between two keys runs: cubic, slow at the start (In), at the
// end (Out) or at both.
enum class Ease { Linear, In, Out, InOut };

// The eased fraction of a segment at the fraction `t` (clamped to 0..1); 0 and 1 map to themselves.
float Eased(Ease ease, float t);

struct TweenKey {
  double time = 0;  // seconds from the start of the tween
  float value = 0;
  Ease ease = Ease::Linear;  // of the segment that ends at this key
};

class Tween {
 public:
  // The first key lies at time 0 and the times ascend; throws std::invalid_argument otherwise.
  explicit Tween(std::vector<TweenKey> keys);
  static Tween Between(float from, float to, double seconds, Ease ease) {
    return Tween({{0, from}, {seconds, to, ease}});
  }

  // Before the start the first value; from the last key's time on, exactly the last value.
  float ValueAt(double elapsed) const;
  double Duration() const { return keys_.back().time; }
  float EndValue() const { return keys_.back().value; }

 private:
  std::vector<TweenKey> keys_;
};

}  // namespace tidewell::platform
