// What the app asks of the device it runs on.
#pragma once

namespace tidewell::platform {

class Device {
 public:
  virtual ~Device() = default;
  virtual void SetKeepAwake(bool keepAwake) = 0;  // no screen saver or sleep while running
  virtual void SetVSync(bool on) = 0;
  virtual void SetTargetFrameRate(int framesPerSecond) = 0;
  // Sends the app to the background (the back key); the front end then pauses it.
  virtual void MoveToBackground() = 0;
  // Ends the app as closing it would (its pause steps run first).
  virtual void Quit() = 0;
};

}  // namespace tidewell::platform
