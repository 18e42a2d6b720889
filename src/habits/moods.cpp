/*
 * Looks moods up by name and records by day with linear searches in which the first match wins.
 */
#include "habits/moods.h"

#include <algorithm>

#include "core/records.h"

namespace tidewell::moods {

std::optional<std::size_t> MoodIndex(std::string_view mood) {
  const auto found = std::ranges::find(MOODS, mood);
  if (found == MOODS.end()) return std::nullopt;
  return static_cast<std::size_t>(found - MOODS.begin());
}

// The key must equal the stored date exactly. The pointer aims into the vector, so adding a record
// can invalidate it.
const MoodItem* FindRecord(const std::vector<MoodItem>& history, std::int64_t dayKey) {
  const auto record = std::ranges::find(history, dayKey, &MoodItem::date);
  return record == history.end() ? nullptr : &*record;
}

MoodItem* FindRecord(std::vector<MoodItem>& history, std::int64_t dayKey) {
  const auto record = std::ranges::find(history, dayKey, &MoodItem::date);
  return record == history.end() ? nullptr : &*record;
}

std::string_view ShownMood(const std::vector<MoodItem>& history, std::int64_t dayKey) {
  const MoodItem* record = FindRecord(history, dayKey);
  if (!record || !MoodIndex(record->mood)) return DEFAULT_MOOD;
  // Returns the constant's own text, not the record's, so the view outlives changes to the
  // history.
  return MOODS[*MoodIndex(record->mood)];
}

}  // namespace tidewell::moods
