// What a habit row shows about its history: the week's count, the goal bar,
// the best streak and the completed days. Pure rules on plain values.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "habits/week_model.h"
#include "platform/color.h"
#include "platform/compact_text.h"

namespace tidewell::habits {

inline constexpr std::string_view PRIORITY_HIGH = "high";
inline constexpr std::string_view PRIORITY_MEDIUM = "medium";
inline constexpr std::string_view PRIORITY_LOW = "low";

inline constexpr float GOAL_BAR_WIDTH = 112.346f;
inline constexpr float GOAL_BAR_HEIGHT = 48.43f;

using History = std::vector<platform::CompactText>;
// Told why a history entry is not a tick count.
using UnreadableEntry = std::function<void(const std::string& reason)>;

// The days of one history, read once: what a habit row shows, for any week,
// without reading the entries again.
class HistoryDays {
 public:
  explicit HistoryDays(const History& history);

  // Days of the week whose day key text occurs in the history; each day counts once.
  int WeekCount(const WeekModel& week) const;
  // Longest run of consecutive calendar days; a day entered twice counts once.
  int BestStreak() const { return bestStreak_; }
  // For each column, whether some entry falls on that day.
  std::array<bool, DAYS_PER_WEEK> CompletedColumns(const WeekModel& week) const;
  // Why each entry that is not a tick count was skipped, in history order.
  const std::vector<std::string>& UnreadableReasons() const { return unreadable_; }

 private:
  std::vector<std::int64_t> days_;     // day numbers of the readable entries, ascending, each once
  std::vector<std::int64_t> dayKeys_;  // tick counts of the entries written exactly as day keys, ascending
  std::vector<std::string> unreadable_;
  int bestStreak_ = 0;
};

// The days of a history, read again only when its text has changed since
// the last call: a long history costs one comparison per rebuild, not a parse.
class HistoryDaysCache {
 public:
  const HistoryDays& For(const History& history);
  // The days of the history last given to For.
  const HistoryDays& Current() const { return *days_; }

 private:
  bool Holds(const History& history) const;
  std::string text_;               // the entries last read, one after another
  std::vector<std::size_t> ends_;  // where each of them ends in text_
  std::optional<HistoryDays> days_;
};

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
