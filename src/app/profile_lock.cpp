#include "app/profile_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <string>
#include <system_error>
#include <utility>

#include <fmt/format.h>

#include "platform/profile_files.h"

namespace tidewell {
namespace {

// The holder writes its process id into the file once it has the lock.
pid_t HolderOf(int fd) {
  char text[32] = {};
  const ssize_t length = ::pread(fd, text, sizeof text - 1, 0);
  pid_t holder = 0;
  if (length <= 0 || std::from_chars(text, text + length, holder).ec != std::errc{}) return 0;
  return holder;
}

}  // namespace

ProfileLock::ProfileLock(const std::filesystem::path& dataDir) {
  const auto file = platform::ProfileFiles(dataDir).AppLock();
  // flock, not a POSIX lock: it belongs to this descriptor alone, so no other
  // descriptor of the file that the process closes can drop it.
  fd_ = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (fd_ < 0) throw std::system_error(errno, std::generic_category(), "cannot open " + file.string());
  if (::flock(fd_, LOCK_EX | LOCK_NB) != 0) {
    const int error = errno;
    const pid_t holder = error == EWOULDBLOCK ? HolderOf(fd_) : 0;
    ::close(fd_);
    if (error != EWOULDBLOCK) throw std::system_error(error, std::generic_category(), "cannot lock " + file.string());
    throw ProfileInUse(fmt::format("the profile {} is open in another Tidewell{}", dataDir.string(),
                                   holder ? fmt::format(" (process {})", holder) : ""),
                       holder);
  }
  // Only the raising of the running window needs the number; the lock holds without it.
  const std::string pid = std::to_string(::getpid());
  [[maybe_unused]] const bool recorded =
      ::ftruncate(fd_, 0) == 0 && ::pwrite(fd_, pid.data(), pid.size(), 0) == static_cast<ssize_t>(pid.size());
}

ProfileLock::~ProfileLock() {
  if (fd_ >= 0) ::close(fd_);
}

ProfileLock::ProfileLock(ProfileLock&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}

}  // namespace tidewell
