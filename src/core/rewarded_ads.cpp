// Rewarded ads: requesting the next ad ahead of time with its load status,
// showing it, the level-up's multiply-carrots offer and the practice countdown.
#include <fmt/format.h>

#include "core/ad_switches.h"
#include "core/main.h"
#include "core/rewards.h"
#include "core/startup.h"
#include "platform/ads.h"
#include "platform/game_object.h"
#include "platform/graphics.h"
#include "platform/log.h"
#include "platform/preferences.h"
#include "platform/services.h"

namespace tidewell {

using platform::GameObject;
using platform::Routine;
using platform::ScreenPath;

// Null at first and replaced by each RequestRewardedAd, so readers test the pointer before they
// use it.
std::unique_ptr<platform::RewardedAd> Main::rewardedAd;
// Each callback keeps the number of its own request. After a second request the counter is 2, so a
// late event of the first compares 1 with 2 and is dropped.
int Main::rewardedAdSerial_ = 0;
// Cleared by each request and set by the first earned reward, so an ad that reports its reward
// twice pays once.
bool Main::rewardedAdPaid_ = false;

namespace {

// The two status indicators: the daily rewards panel's text and the level-up offer's dot.
const ScreenPath AD_STATUS_MESSAGE{CANVAS, "DailyRewards/AdStatusMessage"};
const ScreenPath AD_STATUS_DOT{CANVAS, "LevelUpPrompt/MultiplyCarrotsAdButton/adstatus"};
const ScreenPath LEVEL_UP_PRACTICE{CANVAS, "LevelUpPrompt/SuperficialAd"};
const ScreenPath PRACTICE_TEXT{LEVEL_UP_PRACTICE, "Text"};  // the daily rewards panel's practice has one too

// One load status drives both indicators: the message goes to the panel's text, the colour to the
// offer's dot.
struct AdStatus {
  std::string_view message;
  std::string_view color;
};
constexpr AdStatus LOADING{"Ad loading...", "FF8300"};
constexpr AdStatus LOADED{"Ad loaded", "009614"};
constexpr AdStatus FAILED{"Ad load fail", "F1000E"};

// On means exactly 1: a missing key reads as 0, and so counts as off.
bool PreferenceOn(std::string_view key) { return Main::Services().preferences.GetInt(key).value_or(0) == 1; }

}  // namespace

void Main::InitializeAds() { services_->ads.Initialize(); }

platform::AdRequest Main::CreateAdRequest() { return {}; }

// An ad still loading counts the same as no ad; callers request a new one in both cases.
bool Main::RewardedAdLoaded() { return rewardedAd && rewardedAd->IsLoaded(); }

void Main::RequestRewardedAd() {
  // The preference is read at each request, so switching test ads applies from the next ad, not to
  // the one already held.
  rewardedAd = services_->ads.CreateRewardedAd(subsystems::RewardedAdUnit(PreferenceOn(TEST_ADS_PREFERENCE)));
  const int serial = ++rewardedAdSerial_;
  rewardedAdPaid_ = false;

  GameObject& canvas = Canvas();
  // The callbacks keep references to these two components after this method has returned, so the
  // components must outlive the ad.
  platform::Text& message = canvas.Find(AD_STATUS_MESSAGE).Get<platform::Text>();
  platform::Image& dot = canvas.Find(AD_STATUS_DOT).Get<platform::Image>();
  auto show = [&message, &dot](const AdStatus& status) {
    message.text = status.message;
    dot.color = HexToRgb(status.color);
  };
  show(LOADING);

  // A replaced ad may still report (a network's callbacks can outlive our
  // handle): only the newest request's events count.
  auto current = [serial] { return serial == rewardedAdSerial_; };
  platform::Log& log = services_->log;
  rewardedAd->SetEvents({
      .loaded =
          [current, show, &log] {
            if (!current()) return;
            show(LOADED);
            log.Write("Rewarded ad loaded");
          },
      .failedToLoad =
          [current, show, &log](const std::string& error) {
            if (!current()) return;
            show(FAILED);
            log.Write(error.empty() ? "Rewarded ad failed to load" : "Rewarded ad failed to load: " + error);
          },
      .earnedReward =
          [current, &log] {
            if (!current() || rewardedAdPaid_) return;
            // Set before the grant, so a repeated report finds the ad already paid.
            rewardedAdPaid_ = true;
            log.Write("Rewarded ad earned reward");
            Rewards::GrantRewards();
          },
      .closed =
          [current, &log] {
            if (!current()) return;
            log.Write("Rewarded ad closed");
            // The next ad is requested as soon as this one closes. That raises the serial, so a
            // reward counts only when it is reported before the close.
            RequestRewardedAd();
          },
  });
  // Loading comes last: the handlers must be in place before an outcome can be reported.
  rewardedAd->Load(CreateAdRequest());
}

void Main::ShowRewardedAd() {
  // Only a missing ad is caught here; callers check RewardedAdLoaded first.
  if (rewardedAd) rewardedAd->Show();
}

// --- The level-up's offer -----------------------------------------------------------------

void Main::ShowLevelUpPromptOffer() {
  if (!RewardedAdLoaded()) RequestRewardedAd();
}

void Main::MultiplyCarrotsButton() {
  PlayClickAudio();
  // With this preference on, the practice countdown takes the ad's place and no ad is needed.
  if (PreferenceOn(SUPERFICIAL_ADS_PREFERENCE)) {
    Rewards::rewardedAdType = "multiplycarrots";
    practiceOpen_ = true;
    StartRoutine(SuperficialAdOpen());
    return;
  }
  // Without a loaded ad the tap only starts a request; the dot shows its progress and the user
  // taps again.
  if (!RewardedAdLoaded()) {
    RequestRewardedAd();
    return;
  }
  Rewards::rewardedAdType = "multiplycarrots";
  ShowRewardedAd();
}

Routine Main::SuperficialAdOpen() { return PracticeCountdown(Canvas().Find(LEVEL_UP_PRACTICE)); }

void Main::SuperficialAdClose() {
  // The panel is hidden even when no countdown is waiting to be paid.
  Canvas().Find(LEVEL_UP_PRACTICE).SetActive(false);
  if (!std::exchange(practiceOpen_, false)) return;  // one countdown pays once
  Rewards::GrantRewards();
}

// Both practice panels share this countdown. It only updates the label: payment waits for the
// SuperficialAdClose of the class that opened it.
Routine Main::PracticeCountdown(GameObject& panel) {
  constexpr int SECONDS = 30;
  panel.SetActive(true);
  platform::Text& label = panel.Find(PRACTICE_TEXT).Get<platform::Text>();
  label.text = fmt::format("Superficial Ad\n{} seconds", SECONDS);
  // Counting 30 down to 0 takes 31 waits: the first ends by writing 30 again, the last by writing
  // 0.
  for (int i = SECONDS; i >= 0; --i) {
    co_await platform::Wait(1);
    label.text = fmt::format("Superficial Ad\n{} seconds", i);
  }
}

}  // namespace tidewell
