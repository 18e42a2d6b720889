#include "platform/log.h"

namespace tidewell::platform {

void RecentEntries::Add(std::string_view entry) {
  entries_.emplace_back(entry);
  bytes_ += entry.size();
  // The newest entry always stays, even when it alone passes the bound.
  while (bytes_ > maxBytes_ && entries_.size() > 1) {
    bytes_ -= entries_.front().size();
    entries_.pop_front();
    ++dropped_;
  }
}

}  // namespace tidewell::platform
