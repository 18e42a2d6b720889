// Random fake: returns queued values in order, then a fixed fallback, and
// records every call.
#pragma once

#include <deque>
#include <utility>
#include <vector>

#include "platform/random.h"

namespace tidewell::platform {

class ScriptedRandom final : public Random {
 public:
  // Queues results for Range calls. A queued value outside the call's range
  // throws std::logic_error (a mistake in the test's script).
  void QueueRange(int value) { ranges_.push_back(value); }
  // Queues results for Value01 calls (must lie in [0, 1], else logic_error).
  void QueueValue01(float value) { values_.push_back(value); }
  // With an empty queue: Range returns minInclusive + offset clamped into the
  // range (offset 0 by default), Value01 returns the fallback (0 by default).
  void SetRangeFallbackOffset(int offset) { rangeFallbackOffset_ = offset; }
  void SetValue01Fallback(float value) { value01Fallback_ = value; }

  // As the contract: an empty range gives minInclusive and uses no queued value.
  int Range(int minInclusive, int maxExclusive) override;
  float Value01() override;

  const std::vector<std::pair<int, int>>& RangeCalls() const { return rangeCalls_; }
  int Value01Calls() const { return value01Calls_; }
  bool QueuesEmpty() const { return ranges_.empty() && values_.empty(); }

 private:
  std::deque<int> ranges_;
  std::deque<float> values_;
  int rangeFallbackOffset_ = 0;
  float value01Fallback_ = 0.0f;
  std::vector<std::pair<int, int>> rangeCalls_;
  int value01Calls_ = 0;
};

}  // namespace tidewell::platform
