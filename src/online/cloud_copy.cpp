/*
 * Turns a saved game into JSON without its cached leaderboard, and reads such text back, giving
 * nullopt when parsing throws JsonError.
 */
#include "online/cloud_copy.h"

#include "platform/json_record.h"

namespace tidewell {

std::string CloudCopyJson(const State& state) {
  State copy = state;
  copy.leaderboardList.clear();
  return platform::WriteJson(copy);
}

std::optional<State> ReadCloudCopy(std::string_view json) {
  try {
    return platform::ReadJson<State>(json);
  } catch (const platform::JsonError&) {
    return std::nullopt;
  }
}

}  // namespace tidewell
