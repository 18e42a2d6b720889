// What a habit row shows about its history: the week's count, the goal bar,
// the best streak and the completed days. Pure rules on plain values.
#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "habits/week_model.h"
#include "platform/color.h"

namespace tidewell::habits {

inline constexpr std::string_view PRIORITY_HIGH = "high";
inline constexpr std::string_view PRIORITY_MEDIUM = "medium";
inline constexpr std::string_view PRIORITY_LOW = "low";

inline constexpr float GOAL_BAR_WIDTH = 112.346f;
inline constexpr float GOAL_BAR_HEIGHT = 48.43f;

using History = std::vector<std::string>;
// Told why a history entry is not a tick count.
using UnreadableEntry = std::function<void(const std::string& reason)>;

// Days of the week whose day key text occurs in the history; each day counts once.
int WeekCount(const History& history, const WeekModel& week);

// Saved goals below 1 (imported or cloud data) count as 1; the record keeps its value.
int EffectiveGoal(int goalPerWeek);

// min(count / goal, 1) in single precision.
float GoalRatio(int weekCount, int goalPerWeek);

// The goal colour band of a ratio, six hexadecimal digits.
std::string_view GoalBandHex(float ratio);

// The tint of a priority's mark; none for an unknown priority text.
std::optional<platform::Color> PriorityTint(std::string_view priority);

// Longest run of consecutive calendar days in the history; a day entered
// twice counts once.
int BestStreak(const History& history, const UnreadableEntry& onUnreadable);

// For each column, whether some entry falls on that day.
std::array<bool, DAYS_PER_WEEK> CompletedColumns(const History& history, const WeekModel& week,
                                                 const UnreadableEntry& onUnreadable);

}  // namespace tidewell::habits
