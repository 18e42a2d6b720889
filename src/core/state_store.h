// Moves the saved game between memory and the preferences store.
#pragma once

#include <string_view>

#include "core/state.h"
#include "platform/log.h"
#include "platform/preferences.h"

namespace tidewell {

class StateStore {
 public:
  // The preference that holds the JSON of the saved game.
  static constexpr std::string_view PLAYERPREF_STATE = "STATE";
  // Where a stored text that could not be read is kept; further different
  // texts go to "STATE_UNREADABLE_2", "_3", ...
  static constexpr std::string_view PLAYERPREF_STATE_UNREADABLE = "STATE_UNREADABLE";

  struct Loaded {
    State state;
    bool keptAside = false;  // the stored text was unreadable and has been kept aside
  };

  // Writes the whole record and flushes; returns only once it is on storage,
  // then logs "[message]\n<json>". A float member that is not finite is saved
  // as its default, with a log line. Throws PreferencesError when the flush
  // fails: what was stored before stays as it was.
  static void Save(const State& state, std::string_view message, platform::Preferences& preferences,
                   platform::Log& log);

  // Reads the stored record (none stored: the defaults) and logs
  // "[Loading state]\n<json>". A stored text that is not a readable record is
  // never lost: it is kept aside and flushed before this returns, and the
  // result is a fresh record with keptAside set; the log names it by its
  // length and SHA-256, never its text. Does not write "STATE".
  // Throws PreferencesError when the unreadable text cannot be kept aside.
  static Loaded Load(platform::Preferences& preferences, platform::Log& log);
};

}  // namespace tidewell
