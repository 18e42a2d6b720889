// A log whose entries go nowhere, so a benchmark measures its own work only.
#pragma once

#include <cstddef>
#include <deque>
#include <string>
#include <string_view>

#include "platform/log.h"

namespace tidewell::bench {

class DiscardingLog final : public platform::Log {
 public:
  void Write(std::string_view) override { ++dropped_; }
  // As the app's logs do, without joining the parts in a copy first.
  void WriteJoined(std::string_view, std::string_view) override { ++dropped_; }
  const std::deque<std::string>& Entries() const override { return none_; }
  std::size_t DroppedEntries() const override { return dropped_; }

 private:
  std::deque<std::string> none_;
  std::size_t dropped_ = 0;
};

}  // namespace tidewell::bench
