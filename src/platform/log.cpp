#include "platform/log.h"

namespace tidewell::platform {

void RecentEntries::Add(std::string_view head, std::string_view tail) {
  std::string entry = std::move(spare_);
  entry.assign(head).append(tail);
  bytes_ += entry.size();
  entries_.push_back(std::move(entry));
  spare_.clear();
  // The newest entry always stays, even when it alone passes the bound.
  while (bytes_ > maxBytes_ && entries_.size() > 1) {
    bytes_ -= entries_.front().size();
    if (entries_.front().capacity() > spare_.capacity()) spare_ = std::move(entries_.front());
    entries_.pop_front();
    ++dropped_;
  }
}

}  // namespace tidewell::platform
