/*
 * Lays a map of pending changes over a map of stored values. Setters and Delete touch just the
 * pending one, the getters and Has look there first, and Flush merges it into the stored one. A
 * deletion is a pending entry holding monostate.
 */
#include "support/memory_preferences.h"

namespace tidewell::platform {

MemoryPreferences::Value MemoryPreferences::Find(const std::map<std::string, Value, std::less<>>& map,
                                                 std::string_view key) {
  const auto it = map.find(key);
  return it == map.end() ? Value{} : it->second;
}

// A pending entry wins even when it is a deletion. With 1 stored under a key, Delete makes GetInt
// return nothing while StoredInt still returns 1.
MemoryPreferences::Value MemoryPreferences::Lookup(std::string_view key) const {
  if (const auto it = pending_.find(key); it != pending_.end()) return it->second;
  return Find(stored_, key);
}

std::optional<std::string> MemoryPreferences::GetString(std::string_view key) const {
  Value value = Lookup(key);
  // The value is a local copy, so moving the text out leaves the maps alone. A key that holds an
  // int gives nullopt, like a missing one.
  if (auto* text = std::get_if<std::string>(&value)) return std::move(*text);
  return std::nullopt;
}

std::optional<int> MemoryPreferences::GetInt(std::string_view key) const {
  const Value value = Lookup(key);
  if (const auto* number = std::get_if<int>(&value)) return *number;
  return std::nullopt;
}

void MemoryPreferences::SetString(std::string_view key, std::string_view value) {
  pending_.insert_or_assign(std::string(key), Value(std::string(value)));
}

void MemoryPreferences::SetInt(std::string_view key, int value) {
  pending_.insert_or_assign(std::string(key), Value(value));
}

bool MemoryPreferences::Has(std::string_view key) const {
  return !std::holds_alternative<std::monostate>(Lookup(key));
}

void MemoryPreferences::Delete(std::string_view key) { pending_.insert_or_assign(std::string(key), Value{}); }

void MemoryPreferences::Flush() {
  // Checked before either map is touched, so a later Flush can still apply all the changes.
  if (failNextFlush_) {
    failNextFlush_ = false;
    throw PreferencesError("MemoryPreferences: injected flush failure");
  }
  for (auto& [key, value] : pending_) {
    if (std::holds_alternative<std::monostate>(value)) {
      stored_.erase(key);
    } else {
      // Moving out of the pending map is fine because it is cleared right after the loop.
      stored_.insert_or_assign(key, std::move(value));
    }
  }
  pending_.clear();
  // Counts a flush with nothing pending too.
  ++flushCount_;
}

std::optional<std::string> MemoryPreferences::StoredString(std::string_view key) const {
  Value value = Find(stored_, key);
  if (auto* text = std::get_if<std::string>(&value)) return std::move(*text);
  return std::nullopt;
}

std::optional<int> MemoryPreferences::StoredInt(std::string_view key) const {
  const Value value = Find(stored_, key);
  if (const auto* number = std::get_if<int>(&value)) return *number;
  return std::nullopt;
}

}  // namespace tidewell::platform
