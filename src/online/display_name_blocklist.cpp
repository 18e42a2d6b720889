// The display names refused on the leaderboard, built from the data file
// assets/data/display_name_blocklist.txt, which the online service reads too.
// Each entry is a lower-case fragment of a case-insensitive pattern: it also
// matches inside longer words, and a few use pattern characters to catch
// stretched spellings.
#include <string_view>

#include "online/leaderboard_rules.h"

namespace tidewell {

namespace {
constexpr std::string_view PROFANITY_LIST[] = {
#include "online/display_name_blocklist.inc"
};
}  // namespace

std::span<const std::string_view> ProfanityList() { return PROFANITY_LIST; }

}  // namespace tidewell
