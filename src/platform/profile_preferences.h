// The preferences of a profile: one key, the large one written after every
// change (the saved game), lives in a pair of alternating files of its own;
// every other key lives in the SQLite store. A profile written before that
// holds the key in the SQLite store: it is read from there until the first
// flush of the key, which moves it to the files.
#pragma once

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "platform/alternating_file.h"
#include "platform/preferences.h"
#include "platform/profile_files.h"
#include "platform/sqlite_preferences.h"

namespace tidewell::platform {

class ProfilePreferences final : public Preferences {
 public:
  // Opens the profile's database (see SqlitePreferences) and its saved-game
  // files, which are created with the first flush of `fileKey`.
  ProfilePreferences(const ProfileFiles& files, std::string_view fileKey,
                     std::chrono::milliseconds busyTimeout = SqlitePreferences::BUSY_TIMEOUT);

  std::optional<std::string> GetString(std::string_view key) const override;
  std::optional<int> GetInt(std::string_view key) const override;
  void SetString(std::string_view key, std::string_view value) override;
  void SetInt(std::string_view key, int value) override;
  bool Has(std::string_view key) const override;
  void Delete(std::string_view key) override;
  // The file's key first, then the rest in one transaction: each of the two
  // steps is atomic, and a failure keeps what it did not store pending.
  void Flush() override;
  // The file's key is written from `value` itself; when that fails, it is kept pending as Flush keeps it.
  void SetStringAndFlush(std::string_view key, std::string_view value) override;

 private:
  using Pending = std::variant<std::monostate, std::string, int>;  // monostate: a deletion
  using Stored = Pending;

  Stored Lookup() const;  // the file key's value, pending or stored; monostate when none
  // Flushes every other key, once the file's key was written when `wroteTheKey`.
  void FlushRest(bool wroteTheKey);

  std::string fileKey_;
  SqlitePreferences rest_;
  AlternatingFile file_;
  std::optional<Pending> pending_;
  std::string spare_;  // a flushed text's buffer, reused by the next SetString
  // An older version's copy of the key may still sit in the SQLite store.
  bool mayHoldOldCopy_ = true;
};

}  // namespace tidewell::platform
