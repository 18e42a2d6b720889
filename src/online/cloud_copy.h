// The saved game as it travels to and from the cloud.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/state.h"

namespace tidewell {

// The JSON of `state` as saved locally, with an empty leaderboard cache; the
// running game is not touched.
std::string CloudCopyJson(const State& state);
// The saved game of a cloud copy; none when the text is not one. Members the
// copy lacks keep their defaults.
std::optional<State> ReadCloudCopy(std::string_view json);

}  // namespace tidewell
