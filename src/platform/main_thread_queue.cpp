/*
 * Hands work between threads through one mutex-guarded vector.
 */
#include "platform/main_thread_queue.h"

namespace tidewell::platform {

void MainThreadQueue::Post(std::function<void()> work) {
  std::lock_guard lock(mutex_);
  pending_.push_back(std::move(work));
}

void MainThreadQueue::Drain() {
  std::vector<std::function<void()>> work;
  {
    std::lock_guard lock(mutex_);
    work.swap(pending_);
  }
  // Runs unlocked, so an item may call Post without deadlock; what it posts waits for the next
  // Drain.
  for (auto& item : work) item();
}

bool MainThreadQueue::Empty() const {
  std::lock_guard lock(mutex_);
  return pending_.empty();
}

}  // namespace tidewell::platform
