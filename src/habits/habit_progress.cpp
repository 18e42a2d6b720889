#include "habits/habit_progress.h"

#include <algorithm>

#include <fmt/format.h>

namespace tidewell::habits {

using platform::DateTime;

namespace {

std::optional<std::int64_t> DayNumber(const std::string& entry, const UnreadableEntry& onUnreadable) {
  const std::optional<std::int64_t> ticks = platform::ParseTicks(entry);
  if (!ticks) {
    onUnreadable(fmt::format("\"{}\" is not a tick count", entry));
    return std::nullopt;
  }
  return *ticks / DateTime::TICKS_PER_DAY;
}

}  // namespace

int WeekCount(const History& history, const WeekModel& week) {
  std::array<std::string, DAYS_PER_WEEK> keys;
  for (int column = 0; column < DAYS_PER_WEEK; ++column) keys[column] = platform::DayKey(week.days[column]);
  // Keys of one week share their leading digits: one comparison rejects most
  // entries of a long history.
  const std::string_view first = keys.front();
  const std::string_view last = keys.back();
  const std::string_view shared =
      first.size() == last.size() ? first.substr(0, std::ranges::mismatch(first, last).in1 - first.begin()) : "";
  std::array<bool, DAYS_PER_WEEK> found{};
  for (const std::string& entry : history) {
    if (!entry.starts_with(shared)) continue;
    const auto key = std::ranges::find(keys, entry);
    if (key != keys.end()) found[key - keys.begin()] = true;
  }
  return static_cast<int>(std::ranges::count(found, true));
}

int EffectiveGoal(int goalPerWeek) { return std::max(goalPerWeek, 1); }

float GoalRatio(int weekCount, int goalPerWeek) {
  return std::min(static_cast<float>(weekCount) / static_cast<float>(EffectiveGoal(goalPerWeek)), 1.0f);
}

std::string_view GoalBandHex(float ratio) {
  if (ratio >= 1.0f) return "75FFF7";
  if (ratio >= 0.8f) return "58FF61";
  if (ratio >= 0.6f) return "BFFF77";
  if (ratio >= 0.4f) return "FFE583";
  if (ratio >= 0.2f) return "FFAC77";
  return "FF6069";
}

std::optional<platform::Color> PriorityTint(std::string_view priority) {
  if (priority == PRIORITY_HIGH) return platform::Color{219, 0, 0, 255};
  if (priority == PRIORITY_MEDIUM) return platform::Color{255, 165, 0, 255};
  if (priority == PRIORITY_LOW) return platform::Color{239, 239, 0, 255};
  return std::nullopt;
}

int BestStreak(const History& history, const UnreadableEntry& onUnreadable) {
  std::vector<std::int64_t> days;
  days.reserve(history.size());
  for (const std::string& entry : history)
    if (const auto day = DayNumber(entry, onUnreadable)) days.push_back(*day);
  // Histories are appended day by day, so they are nearly always in order already.
  if (!std::ranges::is_sorted(days)) std::ranges::sort(days);
  const auto duplicates = std::ranges::unique(days);
  days.erase(duplicates.begin(), duplicates.end());
  int best = 0;
  int run = 0;
  for (std::size_t i = 0; i < days.size(); ++i) {
    run = i > 0 && days[i] == days[i - 1] + 1 ? run + 1 : 1;
    best = std::max(best, run);
  }
  return best;
}

std::array<bool, DAYS_PER_WEEK> CompletedColumns(const History& history, const WeekModel& week,
                                                 const UnreadableEntry& onUnreadable) {
  const std::int64_t firstDay = week.days.front().Ticks() / DateTime::TICKS_PER_DAY;
  std::array<bool, DAYS_PER_WEEK> completed{};
  for (const std::string& entry : history) {
    const auto day = DayNumber(entry, onUnreadable);
    if (day && *day >= firstDay && *day < firstDay + DAYS_PER_WEEK) completed[*day - firstDay] = true;
  }
  return completed;
}

}  // namespace tidewell::habits
