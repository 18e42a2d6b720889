// The debug log as a file in the profile folder: each entry plus '\n' is
// appended and handed to the system at once, and kept in memory.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/log.h"

namespace tidewell::platform {

class FileLog final : public Log {
 public:
  // Opens `file` for appending, creating it when missing; the file is made
  // mode 0600 (it holds private notes). Throws std::system_error naming the
  // path when it cannot be opened.
  explicit FileLog(std::filesystem::path file);
  ~FileLog() override;
  FileLog(const FileLog&) = delete;
  FileLog& operator=(const FileLog&) = delete;

  // Appends entry + '\n' with one write (no fsync). A failed write does not
  // throw (logging must not break its caller): the entry is still kept in
  // memory and WriteFailures() counts it.
  void Write(std::string_view entry) override;
  // The file keeps everything; memory keeps the most recent 8 MiB.
  const std::deque<std::string>& Entries() const override { return recent_.Entries(); }
  std::size_t DroppedEntries() const override { return recent_.Dropped(); }

  const std::filesystem::path& Path() const { return path_; }
  int WriteFailures() const { return writeFailures_; }

 private:
  std::filesystem::path path_;
  int fd_ = -1;
  int writeFailures_ = 0;
  RecentEntries recent_{8 << 20};
};

}  // namespace tidewell::platform
