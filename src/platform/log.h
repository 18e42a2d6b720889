// The app's debug log: plain entries (an entry may span lines, as a save's
// "[label]\n<json>" does). Main thread only.
#pragma once

#include <cstddef>
#include <deque>
#include <string>
#include <string_view>

namespace tidewell::platform {

class Log {
 public:
  virtual ~Log() = default;
  virtual void Write(std::string_view entry) = 0;
  // One entry of two parts, e.g. a label and a whole saved game, written
  // without joining them in a copy of their own first.
  virtual void WriteJoined(std::string_view head, std::string_view tail) { Write(std::string(head).append(tail)); }
  // The entries kept in memory, oldest first. A log may drop its oldest
  // entries to bound its memory (every save logs the whole record).
  virtual const std::deque<std::string>& Entries() const = 0;
  // How many entries were written before the first one still kept.
  virtual std::size_t DroppedEntries() const = 0;
};

// The most recent entries up to a total size; older ones are dropped first.
class RecentEntries {
 public:
  explicit RecentEntries(std::size_t maxBytes) : maxBytes_(maxBytes) {}
  void Add(std::string_view entry) { Add(entry, {}); }
  // The entry head + tail. A dropped entry's buffer is reused: a save's entry
  // is a whole saved game, and fresh memory for it would be faulted in anew.
  void Add(std::string_view head, std::string_view tail);
  const std::deque<std::string>& Entries() const { return entries_; }
  std::size_t Dropped() const { return dropped_; }

 private:
  std::size_t maxBytes_;
  std::size_t bytes_ = 0;
  std::size_t dropped_ = 0;
  std::deque<std::string> entries_;
  std::string spare_;
};

}  // namespace tidewell::platform
