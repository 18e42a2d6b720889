// The leaderboard's rules that need no screen: the display-name blocklist,
// the standard a pet must meet, the banned list, the entry a user submits and
// the list built from the service's answer.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/records.h"

namespace tidewell {

struct State;

inline constexpr int TOTAL_LEADERBOARD_ITEMS = 100;
inline constexpr int UNSIGNED_LEADERBOARD_ITEMS = 10;
inline constexpr int MAX_LEADERBOARD_LEVEL = 9999;
inline constexpr int MIN_LEADERBOARD_LEVEL = 6;
inline constexpr int MIN_LEADERBOARD_COSTUMES = 5;

// The blocklist's entries: lower-case pattern fragments.
std::span<const std::string_view> ProfanityList();
// True when some entry of the blocklist matches anywhere in the name, in any letter case.
bool IsProfanity(std::string_view displayName);

// Why the pet may not be submitted yet, and whether that closes the form's
// button for the run.
struct StandardFault {
  std::string_view message;
  bool disablesSubmit;
};
std::optional<StandardFault> MinimumStandardFault(const State& state);

// Whether the banned list (user ids joined with ",") names the user exactly.
bool IsBanned(std::string_view bannedList, std::string_view userId);

// The entry written for the user: the name as typed, the level and the costume worn now.
LeaderboardItem SubmissionEntry(std::string_view displayName, const State& state);

// One child of the leaderboard query, in query order (lowest level first).
struct LeaderboardChild {
  std::string key;
  std::string json;
};
struct LeaderboardList {
  std::vector<LeaderboardItem> items;  // best first
  int yourRank = -1;                   // 1-based place of the user's entry; -1 when absent
  int skipped = 0;                     // children that were not leaderboard entries
};
// Best first; a child that is not an entry is left out and does not take a place.
LeaderboardList BuildLeaderboardList(std::span<const LeaderboardChild> children, std::string_view userId);

// Whether a dressed copy wears this entry of a submitted costume list.
bool WornOnLeaderboard(const OwnedItem& item);

}  // namespace tidewell
