// The online services (account and database backend).
#pragma once

#include <functional>
#include <string>

namespace tidewell::platform {

class MainThreadQueue;

struct ReadinessStatus {
  bool available = false;
  std::string status;  // "Available", or what is missing
};

class OnlineServices {
 public:
  virtual ~OnlineServices() = default;
  // Checks in the background whether the services can be used; `done` is
  // posted to `queue` and so runs on the main thread at the start of a frame.
  virtual void CheckReadiness(MainThreadQueue& queue, std::function<void(const ReadinessStatus&)> done) = 0;
  // True from the start of a check until its answer has run on the main thread.
  virtual bool CheckPending() const = 0;
  // Blocks until a running check has posted its answer, so that a headless
  // run sees it after the same number of frames every time.
  virtual void WaitForCheck() = 0;
};

}  // namespace tidewell::platform
