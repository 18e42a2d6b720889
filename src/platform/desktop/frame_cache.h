// Drawing resources by key (rasterised sprites and shapes, painted texts),
// bounded by their number and by their total cost in bytes. What the frame
// being drawn or the one before it used is never evicted: a frame may hold on
// to what it looked up until it ends, and a texture of the last frame is not
// freed (nor its address handed to a new one) while the two frames are
// compared. Beyond those, the least recently used go first.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace tidewell::platform::desktop {

template <class Value>
class FrameCache {
 public:
  FrameCache(std::size_t maxEntries, std::size_t maxBytes) : maxEntries_(maxEntries), maxBytes_(maxBytes) {}

  // Starts the next frame: what the frame before last used may go from now on.
  void BeginFrame() { ++frame_; }

  // The entry under `key`, marked as used by this frame; null when there is none.
  Value* Find(std::string_view key) {
    const auto found = entries_.find(key);
    if (found == entries_.end()) return nullptr;
    found->second.lastUsed = frame_;
    return &found->second.value;
  }

  // Stores `value` of `bytes` under `key`, first evicting what the bounds ask
  // for. References to other entries of this frame and the last stay valid.
  Value& Insert(std::string key, Value value, std::size_t bytes) {
    if (const auto replaced = entries_.find(key); replaced != entries_.end()) {
      bytes_ -= replaced->second.bytes;
      entries_.erase(replaced);
    }
    MakeRoom(bytes);
    bytes_ += bytes;
    return entries_.emplace(std::move(key), Entry{std::move(value), bytes, frame_}).first->second.value;
  }

  void Clear() {
    entries_.clear();
    bytes_ = 0;
  }
  std::size_t Size() const { return entries_.size(); }
  std::size_t Bytes() const { return bytes_; }

 private:
  struct Entry {
    Value value;
    std::size_t bytes;
    std::uint64_t lastUsed;
  };
  struct KeyHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view key) const { return std::hash<std::string_view>{}(key); }
  };

  bool Fits(std::size_t incoming) const {
    return entries_.size() + 1 <= maxEntries_ && bytes_ + incoming <= maxBytes_;
  }

  // Evicts down to three quarters of the bounds at once, so that a frame
  // drawing many new entries does not search the cache for each of them.
  void MakeRoom(std::size_t incoming) {
    if (Fits(incoming)) return;
    std::vector<typename decltype(entries_)::iterator> evictable;
    for (auto it = entries_.begin(); it != entries_.end(); ++it)
      if (it->second.lastUsed + 1 < frame_) evictable.push_back(it);
    std::ranges::sort(evictable, {}, [](const auto& it) { return it->second.lastUsed; });
    const std::size_t entryGoal = maxEntries_ - maxEntries_ / 4;
    const std::size_t byteGoal = maxBytes_ - maxBytes_ / 4;
    for (const auto& it : evictable) {
      if (entries_.size() + 1 <= entryGoal && bytes_ + incoming <= byteGoal) break;
      bytes_ -= it->second.bytes;
      entries_.erase(it);
    }
  }

  std::size_t maxEntries_;
  std::size_t maxBytes_;
  std::unordered_map<std::string, Entry, KeyHash, std::equal_to<>> entries_;
  std::size_t bytes_ = 0;
  std::uint64_t frame_ = 2;  // past the first two, so "used in the frame before last" needs no special case
};

}  // namespace tidewell::platform::desktop
