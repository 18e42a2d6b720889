#include "core/announcement.h"

#include "core/main.h"
#include "platform/game_object.h"
#include "platform/handler_registry.h"
#include "platform/scene.h"

namespace tidewell {

void Announcement::RegisterHandlers(platform::HandlerRegistry& registry) {
  registry.RegisterBehaviour<Announcement>("Announcement");
  registry.Register("Announcement.RedirectToDailyRewards", &Announcement::RedirectToDailyRewards);
}

void Announcement::OnEnable() {
  if (!Main::state) return;  // opened before start-up has loaded the saved game
  const State& state = *Main::state;
  const std::pair<const char*, bool> incentives[] = {
      {"FollowInstagramIncentive", state.followedInstagram},
      {"FollowTwitterIncentive", state.followedTwitter},
      {"FollowFacebookIncentive", state.followedFacebook},
      {"FollowYoutubeIncentive", state.followedYoutube},
  };
  for (const auto& [name, taken] : incentives) Object().Find(name).SetActive(!taken);
}

void Announcement::RedirectToDailyRewards() {
  GetScene().Find("Canvas/DailyRewards").SetActive(true);
  Object().SetActive(false);
}

}  // namespace tidewell
