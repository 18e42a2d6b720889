/*
 * Holds the referral rules as functions without shared state: checking, normalising and drawing
 * codes, working out rewards, and handling the comma-joined e-mail list. DrawReferralCode takes
 * its random source as an argument, so the caller decides where the numbers come from.
 */
#include "online/referral_rules.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <random>

#include <fmt/format.h>

namespace tidewell {

bool IsReferralCode(std::string_view code) {
  return code.size() == REFERRAL_CODE_LENGTH && std::ranges::all_of(code, [](char c) {
           return REFERRAL_CODE_ALPHABET.find(c) != std::string_view::npos;
         });
}

std::string ReferralCodeTyped(std::string_view typed) {
  std::string code(typed);
  std::ranges::transform(code, code.begin(), [](char c) {
    // The cast is needed because toupper is undefined for negative char values other than EOF.
    return static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  });
  return code;
}

int SystemUniformBelow(int bound) {
  std::random_device source;
  // The distribution includes both ends, hence bound - 1; bound must be at least 1.
  return std::uniform_int_distribution<int>(0, bound - 1)(source);
}

std::string DrawReferralCode(const UniformBelow& uniformBelow) {
  std::string code;
  for (std::size_t i = 0; i < REFERRAL_CODE_LENGTH; ++i)
    code += REFERRAL_CODE_ALPHABET[static_cast<std::size_t>(
        uniformBelow(static_cast<int>(REFERRAL_CODE_ALPHABET.size())))];
  return code;
}

ReferralReward RewardForReferrals(std::int64_t countBeforeRedeem, std::int64_t count) {
  struct Pay {
    int carrots;
    int energy;
  };
  constexpr std::array<Pay, REWARDED_REFERRALS> PAY{{{1000, 1000}, {1000, 1000}, {3000, 2000}, {1000, 1000}, {1000, 1000}}};
  ReferralReward reward;
  const std::int64_t last = std::min(count, REWARDED_REFERRALS);
  // Pays only the referrals added since the last redeem: going from 1 to 3 adds entries 1 and 2,
  // so 4000 carrots and 3000 energy. Counts past the table add nothing.
  for (std::int64_t i = std::max<std::int64_t>(countBeforeRedeem, 0); i < last; ++i) {
    reward.carrots += PAY[static_cast<std::size_t>(i)].carrots;
    reward.energy += PAY[static_cast<std::size_t>(i)].energy;
    if (i == REWARDED_REFERRALS - 1) reward.unlocksSkin = true;
  }
  return reward;
}

std::vector<std::string> SplitEmails(std::string_view emails) {
  std::vector<std::string> list;
  std::size_t start = 0;
  while (true) {
    const std::size_t comma = emails.find(',', start);
    // For the last piece comma is npos, and substr cuts the huge length to the rest. Empty text
    // gives one empty entry, not an empty list.
    list.emplace_back(emails.substr(start, comma - start));
    if (comma == std::string_view::npos) return list;
    start = comma + 1;
  }
}

std::string JoinEmails(const std::vector<std::string>& emails) { return fmt::format("{}", fmt::join(emails, ",")); }

std::optional<std::string_view> ReferralSubmitFault(const std::vector<std::string>& emails, std::string_view email) {
  if (std::ranges::find(emails, email) == emails.end()) return std::nullopt;
  // The list's size picks the wording: a match in a list of one is a self-referral, in a longer
  // list an earlier credit.
  return emails.size() == 1 ? "You cannot refer yourself!" : "Referred person already got credit!";
}

}  // namespace tidewell
