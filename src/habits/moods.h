// The fifteen moods of the journal, in tally order (which also breaks ties),
// and how a day's mood is read from the history. A mood's name is the object
// name of its button and its picture in every panel that shows moods.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace tidewell {
struct MoodItem;
}

namespace tidewell::moods {

inline constexpr std::array<std::string_view, 15> MOODS{"best",  "good",    "okay",  "bad",     "awful",
                                                        "cool",  "crying",  "love",  "sleepy",  "worried",
                                                        "angry", "nervous", "dizzy", "annoyed", "sick"};
// The first choice of both mood panels, and the mood of a past day without a record.
inline constexpr std::string_view DEFAULT_MOOD = "okay";

// Position in MOODS; none for a name that is not one of the fifteen.
std::optional<std::size_t> MoodIndex(std::string_view mood);

// The first record of the day, if any.
const MoodItem* FindRecord(const std::vector<MoodItem>& history, std::int64_t dayKey);
MoodItem* FindRecord(std::vector<MoodItem>& history, std::int64_t dayKey);

// The picture a past day shows: its first record's mood, "okay" without a
// record or for a name that is not one of the fifteen.
std::string_view ShownMood(const std::vector<MoodItem>& history, std::int64_t dayKey);

}  // namespace tidewell::moods
