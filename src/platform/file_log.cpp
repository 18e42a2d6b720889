/*
 * Appends log entries through a descriptor that stays open, and swaps it when the file would pass
 * its bound or its name has come to mean another file. An entry goes into memory first, then
 * through the rotation check, then out to the file. Once construction has succeeded, trouble with
 * the file raises no exception: a failed rotation keeps the old descriptor, and a failed write is
 * only counted.
 */
#include "platform/file_log.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/uio.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <system_error>

namespace tidewell::platform {

FileLog::FileLog(std::filesystem::path file, std::size_t rotateAt) : path_(std::move(file)), rotateAt_(rotateAt) {
  fd_ = OpenFile();
  if (fd_ < 0) {
    throw std::system_error(errno, std::generic_category(), "log: cannot open " + path_.string());
  }
  // An older file, or a umask, may have left it wider than 0600.
  if (::fchmod(fd_, 0600) != 0) {
    // Saved because close may overwrite errno. The descriptor is closed by hand since the
    // destructor does not run when a constructor throws.
    const int error = errno;
    ::close(fd_);
    throw std::system_error(error, std::generic_category(), "log: cannot make " + path_.string() + " private");
  }
}

// O_APPEND puts each write at the file's current end, which matters because two processes share
// it.
int FileLog::OpenFile() const { return ::open(path_.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC | O_NOFOLLOW, 0600); }

void FileLog::RotateIfFull(std::size_t bytes) {
  struct stat open {};
  if (::fstat(fd_, &open) != 0) return;
  struct stat named {};
  // Inode and device tell whether the path still names the open file. If not, the file has been
  // rotated already; renaming again would push the fresh log over the previous one, so only the
  // reopening below is done.
  const bool stillNamed = ::stat(path_.c_str(), &named) == 0 && named.st_ino == open.st_ino &&
                          named.st_dev == open.st_dev;
  // With the bound at 10485760 bytes, a file of 10485700 still takes 60 bytes, newline included;
  // 61 rotate it.
  if (stillNamed) {
    // An entry larger than the bound still goes whole into a file of its own.
    if (open.st_size == 0 || static_cast<std::size_t>(open.st_size) + bytes <= rotateAt_) return;
    if (::rename(path_.c_str(), PreviousPath().c_str()) != 0) return;  // keep appending rather than lose entries
  }
  const int fresh = OpenFile();
  // The old descriptor is given up only once a new one is open, so entries otherwise go on into
  // the renamed file.
  if (fresh < 0) return;
  ::fchmod(fresh, 0600);
  ::close(fd_);
  fd_ = fresh;
}

FileLog::~FileLog() {
  if (fd_ >= 0) ::close(fd_);
}

void FileLog::WriteJoined(std::string_view head, std::string_view tail) {
  recent_.Add(head, tail);
  RotateIfFull(head.size() + tail.size() + 1);
  char newline = '\n';
  std::array<iovec, 3> parts{iovec{const_cast<char*>(head.data()), head.size()},
                             iovec{const_cast<char*>(tail.data()), tail.size()}, iovec{&newline, 1}};
  // Index of the first part not yet written whole. With a head of 5 bytes and a tail of 3, a write
  // of 6 uses up the head and one byte of the tail; the next writev starts at the tail's second
  // byte.
  std::size_t first = 0;
  while (first < parts.size()) {
    const ssize_t written = ::writev(fd_, &parts[first], static_cast<int>(parts.size() - first));
    if (written < 0 && errno == EINTR) continue;
    // A result of 0 counts as failure too, so the loop cannot spin without progress. Bytes of the
    // entry already written stay in the file.
    if (written <= 0) {
      ++writeFailures_;
      return;
    }
    // Past the parts written whole, into the one written in part.
    for (auto left = static_cast<std::size_t>(written); left > 0;) {
      const std::size_t step = std::min(left, parts[first].iov_len);
      parts[first].iov_base = static_cast<char*>(parts[first].iov_base) + step;
      parts[first].iov_len -= step;
      left -= step;
      if (parts[first].iov_len == 0) ++first;
    }
    while (first < parts.size() && parts[first].iov_len == 0) ++first;
  }
}

}  // namespace tidewell::platform
