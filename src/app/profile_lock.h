// One running app per profile: the app holds an exclusive lock on the
// profile's lock file for its whole life. The system frees it however the
// process ends, so a crashed app never locks the profile out.
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <stdexcept>

#include "app/process_lock.h"

namespace tidewell {

// Another process holds the profile.
struct ProfileInUse : std::runtime_error {
  ProfileInUse(const std::string& message, pid_t holder) : std::runtime_error(message), holder(holder) {}
  pid_t holder;  // the running app's process, 0 when unknown
};

class ProfileLock {
 public:
  // Takes the lock of the (existing) profile folder. Throws ProfileInUse when
  // another app holds it, std::system_error when the lock file cannot be used.
  explicit ProfileLock(const std::filesystem::path& dataDir);

 private:
  ProcessLock lock_;
};

}  // namespace tidewell
