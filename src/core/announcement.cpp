/*
 * Shows the follow rewards not yet taken and leads on to the daily rewards. The choice is made
 * afresh each time the popup is enabled, from flags in the saved game, so a reward taken while it
 * is open stays in view until the next opening.
 */
#include "core/announcement.h"

#include "core/main.h"
#include "platform/game_object.h"
#include "platform/handler_registry.h"
#include "platform/scene.h"

namespace tidewell {

using platform::ScreenPath;

namespace {
// Defined ahead of the four paths built on it, as a file's globals are initialised from top to
// bottom.
const ScreenPath ANNOUNCEMENT{CANVAS, "Announcement"};
const ScreenPath FOLLOW_INSTAGRAM{ANNOUNCEMENT, "FollowInstagramIncentive"};
const ScreenPath FOLLOW_TWITTER{ANNOUNCEMENT, "FollowTwitterIncentive"};
const ScreenPath FOLLOW_FACEBOOK{ANNOUNCEMENT, "FollowFacebookIncentive"};
const ScreenPath FOLLOW_YOUTUBE{ANNOUNCEMENT, "FollowYoutubeIncentive"};
const ScreenPath DAILY_REWARDS{CANVAS, "DailyRewards"};
}  // namespace

void Announcement::RegisterHandlers(platform::HandlerRegistry& registry) {
  registry.RegisterBehaviour<Announcement>("Announcement");
  registry.Register("Announcement.RedirectToDailyRewards", &Announcement::RedirectToDailyRewards);
}

void Announcement::OnEnable() {
  if (!Main::state) return;  // opened before start-up has loaded the saved game
  const State& state = *Main::state;
  const std::pair<const ScreenPath&, bool> incentives[] = {
      {FOLLOW_INSTAGRAM, state.followedInstagram},
      {FOLLOW_TWITTER, state.followedTwitter},
      {FOLLOW_FACEBOOK, state.followedFacebook},
      {FOLLOW_YOUTUBE, state.followedYoutube},
  };
  // Sets each one either way, so a reward hidden earlier returns if its flag is cleared.
  for (const auto& [incentive, taken] : incentives) Object().Find(incentive).SetActive(!taken);
}

void Announcement::RedirectToDailyRewards() {
  GetScene().Find(DAILY_REWARDS).SetActive(true);
  Object().SetActive(false);
}

}  // namespace tidewell
