// Preferences fake: in memory, with separate "stored" and "pending" states so
// tests can see what a Flush put on storage and what a crash would lose.
#pragma once

#include <map>
#include <string>
#include <variant>

#include "platform/preferences.h"

namespace tidewell::platform {

class MemoryPreferences final : public Preferences {
 public:
  std::optional<std::string> GetString(std::string_view key) const override;
  std::optional<int> GetInt(std::string_view key) const override;
  void SetString(std::string_view key, std::string_view value) override;
  void SetInt(std::string_view key, int value) override;
  bool Has(std::string_view key) const override;
  void Delete(std::string_view key) override;
  // Moves pending changes to storage and counts the call; when told to fail,
  // throws PreferencesError once and keeps them pending (not counted).
  void Flush() override;

  int FlushCount() const { return flushCount_; }
  void FailNextFlush() { failNextFlush_ = true; }
  // Forgets every pending change, as a crash would.
  void DropUnflushed() { pending_.clear(); }
  bool HasPendingChanges() const { return !pending_.empty(); }
  // What storage holds, ignoring pending changes.
  std::optional<std::string> StoredString(std::string_view key) const;
  std::optional<int> StoredInt(std::string_view key) const;

 private:
  using Value = std::variant<std::monostate, std::string, int>;  // monostate: none / deleted
  Value Lookup(std::string_view key) const;
  static Value Find(const std::map<std::string, Value, std::less<>>& map, std::string_view key);

  std::map<std::string, Value, std::less<>> stored_;
  std::map<std::string, Value, std::less<>> pending_;
  int flushCount_ = 0;
  bool failNextFlush_ = false;
};

}  // namespace tidewell::platform
