// Work posted from other threads, run on the main thread at the start of each
// frame. Post is thread-safe; Drain is called by the main thread only.
#pragma once

#include <functional>
#include <mutex>
#include <vector>

namespace tidewell::platform {

class MainThreadQueue {
 public:
  void Post(std::function<void()> work);
  // Runs everything posted before the call, in posting order.
  void Drain();
  bool Empty() const;

 private:
  mutable std::mutex mutex_;
  std::vector<std::function<void()>> pending_;
};

}  // namespace tidewell::platform
