// A local moment by its civil date and time, for tests and benchmarks.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>

#include "platform/date_time.h"

namespace tidewell::testing {

// Throws for a date or time that does not exist, so a typo in a test fails it.
inline platform::DateTime At(int year, int month, int day, int hour = 0, int minute = 0, int second = 0,
                             std::int64_t subSecondTicks = 0) {
  const auto moment = platform::DateTime::FromCivil(year, month, day, hour, minute, second, subSecondTicks);
  if (!moment)
    throw std::invalid_argument("no such moment: " + std::to_string(year) + "-" + std::to_string(month) + "-" +
                                std::to_string(day) + " " + std::to_string(hour) + ":" + std::to_string(minute) +
                                ":" + std::to_string(second));
  return *moment;
}

}  // namespace tidewell::testing
