/*
 * Checks the rules behind accounts, referrals and the leaderboard as plain function calls, with no
 * app, screen or online service running. Many tests walk a table whose rows sit at the edges of a
 * rule, so a dropped row can leave a limit untested. Where a function can refuse for several
 * reasons, the expected message also fixes which check comes first. One test reads the shipped
 * blocklist from disk and needs the source tree in place.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "backend/access_rules.h"
#include "core/state.h"
#include "online/account_input.h"
#include "online/leaderboard_rules.h"
#include "online/referral_rules.h"

namespace tidewell {
namespace {

// --- Account input ---------------------------------------------------------------

TEST(AccountInputTest, SignupChecksComeInTheirOrder) {
  // An empty fault means the input is accepted. A row with several mistakes expects the text of
  // the first check that fails.
  struct Case {
    std::string_view email, password, confirmation;
    std::optional<std::string_view> fault;
  };
  // The last two rows fix the unit of length. Counted in bytes, the five accented letters would be
  // 10 and pass; counted in characters, the three rabbits would be 3 and fail. UTF-16 units, 5 and
  // 6, give both expected results against the minimum of 6.
  const Case cases[] = {
      {"", "", "", "Please enter a valid email address."},
      {"no-at-sign", "secret1", "secret1", "Please enter a valid email address."},
      {"a@b", "", "", "Please enter a new password."},
      {"a@b", "12345", "12345", "Password must be at least 6 characters."},
      {"a@b", "123456", "", "Please confirm your password."},
      {"a@b", "123456", "123457", "Passwords do not match."},
      {"a@b", "Secret", "secret", "Passwords do not match."},
      {"a@b", "123456", "123456", std::nullopt},
      {"@", " pass ", " pass ", std::nullopt},  // spaces count in a password
      {"a@b", "\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9", "\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9",
       "Password must be at least 6 characters."},  // five two-byte letters are five units
      {"a@b", "\xF0\x9F\x90\x87\xF0\x9F\x90\x87\xF0\x9F\x90\x87", "\xF0\x9F\x90\x87\xF0\x9F\x90\x87\xF0\x9F\x90\x87",
       std::nullopt},  // three rabbits are six units
  };
  for (const Case& c : cases)
    EXPECT_EQ(SignupInputFault(c.email, c.password, c.confirmation), c.fault) << c.email << " / " << c.password;
}

TEST(AccountInputTest, LoginAndResetCheckTheAddressFirst) {
  // A login password has no minimum length: one character passes here although sign-up would
  // refuse it.
  EXPECT_EQ(LoginInputFault("", "x"), "Please enter a valid email address.");
  EXPECT_EQ(LoginInputFault("a@b", ""), "Please enter a password.");
  EXPECT_EQ(LoginInputFault("a@b", "x"), std::nullopt);
  EXPECT_EQ(ResetInputFault("ab"), "Please enter a valid email address.");
  EXPECT_EQ(ResetInputFault("a@b"), std::nullopt);
}

TEST(AccountInputTest, EmailLosesOuterWhiteSpaceOnly) {
  EXPECT_EQ(TrimmedEmail("  a b@c \t\n"), "a b@c");
  EXPECT_EQ(TrimmedEmail("   "), "");
  EXPECT_EQ(TrimmedEmail("x@y"), "x@y");
}

// --- Referral codes ----------------------------------------------------------------

TEST(ReferralRulesTest, CodeFormIsSixOfTheAlphabet) {
  for (std::string_view good : {"ABC123", "ZZZZZZ", "000000"}) EXPECT_TRUE(IsReferralCode(good)) << good;
  // The form check does not raise case itself, so abc123 fails; typed text has to go through
  // ReferralCodeTyped first, as below.
  for (std::string_view bad : {"", "ABC12", "ABC1234", "abc123", "ABC-12", "AB C12", "ABC12\xC3\x84"})
    EXPECT_FALSE(IsReferralCode(bad)) << bad;
  EXPECT_EQ(ReferralCodeTyped("ab1cD9"), "AB1CD9");
  EXPECT_TRUE(IsReferralCode(ReferralCodeTyped("ab1cd9")));
}

TEST(ReferralRulesTest, DrawnCodeTakesEachCharacterFromItsDraw) {
  // The alphabet is A to Z followed by 0 to 9, so 0 gives A, 25 gives Z, 26 gives 0 and 35 gives
  // 9. The list holds six draws and is indexed without a bound, so the function must ask exactly
  // once per character.
  std::vector<int> draws = {0, 25, 26, 35, 1, 10};
  std::size_t next = 0;
  const std::string code = DrawReferralCode([&](int bound) {
    EXPECT_EQ(bound, 36);
    return draws[next++];
  });
  EXPECT_EQ(code, "AZ09BK");
  for (int i = 0; i < 20; ++i) EXPECT_TRUE(IsReferralCode(DrawReferralCode()));
}

// The mark in before is the number of referrals already paid for. From 4000, 2000 and 1000 carrots
// for 2..4, 3..5 and 4..5 it follows that the fourth and fifth pay 1000 each and the third 3000.
// The skin comes when the fifth lies in the paid range; a mark at or above the count pays nothing.
TEST(ReferralRulesTest, RewardPaysEachNewReferralOnceUpToTheFifth) {
  struct Case {
    std::int64_t before, count;
    int carrots, energy;
    bool skin;
  };
  const Case cases[] = {
      {0, 0, 0, 0, false},       {0, 1, 1000, 1000, false},  {2, 4, 4000, 3000, false},
      {0, 5, 7000, 6000, true},  {0, 6, 7000, 6000, true},   {3, 5, 2000, 2000, true},
      {4, 5, 1000, 1000, true},  {5, 8, 0, 0, false},        {5, 5, 0, 0, false},
      {7, 3, 0, 0, false},       {-4, 1, 1000, 1000, false},  // a negative mark pays from the first
  };
  for (const Case& c : cases) {
    const ReferralReward reward = RewardForReferrals(c.before, c.count);
    EXPECT_EQ(reward.carrots, c.carrots) << c.before << ".." << c.count;
    EXPECT_EQ(reward.energy, c.energy) << c.before << ".." << c.count;
    EXPECT_EQ(reward.unlocksSkin, c.skin) << c.before << ".." << c.count;
  }
}

TEST(ReferralRulesTest, EmailsSplitKeepingEmptyPiecesAndJoinBack) {
  EXPECT_EQ(SplitEmails("a@x"), std::vector<std::string>{"a@x"});
  EXPECT_EQ(SplitEmails("a@x,,b@y"), (std::vector<std::string>{"a@x", "", "b@y"}));
  // An empty text gives one empty piece, not an empty list, so the number of pieces is not always
  // the number of addresses.
  EXPECT_EQ(SplitEmails(""), std::vector<std::string>{""});
  EXPECT_EQ(JoinEmails({"a@x", "b@y"}), "a@x,b@y");
}

// The wording depends on the length of the list. An address standing alone is the owner's and gets
// the self-referral message; once others follow it, the same owner gets the message about credit.
TEST(ReferralRulesTest, SubmitterMustNotBeListed) {
  EXPECT_EQ(ReferralSubmitFault({"me@x"}, "me@x"), "You cannot refer yourself!");
  EXPECT_EQ(ReferralSubmitFault({"owner@x", "me@x"}, "me@x"), "Referred person already got credit!");
  EXPECT_EQ(ReferralSubmitFault({"me@x", "friend@y"}, "me@x"), "Referred person already got credit!");
  EXPECT_EQ(ReferralSubmitFault({"owner@x"}, "Owner@x"), std::nullopt);  // compared exactly
  EXPECT_EQ(ReferralSubmitFault({"owner@x"}, "me@x"), std::nullopt);
}

// --- Leaderboard ---------------------------------------------------------------------

TEST(LeaderboardRulesTest, BlocklistMatchesInsideWordsInAnyCase) {
  for (std::string_view refused : {"SHITHEAD", "xXbitchXx", "Fuuuuck", "sh1t", "the asshole", "WHOOORE",
                                   "motherfocker", "S L U T", "Neck Yourself"})
    EXPECT_TRUE(IsProfanity(refused)) << refused;
  for (std::string_view allowed : {"Bunny Queen", "   ", "", "Hoppy", "Carrot Cake", "Peanut Butter", "Shiitake Stew"})
    EXPECT_FALSE(IsProfanity(allowed)) << allowed;
}

// The one shipped list: the online service reads the data file, the game is built with it.
TEST(LeaderboardRulesTest, TheShippedBlocklistHasItsForm) {
  const std::vector<std::string> shipped =
      backend::LoadBlocklist(TIDEWELL_SOURCE_DIR "/assets/data/display_name_blocklist.txt");
  EXPECT_TRUE(std::ranges::equal(shipped, ProfanityList()));
  // Entries are 2 to 27 characters long, in lower case, with no space at either end.
  const std::regex form("[a-z0-9.+*]([a-z0-9 .+*]{0,25})[a-z0-9.+*]");
  std::set<std::string> seen;
  int spaced = 0, withDigit = 0, patterns = 0;
  for (const std::string& entry : shipped) {
    EXPECT_TRUE(std::regex_match(entry, form)) << entry;
    EXPECT_EQ(entry.find("  "), std::string::npos) << entry;
    EXPECT_TRUE(seen.insert(entry).second) << "listed twice: " << entry;
    spaced += entry.find(' ') != std::string::npos;
    withDigit += std::ranges::any_of(entry, [](char c) { return c >= '0' && c <= '9'; });
    patterns += entry.find_first_of(".+*") != std::string::npos;
  }
  // Fixed totals make a change to the list show up here, so they have to be updated together with
  // the data file.
  EXPECT_EQ(shipped.size(), 965u);
  EXPECT_EQ(spaced, 173);
  EXPECT_EQ(withDigit, 40);
  EXPECT_EQ(patterns, 6);
}

OwnedItem Costume(std::string id, bool visible, std::string category = "carrots") {
  OwnedItem item;
  item.isBunnyCostume = true;
  item.id = std::move(id);
  item.visible = visible;
  item.category = std::move(category);
  return item;
}

// Adds a hidden costume and a visible piece of furniture as decoys. With visibleCostumes 4 the pet
// owns six items, five of them visible, and must still fall short of five customizations.
State PetWithCostumes(int level, int visibleCostumes) {
  State state;
  state.level = level;
  for (int i = 0; i < visibleCostumes; ++i) state.ownedItems.push_back(Costume("c" + std::to_string(i), true));
  state.ownedItems.push_back(Costume("hidden", false));
  OwnedItem furniture;
  furniture.isSingleUnlockable = true;
  furniture.visible = true;
  state.ownedItems.push_back(furniture);
  return state;
}

TEST(LeaderboardRulesTest, StandardGatesInTheirOrder) {
  struct Case {
    int level, costumes, cachedEntries, hundredthLevel;
    std::optional<std::string_view> message;
    bool disables;
  };
  // The first row has no costumes either, which shows that the level is judged first. With a full
  // cache the level must exceed the hundredth, so 40 against 40 fails and 41 passes.
  const Case cases[] = {
      {10000, 0, 0, 0, "Level too high for leaderboard", true},
      {9999, 5, 0, 0, std::nullopt, false},
      {5, 9, 0, 0, "Level too low for leaderboard", true},
      {6, 5, 99, 500, std::nullopt, false},  // a short cache never blocks
      {40, 9, 100, 40, "Level too low for leaderboard", true},
      {41, 5, 100, 40, std::nullopt, false},
      {41, 5, 120, 40, std::nullopt, false},
      {50, 4, 0, 0, "Your rabbit needs at least 5 customizations", false},
  };
  for (const Case& c : cases) {
    State state = PetWithCostumes(c.level, c.costumes);
    for (int i = 0; i < c.cachedEntries; ++i) {
      LeaderboardItem entry;
      // Index 99 is the hundredth entry. With 120 entries the last has level 881, so comparing
      // against the end of the list would refuse 41 where the hundredth, 40, lets it in.
      entry.level = i == 99 ? c.hundredthLevel : 1000 - i;
      state.leaderboardList.push_back(entry);
    }
    const auto fault = MinimumStandardFault(state);
    ASSERT_EQ(fault.has_value(), c.message.has_value()) << c.level;
    if (fault) {
      EXPECT_EQ(fault->message, *c.message) << c.level;
      EXPECT_EQ(fault->disablesSubmit, c.disables) << c.level;
    }
  }
}

TEST(LeaderboardRulesTest, BannedListNamesIdsExactly) {
  EXPECT_TRUE(IsBanned("u1,u2,u3", "u2"));
  EXPECT_TRUE(IsBanned("u2", "u2"));
  // The text u22 contains u2, so a plain substring search would ban the wrong user.
  EXPECT_FALSE(IsBanned("u12,u22", "u2"));
  EXPECT_FALSE(IsBanned("", "u2"));
  EXPECT_FALSE(IsBanned("U2", "u2"));
}

TEST(LeaderboardRulesTest, EntryCarriesNameAsTypedAndWornCostumes) {
  const State state = PetWithCostumes(12, 2);
  const LeaderboardItem entry = SubmissionEntry("  Hop ", state);
  EXPECT_EQ(entry.displayName, "  Hop ");
  EXPECT_EQ(entry.level, 12);
  ASSERT_EQ(entry.bunnyCostume.size(), 2u);
  EXPECT_EQ(entry.bunnyCostume[0].id, "c0");
  EXPECT_EQ(entry.bunnyCostume[1].id, "c1");
}

// Rank counts from 1 in the sorted list, after broken entries are gone: level 9 comes behind 30
// and before 7, giving 2. A missing costume list is accepted, as top shows, while a level given as
// text makes the entry count as skipped.
TEST(LeaderboardRulesTest, ListIsBestFirstSkipsBrokenEntriesAndFindsOwnRank) {
  const std::vector<LeaderboardChild> children = {
      {"zed", R"({"displayName":"low","level":7,"bunnyCostume":[]})"},
      {"broken", "not json"},
      {"me", R"({"displayName":"mine","level":9,"bunnyCostume":[]})"},
      {"wrong", R"({"displayName":"x","level":"high"})"},
      {"top", R"({"displayName":"best","level":30})"},
  };
  const LeaderboardList list = BuildLeaderboardList(children, "me");
  ASSERT_EQ(list.items.size(), 3u);
  EXPECT_EQ(list.items[0].displayName, "best");
  EXPECT_EQ(list.items[1].displayName, "mine");
  EXPECT_EQ(list.items[2].displayName, "low");
  EXPECT_EQ(list.yourRank, 2);
  EXPECT_EQ(list.skipped, 2);
  // No user, or one whose own entry was skipped, has rank -1.
  EXPECT_EQ(BuildLeaderboardList(children, "").yourRank, -1);
  EXPECT_EQ(BuildLeaderboardList(children, "broken").yourRank, -1);
  EXPECT_TRUE(BuildLeaderboardList({}, "me").items.empty());
}

TEST(LeaderboardRulesTest, CopiesWearOnlyVisibleCarrotCostumes) {
  EXPECT_TRUE(WornOnLeaderboard(Costume("hat", true)));
  EXPECT_FALSE(WornOnLeaderboard(Costume("hat", false)));
  EXPECT_FALSE(WornOnLeaderboard(Costume("hat", true, "bedroom")));
  OwnedItem furniture = Costume("bed", true);
  furniture.isBunnyCostume = false;
  EXPECT_FALSE(WornOnLeaderboard(furniture));
}

}  // namespace
}  // namespace tidewell
