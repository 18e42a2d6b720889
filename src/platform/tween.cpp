/*
 * Evaluates a curve through keyed values: ValueAt finds the segment around the elapsed time and
 * blends its two values by Eased. The constructor's checks guarantee a first key and segments
 * longer than zero, which ValueAt relies on.
 */
#include "platform/tween.h"

#include <algorithm>
#include <stdexcept>

namespace tidewell::platform {

float Eased(Ease ease, float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  switch (ease) {
    case Ease::Linear: return t;
    case Ease::In: return t * t * t;
    case Ease::Out: {
      const float rest = 1 - t;
      return 1 - rest * rest * rest;
    }
    case Ease::InOut: {
      if (t < 0.5f) return 4 * t * t * t;
      // At t = 0.75 rest is 0.5, which gives 1 - 0.125 / 2 = 0.9375.
      const float rest = 2 - 2 * t;
      return 1 - rest * rest * rest / 2;
    }
  }
  return t;
}

Tween::Tween(std::vector<TweenKey> keys) : keys_(std::move(keys)) {
  if (keys_.empty()) throw std::invalid_argument("a tween needs at least one key");
  if (keys_.front().time != 0) throw std::invalid_argument("a tween's first key lies at time 0");
  // The negated test also rejects a NaN time.
  for (std::size_t i = 1; i < keys_.size(); ++i)
    if (!(keys_[i].time > keys_[i - 1].time)) throw std::invalid_argument("a tween's key times must ascend");
}

float Tween::ValueAt(double elapsed) const {
  if (!(elapsed > 0)) return keys_.front().value;  // a NaN too
  if (elapsed >= Duration()) return keys_.back().value;
  // The returns above keep next after the first key and before the end. With keys at 0, 1 and 3,
  // elapsed 1 picks the key at 3 with fraction 0.
  const auto next = std::ranges::upper_bound(keys_, elapsed, {}, &TweenKey::time);
  const TweenKey& from = *(next - 1);
  const auto fraction = static_cast<float>((elapsed - from.time) / (next->time - from.time));
  return from.value + (next->value - from.value) * Eased(next->ease, fraction);
}

}  // namespace tidewell::platform
