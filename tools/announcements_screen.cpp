// The announcement of what is new, with its follow links, and the referral
// teaser.
#include <array>
#include <string_view>
#include <utility>

#include "panels.h"

namespace tidewell::panels {
namespace {

using namespace screen_kit;

// Shared by both popups below as the handler for a tap outside the card.
constexpr std::string_view CLOSE = "Main.ToggleMenuItem";

// Builds one link row, named so that it can be found in the tree. It sets no click handler itself.
// The caption box is 20 units narrower than the row, which keeps text off the rounded ends.
Json FollowRow(std::string_view name, float y, std::string_view caption) {
  Json row = Object(name);
  row["rect"] = Rect(0, y, 760, 80);
  row["image"] = Shape(palette::LINK, 20);
  row["children"] = Json::array({Label("Text", Rect(0, 0, 740, 80), caption, {.size = 34})});
  return row;
}

Json Announcement() {
  // Object name, then caption, in order from top to bottom.
  constexpr std::array<std::pair<std::string_view, std::string_view>, 4> FOLLOW{{
      {"FollowInstagramIncentive", "Follow on Instagram"},
      {"FollowTwitterIncentive", "Follow on Twitter"},
      {"FollowFacebookIncentive", "Follow on Facebook"},
      {"FollowYoutubeIncentive", "Subscribe on YouTube"},
  }};
  Json children = Json::array(
      {Label("Title", Rect(0, 360, 800, 100), "What's new", {.size = 64, .bold = true}),
       Label("Body", Rect(0, 200, 800, 180),
             "Thank you for keeping your habits with your bunny!\nFollow us for free carrots:", {.size = 40})});
  // Rows are 80 high and 100 apart, at y 40, -60, -160 and -260. The last ends at -300, just above
  // the button, whose top is at -315; a fifth row would run into it.
  for (std::size_t i = 0; i < FOLLOW.size(); ++i)
    children.push_back(FollowRow(FOLLOW[i].first, 40.0f - 100.0f * static_cast<float>(i), FOLLOW[i].second));
  children.push_back(Button("DailyRewardsButton", Rect(0, -370, 420, 110), "Get rewards",
                            "Announcement.RedirectToDailyRewards", {.captionSize = 40}));
  Json announcement =
      Popup("Announcement", {.width = 900, .height = 920, .onBackgroundTap = CLOSE}, std::move(children));
  // Set on the finished popup, so the behaviour sits on its root object, above the rows and the
  // button.
  announcement["behaviours"] = Json::array({"Announcement"});
  return announcement;
}

// Has no behaviour of its own: both its background tap and its button go to Main handlers.
Json ReferralRewardsAd() {
  return Popup("ReferralRewardsAd", {.width = 900, .height = 500, .onBackgroundTap = CLOSE},
               Json::array({Label("Title", Rect(0, 120, 800, 100), "Invite a friend", {.size = 60, .bold = true}),
                            Label("Body", Rect(0, -40, 800, 180),
                                  "Share your referral code with friends to earn carrots,\nenergy and an ultra rare skin!",
                                  {.size = 40}),
                            Button("ReferralButton", Rect(0, -170, 460, 110), "Get my code", "Main.RedirectToCloud",
                                   {.captionSize = 40})}));
}

}  // namespace

GeneratedFiles AnnouncementsScreen() {
  return {{"announcement.json", Announcement()}, {"referral_rewards_ad.json", ReferralRewardsAd()}};
}

}  // namespace tidewell::panels
