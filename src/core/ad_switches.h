// The developer switches of the rewarded ads: integer preferences, 1 for on,
// read by the ads code at every request and written by the developer panel.
#pragma once

#include <string_view>

namespace tidewell {

// 1: ads come from the ads service's public test unit.
inline constexpr std::string_view TEST_ADS_PREFERENCE = "testads";
// 1: a rewarded ad is replaced by the 30-second practice countdown.
inline constexpr std::string_view SUPERFICIAL_ADS_PREFERENCE = "superficialads";

}  // namespace tidewell
