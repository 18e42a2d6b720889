// When the pet's once-a-day texts are due, and the text of the habit report.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/date_time.h"

namespace tidewell::platform {
class Log;
}

namespace tidewell {

struct HabitItem;

// The day's quote is due unless one was already given today. A stored day
// that cannot be read, or lies after today, counts as never.
bool DailyQuoteDue(std::string_view savedDayKey, const platform::DateTime& now);

// The habit report's stamp read back: none when it counts as never (unset,
// unreadable or after now), else the calendar day of the last report.
std::optional<platform::DateTime> LastReportDay(std::string_view savedStamp, const platform::DateTime& now);

// Praise for the habits done most since `since` (a local midnight) and a nudge
// towards the one done least; empty without habits. Completions that cannot
// be read are logged and skipped.
std::string HabitReportText(const std::vector<HabitItem>& habits, const platform::DateTime& since, platform::Log& log);

}  // namespace tidewell
