// An exclusive lock on a file, held by one process for its whole life: the
// system frees it however the process ends. The holder writes its process id
// into the file, so a process that finds the lock taken can reach the holder.
#pragma once

#include <sys/types.h>

#include <filesystem>

namespace tidewell {

class ProcessLock {
 public:
  // Tries the lock once, without waiting. Throws std::system_error when the
  // file cannot be opened or locked for another reason than a holder.
  explicit ProcessLock(const std::filesystem::path& file);
  ~ProcessLock();
  ProcessLock(ProcessLock&& other) noexcept;
  ProcessLock& operator=(ProcessLock&&) = delete;
  ProcessLock(const ProcessLock&) = delete;
  ProcessLock& operator=(const ProcessLock&) = delete;

  bool Held() const { return held_; }
  // The process holding the lock when this one did not get it; 0 when unknown.
  pid_t Holder() const { return holder_; }

 private:
  int fd_ = -1;
  bool held_ = false;
  pid_t holder_ = 0;
};

}  // namespace tidewell
