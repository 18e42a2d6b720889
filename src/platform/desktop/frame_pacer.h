// Frame timing of the desktop loop: how long a frame was and how long to sleep
// until the next one is due. Times are seconds on a steady clock.
#pragma once

namespace tidewell::platform::desktop {

class FramePacer {
 public:
  explicit FramePacer(double now) : last_(now) {}

  // 0 or less: frames run as fast as they can be drawn.
  void SetTargetFrameRate(int framesPerSecond) { framesPerSecond_ = framesPerSecond; }
  // Seconds left until the next frame is due (0 when due now).
  double TimeUntilNextFrame(double now) const;
  // A frame lasts at most this long, however long ago the previous one began
  // (a laptop waking from sleep, a stop in the debugger): the time beyond it
  // is no frame's, as time in the background is not. A tenth of a second is
  // longer than a working machine takes to draw a frame and shorter than the
  // game's shortest timed step (0.2 s), so no step is skipped within one
  // frame, and a held clicker catches up at most a tenth of a second of ticks.
  static constexpr double LONGEST_FRAME = 0.1;

  // Starts a frame: returns its length, the time since the previous frame
  // began, at most LONGEST_FRAME.
  double BeginFrame(double now);
  // Forgets the time spent away (in the background): the next frame is as
  // long as the time since this call.
  void Reset(double now) { last_ = now; }

 private:
  double last_;
  int framesPerSecond_ = 60;
};

}  // namespace tidewell::platform::desktop
