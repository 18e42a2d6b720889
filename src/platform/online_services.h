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
  // True while a check is still running (the headless runner waits for it).
  virtual bool CheckPending() const = 0;
};

}  // namespace tidewell::platform
