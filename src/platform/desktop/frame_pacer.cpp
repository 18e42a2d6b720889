/*
 * Computes the wait from the start of the previous frame: at 60 frames a second, one begun at
 * 2.000 is next due at about 2.017.
 */
#include "platform/desktop/frame_pacer.h"

#include <algorithm>

namespace tidewell::platform::desktop {

double FramePacer::TimeUntilNextFrame(double now) const {
  if (framesPerSecond_ <= 0) return 0;
  return std::max(0.0, last_ + 1.0 / framesPerSecond_ - now);
}

double FramePacer::BeginFrame(double now) {
  const double length = std::clamp(now - last_, 0.0, LONGEST_FRAME);
  last_ = now;
  return length;
}

}  // namespace tidewell::platform::desktop
