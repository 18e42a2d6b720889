#include "core/state_store.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <algorithm>
#include <string>

#include "platform/json_record.h"
#include "platform/sha256.h"

namespace tidewell {
namespace {

// The text of the last save, so that the next one writes into memory that is
// mapped already rather than faulting a fresh megabyte in. Saves run on the
// main thread, one at a time. Constant-initialised: it outlives every app,
// also one that saves while static objects are destroyed.
constinit std::string savedText;

// The first of STATE_UNREADABLE, STATE_UNREADABLE_2, ... that is free or
// already holds this very text.
std::string KeyToKeepAside(const platform::Preferences& preferences, std::string_view text) {
  for (int number = 1;; ++number) {
    std::string key(StateStore::PLAYERPREF_STATE_UNREADABLE);
    if (number > 1) key += "_" + std::to_string(number);
    if (!preferences.Has(key) || preferences.GetString(key) == text) return key;
  }
}

// The parser's message may quote the text it stopped at; the log never holds the text.
std::string_view ReasonWithoutQuote(std::string_view reason) {
  constexpr std::size_t LONGEST = 200;
  return reason.substr(0, std::min({reason.find("; last read"), reason.size(), LONGEST}));
}

void KeepAside(std::string_view text, std::string_view reason, platform::Preferences& preferences,
               platform::Log& log) {
  const std::string key = KeyToKeepAside(preferences, text);
  preferences.SetString(key, text);
  preferences.Flush();
  log.Write(fmt::format("Saved game unreadable ({}); kept aside as {}: {} bytes, SHA-256 {}", ReasonWithoutQuote(reason),
                        key, text.size(), platform::Sha256Hex(text)));
}

}  // namespace

void StateStore::Save(const State& state, std::string_view message, platform::Preferences& preferences,
                      platform::Log& log) {
  std::string& json = savedText;
  platform::WriteJson(state, json, [&log](std::string_view member) {
    log.Write(fmt::format("Saving: {} is not a finite number, wrote its default", member));
  });
  preferences.SetStringAndFlush(PLAYERPREF_STATE, json);
  log.WriteJoined(fmt::format("[{}]\n", message), json);
}

StateStore::Loaded StateStore::Load(platform::Preferences& preferences, platform::Log& log) {
  const std::string text = preferences.GetString(PLAYERPREF_STATE).value_or("{}");
  Loaded loaded;
  std::vector<std::string> faults;
  const auto onSkipped = [&](std::string_view member, std::string_view problem) {
    log.Write(fmt::format("Saved game: {} could not be read ({}); it keeps its default", member, problem));
    loaded.resetMembers.emplace_back(member);
    faults.push_back(fmt::format("{}: {}", member, problem));
  };
  try {
    loaded.state = platform::ReadJson<State>(text, onSkipped);
  } catch (const platform::JsonError& error) {  // not a JSON object: nothing was read
    faults.assign({error.what()});
  }
  if (!faults.empty()) {
    KeepAside(text, fmt::format("{}", fmt::join(faults, "; ")), preferences, log);
    loaded.keptAside = true;
  }
  // Written into the save's buffer, which the first save then finds mapped already.
  platform::WriteJson(loaded.state, savedText);
  log.WriteJoined("[Loading state]\n", savedText);
  return loaded;
}

}  // namespace tidewell
