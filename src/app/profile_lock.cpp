/*
 * Takes the profile's lock during construction, so a constructor that returns means the lock is
 * held.
 */
#include "app/profile_lock.h"

#include <fmt/format.h>

#include "platform/profile_files.h"

namespace tidewell {

ProfileLock::ProfileLock(const std::filesystem::path& dataDir) : lock_(platform::ProfileFiles(dataDir).AppLock()) {
  // With a holder of 0 the message names no process.
  if (!lock_.Held())
    throw ProfileInUse(fmt::format("the profile {} is open in another Tidewell{}", dataDir.string(),
                                   lock_.Holder() ? fmt::format(" (process {})", lock_.Holder()) : ""),
                       lock_.Holder());
}

}  // namespace tidewell
