/*
 * Derives streaks, week counts and completed columns from a habit's history of tick-count texts.
 * HistoryDays parses the history once into two sorted lists, one of day numbers and one of exact
 * day keys, and its queries search those. HistoryDaysCache holds one parsed history beside a copy
 * of its text and parses again when the text differs. The free functions taking a history build a
 * new HistoryDays at each call; the goal and colour helpers work on plain values.
 */
#include "habits/habit_progress.h"

#include <algorithm>
#include <charconv>
#include <cstring>

#include <fmt/format.h>

namespace tidewell::habits {

using platform::DateTime;

namespace {

void Sort(std::vector<std::int64_t>& values) {
  // Histories are appended day by day, so they are nearly always in order already.
  if (!std::ranges::is_sorted(values)) std::ranges::sort(values);
}

// The input must be sorted, since just neighbouring equal values are dropped.
void Unique(std::vector<std::int64_t>& sorted) {
  const auto duplicates = std::ranges::unique(sorted);
  sorted.erase(duplicates.begin(), duplicates.end());
}

bool Contains(const std::vector<std::int64_t>& sorted, std::int64_t value) {
  return std::ranges::binary_search(sorted, value);
}

// Whether the entry is the very text DayKey writes for its tick count.
bool IsDayKeyText(std::string_view entry, std::int64_t ticks) {
  // The number must fall on a midnight and the text must be its plain form: "00" would not pass
  // for "0". The 24 characters below hold the longest 64-bit number with its sign.
  if (ticks % DateTime::TICKS_PER_DAY != 0) return false;
  char digits[24];
  const char* end = std::to_chars(digits, digits + sizeof digits, ticks).ptr;
  return entry == std::string_view(digits, static_cast<std::size_t>(end - digits));
}

// Whether two runs of bytes are equal. Entries are a few words long: word loads
// inline, the last one overlapping its forerunner, beat a call to memcmp for each.
bool SameBytes(const char* a, const char* b, std::size_t size) {
  auto word = [](const char* bytes) {
    std::uint64_t loaded;
    std::memcpy(&loaded, bytes, sizeof loaded);
    return loaded;
  };
  constexpr std::size_t WORD = sizeof(std::uint64_t);
  // Shorter runs cannot fill a word, and a word load would read outside them.
  if (size < WORD) return std::memcmp(a, b, size) == 0;
  // With 11 bytes, this last word covers bytes 3 to 10 and the loop adds bytes 0 to 7; the overlap
  // is harmless. With 8 bytes the loop does not run.
  std::uint64_t difference = word(a + size - WORD) ^ word(b + size - WORD);
  for (std::size_t i = 0; i + WORD < size; i += WORD) difference |= word(a + i) ^ word(b + i);
  return difference == 0;
}

}  // namespace

HistoryDays::HistoryDays(const History& history) {
  days_.reserve(history.size());
  for (const std::string_view entry : history) {
    const std::optional<std::int64_t> ticks = platform::ParseTicks(entry);
    if (!ticks) {
      unreadable_.push_back(fmt::format("\"{}\" is not a tick count", entry));
      continue;
    }
    // Division drops the time of day, so an entry at noon still marks its column and counts for
    // streaks. It is no day key, though, and WeekCount passes over it.
    days_.push_back(*ticks / DateTime::TICKS_PER_DAY);
    if (IsDayKeyText(entry, *ticks)) dayKeys_.push_back(*ticks);
  }
  Sort(days_);
  Sort(dayKeys_);
  Unique(dayKeys_);
  // A day recorded twice ends a run, as a gap does.
  int run = 0;
  // Must run before the duplicates leave days_: days 5, 6, 6, 7 give runs of 1, 2, 1, 2 and a best
  // of 2, where 5, 6, 7 would give 3.
  for (std::size_t i = 0; i < days_.size(); ++i) {
    run = i > 0 && days_[i] == days_[i - 1] + 1 ? run + 1 : 1;
    bestStreak_ = std::max(bestStreak_, run);
  }
  Unique(days_);
}

int HistoryDays::WeekCount(const WeekModel& week) const {
  // Counts days of the week and not entries, so a day recorded twice counts once.
  return static_cast<int>(std::ranges::count_if(
      week.days, [&](const DateTime& day) { return Contains(dayKeys_, day.Midnight().Ticks()); }));
}

std::array<bool, DAYS_PER_WEEK> HistoryDays::CompletedColumns(const WeekModel& week) const {
  std::array<bool, DAYS_PER_WEEK> completed{};
  for (int column = 0; column < DAYS_PER_WEEK; ++column)
    completed[column] = Contains(days_, week.days[column].Ticks() / DateTime::TICKS_PER_DAY);
  return completed;
}

bool HistoryDaysCache::Holds(const History& history) const {
  if (!days_ || history.size() != ends_.size()) return false;
  std::size_t begin = 0;
  for (std::size_t i = 0; i < history.size(); ++i) {
    const std::string_view entry = history[i];
    // Lengths are compared as well as bytes: "12", "3" and "1", "23" join to the same text but are
    // different histories.
    if (entry.size() != ends_[i] - begin || !SameBytes(entry.data(), text_.data() + begin, entry.size()))
      return false;
    begin = ends_[i];
  }
  return true;
}

// The text is compared, not the address, so a history changed in place is noticed. The returned
// reference is good until a call with a different history replaces the parsed days.
const HistoryDays& HistoryDaysCache::For(const History& history) {
  if (Holds(history)) return *days_;
  text_.clear();
  ends_.clear();
  for (const std::string_view entry : history) {
    text_ += entry;
    ends_.push_back(text_.size());
  }
  days_.emplace(history);
  return *days_;
}

int WeekCount(const History& history, const WeekModel& week) { return HistoryDays(history).WeekCount(week); }

// A goal of 0 or less counts as 1, which keeps GoalRatio from dividing by zero.
int EffectiveGoal(int goalPerWeek) { return std::max(goalPerWeek, 1); }

float GoalRatio(int weekCount, int goalPerWeek) {
  // 2 of 5 gives 0.4; 5 of 4 would give 1.25 and is capped at 1.
  return std::min(static_cast<float>(weekCount) / static_cast<float>(EffectiveGoal(goalPerWeek)), 1.0f);
}

std::string_view GoalBandHex(float ratio) {
  // Tested from the top, each bound included: 3 of 4 is 0.75, misses 0.8 and takes the 0.6 colour.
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
  const HistoryDays days(history);
  // Reports each unreadable entry once; such entries are otherwise left out and do not stop the
  // count.
  for (const std::string& reason : days.UnreadableReasons()) onUnreadable(reason);
  return days.BestStreak();
}

std::array<bool, DAYS_PER_WEEK> CompletedColumns(const History& history, const WeekModel& week,
                                                 const UnreadableEntry& onUnreadable) {
  const HistoryDays days(history);
  for (const std::string& reason : days.UnreadableReasons()) onUnreadable(reason);
  return days.CompletedColumns(week);
}

}  // namespace tidewell::habits
