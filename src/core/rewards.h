// The daily rewards panel ("Canvas/DailyRewards"): the daily-luck draw after a
// rewarded ad or the practice countdown, the follow rewards and the other
// app's advert. GrantRewards pays every rewarded ad of the app.
#pragma once

#include <string>

#include "core/state.h"
#include "platform/behaviour.h"

namespace tidewell::platform {
class HandlerRegistry;
class ScreenPath;
}  // namespace tidewell::platform

namespace tidewell {

class Rewards final : public platform::Cloneable<Rewards, platform::Behaviour> {
 public:
  std::string_view TypeName() const override { return "Rewards"; }
  static void RegisterHandlers(platform::HandlerRegistry& registry);
  static void ResetStatics();

  static constexpr int DAILYLUCKREWARD_ADLIMIT = 3;
  // What the next GrantRewards pays: "luck" or "multiplycarrots".
  static std::string rewardedAdType;

  void OnEnable() override;
  static void UpdateDailyRewardButtonsInteractibility();
  static void UpdateDailyRewardsLeftText();
  // Pays by rewardedAdType, saves and refreshes the panel.
  static void GrantRewards();

  // --- Handlers ----------------------------------------------------------------
  void WatchDailyLuckRewardAd();
  void SuperficialAdClose();
  void DailyLuckRewardPopupClose();
  void FollowInstagram();
  void FollowTwitter();
  void FollowFacebook();
  void FollowYoutube();
  void LumivaleAd();

 private:
  bool Past24Hours();
  void ResetDailyRewardsAdsWatched();
  void Follow(bool State::*flag, int carrots, const char* saveMessage, const platform::ScreenPath& offer,
              const std::string& link);
  bool practiceOpen_ = false;  // the practice countdown is open and not yet paid
};

}  // namespace tidewell
