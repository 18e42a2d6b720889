// Key-value preferences of one profile: string and int values.
// Not thread-safe: the main thread owns it.
#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

namespace tidewell::platform {

class Preferences {
 public:
  virtual ~Preferences() = default;
  // The stored or pending value; nullopt when the key has none of that kind.
  virtual std::optional<std::string> GetString(std::string_view key) const = 0;
  virtual std::optional<int> GetInt(std::string_view key) const = 0;
  // Visible to Get at once; on storage only after Flush.
  virtual void SetString(std::string_view key, std::string_view value) = 0;
  virtual void SetInt(std::string_view key, int value) = 0;
  virtual bool Has(std::string_view key) const = 0;
  virtual void Delete(std::string_view key) = 0;
  // Puts every pending change on storage as one atomic step: after a crash the
  // store holds all of them or none. Returns only once they are durable.
  // Throws PreferencesError when storage fails; the pending changes are kept.
  virtual void Flush() = 0;
  // As SetString(key, value) then Flush(). A store may write a large value
  // straight from `value`, without keeping a copy of it first.
  virtual void SetStringAndFlush(std::string_view key, std::string_view value) {
    SetString(key, value);
    Flush();
  }
};

struct PreferencesError : std::runtime_error {
  explicit PreferencesError(const std::string& message, std::string reason = {})
      : std::runtime_error(message), reason_(std::move(reason)) {}
  // Why, in words for the user ("the disk is full"); empty when the store has none.
  const std::string& Reason() const { return reason_; }

 private:
  std::string reason_;
};

}  // namespace tidewell::platform
