// Moves the saved game between memory and the preferences store.
#pragma once

#include <string>
#include <string_view>
#include <vector>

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
    bool keptAside = false;  // some or all of the stored text was unreadable; the whole text was kept aside
    // The members that could not be read and kept their defaults ("health",
    // "habitList/0/goalPerWeek"); empty when nothing at all could be read.
    std::vector<std::string> resetMembers;
  };

  // Writes the whole record and flushes; returns only once it is on storage,
  // then logs "[message]\n<json>". A float member that is not finite is saved
  // as its default, with a log line. Throws PreferencesError when the flush
  // fails: what was stored before stays as it was.
  static void Save(const State& state, std::string_view message, platform::Preferences& preferences,
                   platform::Log& log);

  // Reads the stored record (none stored: the defaults) and logs
  // "[Loading state]\n<json>". Each member is read on its own: one that does
  // not fit (wrong type, out of range, outside its values) keeps its default
  // and is logged by name, a bad list element is left out, and the rest is
  // read. A text that is not a JSON object gives a fresh record. Whenever
  // anything was not read, the stored text is never lost: it is kept aside
  // and flushed before this returns, with keptAside set; the log names it by
  // its length and SHA-256, never its text. Does not write "STATE".
  // Throws PreferencesError when the unreadable text cannot be kept aside.
  static Loaded Load(platform::Preferences& preferences, platform::Log& log);
};

}  // namespace tidewell
