// Names of usage events.
#pragma once

#include <cstddef>
#include <string_view>

namespace tidewell {

// The analytics service takes names of at most this many UTF-16 units.
inline constexpr std::size_t MAX_EVENT_NAME_UNITS = 40;

// The longest start of the UTF-8 `message` that fits in `maxUnits` UTF-16
// units and ends at a character's boundary: a character outside the basic
// plane counts two units and is never split; a malformed byte counts one.
std::string_view EventName(std::string_view message, std::size_t maxUnits = MAX_EVENT_NAME_UNITS);

}  // namespace tidewell
