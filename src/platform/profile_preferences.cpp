/*
 * Keeps the value of one key, fileKey_, in a pair of alternating files and sends every other key
 * to rest_. A change to that key waits in pending_ until a flush; reads try pending_, then the
 * files, then an older copy in rest_. Flushing writes the files before rest_, so the older copy is
 * dropped only once the files hold the key.
 */
#include "platform/profile_preferences.h"

#include <charconv>
#include <utility>

namespace tidewell::platform {

ProfilePreferences::ProfilePreferences(const ProfileFiles& files, std::string_view fileKey,
                                       std::chrono::milliseconds busyTimeout)
    : fileKey_(fileKey),
      rest_(files.Preferences(), busyTimeout),
      file_(files.SavedGame(1), files.SavedGame(2)) {}

ProfilePreferences::Stored ProfilePreferences::Lookup() const {
  // A pending deletion is an engaged optional holding monostate, so it too ends the search and
  // hides what is stored.
  if (pending_) return *pending_;
  std::optional<AlternatingFile::Value> value = file_.Read();
  if (!value) {
    if (auto text = rest_.GetString(fileKey_)) return std::move(*text);
    if (auto number = rest_.GetInt(fileKey_)) return *number;
    return {};
  }
  switch (value->kind) {
    case AlternatingFile::Kind::TEXT: return std::move(value->bytes);
    case AlternatingFile::Kind::INT: {
      int number = 0;
      std::from_chars(value->bytes.data(), value->bytes.data() + value->bytes.size(), number);
      return number;
    }
    // A removal record differs from having no record: it does not fall back to rest_, where an
    // older copy would bring the deleted value back.
    case AlternatingFile::Kind::REMOVED: break;
  }
  return {};
}

std::optional<std::string> ProfilePreferences::GetString(std::string_view key) const {
  if (key != fileKey_) return rest_.GetString(key);
  Stored value = Lookup();
  if (auto* text = std::get_if<std::string>(&value)) return std::move(*text);
  return std::nullopt;
}

std::optional<int> ProfilePreferences::GetInt(std::string_view key) const {
  if (key != fileKey_) return rest_.GetInt(key);
  const Stored value = Lookup();
  if (const auto* number = std::get_if<int>(&value)) return *number;
  return std::nullopt;
}

void ProfilePreferences::SetString(std::string_view key, std::string_view value) {
  if (key != fileKey_) return rest_.SetString(key, value);
  // A fresh megabyte per save would be faulted in page by page every time.
  std::string text = std::move(spare_);
  // Keeps the larger of two buffers, the one from the last flush or the pending text about to be
  // replaced, so that assign need not allocate when the value fits.
  if (pending_) {
    if (auto* old = std::get_if<std::string>(&*pending_); old && old->capacity() > text.capacity()) std::swap(text, *old);
  }
  text.assign(value.data(), value.size());
  pending_ = std::move(text);
}

void ProfilePreferences::SetInt(std::string_view key, int value) {
  if (key != fileKey_) return rest_.SetInt(key, value);
  pending_ = value;
}

bool ProfilePreferences::Has(std::string_view key) const {
  if (key != fileKey_) return rest_.Has(key);
  return !std::holds_alternative<std::monostate>(Lookup());
}

void ProfilePreferences::Delete(std::string_view key) {
  if (key != fileKey_) return rest_.Delete(key);
  // Resetting pending_ instead would only drop the unsaved change and show the stored value again.
  pending_ = std::monostate{};
}

void ProfilePreferences::Flush() {
  const bool writesTheKey = pending_.has_value();
  if (pending_) {
    if (auto* text = std::get_if<std::string>(&*pending_)) {
      file_.Write(AlternatingFile::Kind::TEXT, *text);
      spare_ = std::move(*text);
    } else if (const auto* number = std::get_if<int>(&*pending_)) {
      file_.Write(AlternatingFile::Kind::INT, std::to_string(*number));
    } else {
      file_.Write(AlternatingFile::Kind::REMOVED, {});
    }
    // Reached only when Write did not throw, so a failed write leaves the change pending for the
    // next flush.
    pending_.reset();
  }
  FlushRest(writesTheKey);
}

void ProfilePreferences::SetStringAndFlush(std::string_view key, std::string_view value) {
  // The base version calls this class's SetString and Flush, so a pending change to fileKey_ is
  // written as well.
  if (key != fileKey_) return Preferences::SetStringAndFlush(key, value);
  try {
    file_.Write(AlternatingFile::Kind::TEXT, value);
  } catch (const PreferencesError&) {
    // The value was written straight from the caller's memory; a copy is made only now, to keep it
    // pending after the failure.
    SetString(key, value);
    throw;
  }
  // An earlier pending value is now outdated; left here, it would hide the new one and overwrite
  // it at the next flush.
  pending_.reset();
  FlushRest(true);
}

void ProfilePreferences::FlushRest(bool wroteTheKey) {
  // The files now answer for the key; an older version's copy goes with the
  // next transaction, or with this one when other changes wait for it.
  const bool othersPending = rest_.HasPendingChanges();
  // othersPending is read before this step, as the deletion queued here would itself count as a
  // pending change. Clearing the flag spares later flushes the lookup.
  if (wroteTheKey && mayHoldOldCopy_) {
    if (rest_.Has(fileKey_)) rest_.Delete(fileKey_);
    mayHoldOldCopy_ = false;
  }
  try {
    rest_.Flush();
  } catch (const PreferencesError&) {
    // With nothing else waiting, the caller's value is already in the files, so the failure is not
    // reported.
    if (othersPending) throw;
    // Only the old copy was to go: it stays pending, and the files win meanwhile.
  }
}

}  // namespace tidewell::platform
