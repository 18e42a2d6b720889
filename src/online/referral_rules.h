// Referral codes: their form, how a new one is drawn, what the owner is paid
// for new referrals, and who may still submit a code.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tidewell {

inline constexpr std::string_view REFERRAL_CODE_ALPHABET = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
inline constexpr std::size_t REFERRAL_CODE_LENGTH = 6;
// Referrals beyond this many earn nothing more.
inline constexpr std::int64_t REWARDED_REFERRALS = 5;
inline constexpr std::string_view REFERRAL_SKIN_ID = "holographicSkin";

// Six characters of the alphabet, nothing else.
bool IsReferralCode(std::string_view code);
// A typed code as it is looked up: upper case.
std::string ReferralCodeTyped(std::string_view typed);

// Draws uniformly below its bound; the default reads the system's random source.
using UniformBelow = std::function<int(int bound)>;
int SystemUniformBelow(int bound);
std::string DrawReferralCode(const UniformBelow& uniformBelow = SystemUniformBelow);

struct ReferralReward {
  int carrots = 0;
  int energy = 0;
  bool unlocksSkin = false;  // the fifth referral is among those paid
};
// The pay for referral numbers countBeforeRedeem up to count - 1, counted
// from 0; only the first REWARDED_REFERRALS numbers pay.
ReferralReward RewardForReferrals(std::int64_t countBeforeRedeem, std::int64_t count);

// `emails` as stored: addresses joined with ",".
std::vector<std::string> SplitEmails(std::string_view emails);
std::string JoinEmails(const std::vector<std::string>& emails);

// Why `email` may not submit a code whose record lists `emails`, or none.
std::optional<std::string_view> ReferralSubmitFault(const std::vector<std::string>& emails, std::string_view email);

}  // namespace tidewell
