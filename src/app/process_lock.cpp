#include "app/process_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <string>
#include <system_error>
#include <utility>

namespace tidewell {
namespace {

pid_t HolderOf(int fd) {
  char text[32] = {};
  const ssize_t length = ::pread(fd, text, sizeof text - 1, 0);
  pid_t holder = 0;
  if (length <= 0 || std::from_chars(text, text + length, holder).ec != std::errc{}) return 0;
  return holder;
}

}  // namespace

ProcessLock::ProcessLock(const std::filesystem::path& file) {
  // flock, not a POSIX lock: it belongs to this descriptor alone, so no other
  // descriptor of the file that the process closes can drop it.
  fd_ = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (fd_ < 0) throw std::system_error(errno, std::generic_category(), "cannot open " + file.string());
  if (::flock(fd_, LOCK_EX | LOCK_NB) != 0) {
    const int error = errno;
    if (error != EWOULDBLOCK) {
      ::close(fd_);
      throw std::system_error(error, std::generic_category(), "cannot lock " + file.string());
    }
    holder_ = HolderOf(fd_);
    return;
  }
  held_ = true;
  // Only reaching the holder needs the number; the lock holds without it.
  const std::string pid = std::to_string(::getpid());
  [[maybe_unused]] const bool recorded =
      ::ftruncate(fd_, 0) == 0 && ::pwrite(fd_, pid.data(), pid.size(), 0) == static_cast<ssize_t>(pid.size());
}

ProcessLock::~ProcessLock() {
  if (fd_ >= 0) ::close(fd_);
}

ProcessLock::ProcessLock(ProcessLock&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)), held_(other.held_), holder_(other.holder_) {}

}  // namespace tidewell
