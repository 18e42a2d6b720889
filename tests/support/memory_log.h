// Log fake: keeps the entries in memory.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/log.h"

namespace tidewell::platform {

class MemoryLog final : public Log {
 public:
  void Write(std::string_view entry) override { entries_.emplace_back(entry); }
  const std::deque<std::string>& Entries() const override { return entries_; }
  std::size_t DroppedEntries() const override { return 0; }
  // True when some entry contains `text`.
  bool Contains(std::string_view text) const;
  void Clear() { entries_.clear(); }

 private:
  std::deque<std::string> entries_;
};

}  // namespace tidewell::platform
