// The debug log as a file in the profile folder: each entry plus '\n' is
// appended and handed to the system at once, and kept in memory. The file is
// bounded: one that would pass ROTATE_AT becomes the previous log ("<file>.1",
// replacing an older one) and a new file is begun.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/log.h"

namespace tidewell::platform {

class FileLog final : public Log {
 public:
  // Opens `file` for appending, creating it when missing; the file is made
  // mode 0600 (it holds private notes). A symbolic link in its place is never
  // followed. Throws std::system_error naming the path when it cannot be opened.
  static constexpr std::size_t ROTATE_AT = 10 << 20;

  explicit FileLog(std::filesystem::path file, std::size_t rotateAt = ROTATE_AT);
  ~FileLog() override;
  FileLog(const FileLog&) = delete;
  FileLog& operator=(const FileLog&) = delete;

  // Appends entry + '\n' with one write (no fsync), straight from the parts. A failed write does not
  // throw (logging must not break its caller): the entry is still kept in
  // memory and WriteFailures() counts it.
  void Write(std::string_view entry) override { WriteJoined(entry, {}); }
  void WriteJoined(std::string_view head, std::string_view tail) override;
  // Memory keeps the most recent 8 MiB.
  const std::deque<std::string>& Entries() const override { return recent_.Entries(); }
  std::size_t DroppedEntries() const override { return recent_.Dropped(); }

  const std::filesystem::path& Path() const { return path_; }
  std::filesystem::path PreviousPath() const { return path_.string() + ".1"; }
  int WriteFailures() const { return writeFailures_; }

 private:
  // Opens path_ for appending (the descriptor, or -1 with errno set).
  int OpenFile() const;
  // Before appending `bytes`: rotates when the file would pass the bound. The
  // app and the reminder agent share the file; whichever sees it full first
  // rotates it, the other one follows to the new file.
  void RotateIfFull(std::size_t bytes);

  std::filesystem::path path_;
  std::size_t rotateAt_;
  int fd_ = -1;
  int writeFailures_ = 0;
  RecentEntries recent_{8 << 20};
};

}  // namespace tidewell::platform
