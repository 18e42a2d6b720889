/*
 * Decides from plain values who may enter the leaderboard and turns the service's answer into a
 * ranked list. No function keeps state between calls, so a result depends on the arguments and the
 * constant blocklist alone. SubmissionEntry and MinimumStandardFault share one test for a worn
 * costume, so the items counted are the items sent.
 */
#include "online/leaderboard_rules.h"

#include <algorithm>
#include <ranges>
#include <regex>

#include "core/state.h"
#include "platform/json_record.h"

namespace tidewell {

namespace {
bool IsWornCostume(const OwnedItem& item) { return item.isBunnyCostume && item.visible; }
}  // namespace

bool IsProfanity(std::string_view displayName) {
  std::string pattern = "(";
  bool first = true;
  for (std::string_view entry : ProfanityList()) {
    if (!first) pattern += '|';
    pattern += entry;
    first = false;
  }
  pattern += ')';
  const std::regex blocklist(pattern, std::regex::icase | std::regex::ECMAScript);
  return std::regex_search(displayName.begin(), displayName.end(), blocklist);
}

std::optional<StandardFault> MinimumStandardFault(const State& state) {
  constexpr std::string_view TOO_LOW = "Level too low for leaderboard";
  if (state.level > MAX_LEADERBOARD_LEVEL) return StandardFault{"Level too high for leaderboard", true};
  if (state.level < MIN_LEADERBOARD_LEVEL) return StandardFault{TOO_LOW, true};
  const auto& cached = state.leaderboardList;
  // A full cached list raises the bar to its last entry, and a tie is refused: if place 100 has
  // level 40, level 40 fails and 41 passes.
  if (cached.size() >= static_cast<std::size_t>(TOTAL_LEADERBOARD_ITEMS) &&
      state.level <= cached[TOTAL_LEADERBOARD_ITEMS - 1].level)
    return StandardFault{TOO_LOW, true};
  if (std::ranges::count_if(state.ownedItems, IsWornCostume) < MIN_LEADERBOARD_COSTUMES)
    return StandardFault{"Your rabbit needs at least 5 customizations", false};
  return std::nullopt;
}

// Compares whole pieces, so "ann" is not found in "anna,bob"; spaces around a comma would count as
// part of an id.
bool IsBanned(std::string_view bannedList, std::string_view userId) {
  for (const auto piece : std::views::split(bannedList, ','))
    if (std::string_view(piece.begin(), piece.end()) == userId) return true;
  return false;
}

LeaderboardItem SubmissionEntry(std::string_view displayName, const State& state) {
  LeaderboardItem entry;
  entry.displayName = std::string(displayName);
  entry.level = state.level;
  std::ranges::copy_if(state.ownedItems, std::back_inserter(entry.bunnyCostume), IsWornCostume);
  return entry;
}

LeaderboardList BuildLeaderboardList(std::span<const LeaderboardChild> children, std::string_view userId) {
  LeaderboardList list;
  for (const LeaderboardChild& child : children | std::views::reverse) {
    try {
      list.items.push_back(platform::ReadJson<LeaderboardItem>(child.json));
    } catch (const platform::JsonError&) {
      ++list.skipped;
      continue;
    }
    // The entry is already added, so the size is its 1-based place: children of levels 5, 7 and 9
    // with the user at 7 give rank 2.
    if (!userId.empty() && child.key == userId) list.yourRank = static_cast<int>(list.items.size());
  }
  return list;
}

bool WornOnLeaderboard(const OwnedItem& item) {
  return item.category == "carrots" && item.isBunnyCostume && item.visible;
}

}  // namespace tidewell
