#include "platform/desktop/frame_pacer.h"

#include <algorithm>

namespace tidewell::platform::desktop {

double FramePacer::TimeUntilNextFrame(double now, double idle) const {
  const double period = framesPerSecond_ > 0 ? 1.0 / framesPerSecond_ : 0;
  return std::max(0.0, last_ + std::max(period, idle) - now);
}

double FramePacer::BeginFrame(double now, double idle) {
  const double length = std::clamp(now - last_, 0.0, std::max(0.0, idle) + LONGEST_FRAME);
  last_ = now;
  return length;
}

}  // namespace tidewell::platform::desktop
