/*
 * Pays for watched ads, practice countdowns and followed links, and keeps the daily rewards panel
 * in step with the saved game. A button stores the kind of reward in rewardedAdType, then starts
 * an ad or a countdown; the ad's earned event or the countdown's close leads to GrantRewards,
 * which pays by that kind. The follow rewards skip this path and pay at once, guarded by a flag
 * each. Apart from OnEnable, which returns early, the methods that touch Main::state need it to be
 * loaded already.
 */
#include "core/rewards.h"

#include <algorithm>

#include "core/daily_luck.h"
#include "core/ad_switches.h"
#include "core/main.h"
#include "core/saturating.h"
#include "core/startup.h"
#include "platform/clock.h"
#include "platform/controls.h"
#include "platform/game_object.h"
#include "platform/graphics.h"
#include "platform/handler_registry.h"
#include "platform/log.h"
#include "platform/open_link.h"
#include "platform/preferences.h"
#include "platform/random.h"
#include "platform/services.h"

namespace tidewell {

using platform::GameObject;
using platform::ScreenPath;

// The starting value matches no branch of GrantRewards, so nothing is paid until a button has
// chosen a kind.
std::string Rewards::rewardedAdType = "unknown";

namespace {
const ScreenPath DAILY_REWARDS{CANVAS, "DailyRewards"};
const ScreenPath DAILY_LUCK_BUTTON{DAILY_REWARDS, "DailyLuckRewardButton"};
const ScreenPath TRIES_TEXT{DAILY_REWARDS, "DailyLuckRewardTriesText"};
const ScreenPath PRACTICE{DAILY_REWARDS, "SuperficialAd"};
const ScreenPath LUCK_POPUP{DAILY_REWARDS, "DailyLuckRewardPopup"};
const ScreenPath FOLLOW_INSTAGRAM{DAILY_REWARDS, "FollowInstagramIncentive"};
const ScreenPath FOLLOW_TWITTER{DAILY_REWARDS, "FollowTwitterIncentive"};
const ScreenPath FOLLOW_FACEBOOK{DAILY_REWARDS, "FollowFacebookIncentive"};
const ScreenPath FOLLOW_YOUTUBE{DAILY_REWARDS, "FollowYoutubeIncentive"};
const ScreenPath LEVEL_UP_PROMPT{CANVAS, "LevelUpPrompt"};
const ScreenPath ITEM_UNLOCKED{CANVAS, "ItemUnlocked"};
const ScreenPath LEVEL_UP_SOUND{SFX, "LevelUp"};

// Looked up from the canvas because the static methods have no object of their own to search from.
GameObject& Panel() { return Main::Canvas().Find(DAILY_REWARDS); }
}  // namespace

void Rewards::RegisterHandlers(platform::HandlerRegistry& registry) {
  registry.RegisterBehaviour<Rewards>("Rewards");
  registry.Register("Rewards.WatchDailyLuckRewardAd", &Rewards::WatchDailyLuckRewardAd);
  registry.Register("Rewards.SuperficialAdClose", &Rewards::SuperficialAdClose);
  registry.Register("Rewards.DailyLuckRewardPopupClose", &Rewards::DailyLuckRewardPopupClose);
  registry.Register("Rewards.FollowInstagram", &Rewards::FollowInstagram);
  registry.Register("Rewards.FollowTwitter", &Rewards::FollowTwitter);
  registry.Register("Rewards.FollowFacebook", &Rewards::FollowFacebook);
  registry.Register("Rewards.FollowYoutube", &Rewards::FollowYoutube);
  registry.Register("Rewards.LumivaleAd", &Rewards::LumivaleAd);
}

// Puts back the starting value, so a kind chosen earlier cannot decide a later payment.
void Rewards::ResetStatics() { rewardedAdType = "unknown"; }

// --- Panel shown --------------------------------------------------------------------------

void Rewards::OnEnable() {
  if (!Main::state) return;  // opened before start-up has loaded the saved game
  // The reset comes before the two updates, so the button and the text already show the new day's
  // count.
  if (Past24Hours()) ResetDailyRewardsAdsWatched();
  UpdateDailyRewardButtonsInteractibility();
  UpdateDailyRewardsLeftText();
  // Requested when the panel opens, to give the ad time to load before the user taps.
  if (!Main::RewardedAdLoaded()) Main::RequestRewardedAd();
  const State& state = *Main::state;
  const std::pair<const ScreenPath&, bool> offers[] = {
      {FOLLOW_INSTAGRAM, state.followedInstagram},
      {FOLLOW_TWITTER, state.followedTwitter},
      {FOLLOW_FACEBOOK, state.followedFacebook},
      {FOLLOW_YOUTUBE, state.followedYoutube},
  };
  // Each opening sets all four offers again from the saved flags, so a reward taken in an earlier
  // run stays hidden.
  for (const auto& [offer, taken] : offers) Object().Find(offer).SetActive(!taken);
}

bool Rewards::Past24Hours() {
  State& state = *Main::state;
  // Only SAME_DAY keeps the count. A stamp that is missing, unreadable or in the future starts a
  // new day, so a bad stamp cannot lock the user out of the draws.
  switch (CheckDailyLuckWindow(state.dailyLuckRewardSavedDateTime, Main::Services().clock.Now())) {
    case DailyLuckWindow::SAME_DAY:
      return false;
    case DailyLuckWindow::FIRST_TIME:
      Main::Services().log.Write("dailyLuckRewardSavedDateTime first time, set to current date");
      return true;
    case DailyLuckWindow::UNREADABLE:
      Main::Services().log.Write("dailyLuckRewardSavedDateTime unreadable or in the future, set to current date");
      return true;
    case DailyLuckWindow::NEW_DAY:
      return true;
  }
  // The cases above each return; this covers a value outside the named ones and leaves the count
  // alone.
  return false;
}

void Rewards::ResetDailyRewardsAdsWatched() {
  Main::state->dailyLuckRewardAdsWatched = 0;
  // Saved at once, so the old count does not come back if the app ends before another save.
  Main::Save("Saving Daily Luck Rewards Ads Watched Reset");
}

void Rewards::UpdateDailyRewardButtonsInteractibility() {
  // With a limit of 3, counts 0, 1 and 2 leave the button on and 3 turns it off. The saved count
  // has no upper bound, so a larger one must turn it off too.
  Panel().Find(DAILY_LUCK_BUTTON).Get<platform::Button>().interactable =
      Main::state->dailyLuckRewardAdsWatched < DAILYLUCKREWARD_ADLIMIT;
}

void Rewards::UpdateDailyRewardsLeftText() {
  Panel().Find(TRIES_TEXT).Get<platform::Text>().text =
      TriesLeftText(Main::state->dailyLuckRewardAdsWatched, DAILYLUCKREWARD_ADLIMIT);
}

// --- Daily luck ---------------------------------------------------------------------------

void Rewards::WatchDailyLuckRewardAd() {
  Main::PlayClickAudio();
  // Stored before anything is shown, because the ad's earned event does not say what it pays for.
  rewardedAdType = "luck";
  if (Main::state->dailyLuckRewardAdsWatched >= DAILYLUCKREWARD_ADLIMIT) return;  // today's draws are taken
  if (Main::Services().preferences.GetInt(SUPERFICIAL_ADS_PREFERENCE).value_or(0) == 1) {
    // Marks one unpaid countdown, which SuperficialAdClose uses up. The level-up's countdown has
    // its own flag in Main.
    practiceOpen_ = true;
    StartRoutine(Main::PracticeCountdown(Object().Find(PRACTICE)));
  } else if (Main::RewardedAdLoaded()) {
    Main::ShowRewardedAd();
  } else {
    // Showing an ad still loading would show nothing; the status tells the user when it is there.
    Main::RequestRewardedAd();
  }
}

void Rewards::SuperficialAdClose() {
  Object().Find(PRACTICE).SetActive(false);
  // The exchange reads the flag and clears it in one step: the first close sees true and pays, a
  // second sees false and stops.
  if (!std::exchange(practiceOpen_, false)) return;  // one countdown pays once
  GrantRewards();
}

void Rewards::DailyLuckRewardPopupClose() { Object().Find(LUCK_POPUP).SetActive(false); }

// Reached from the ad's earned event and from both practice closes, so it may not assume which
// panel is open. An unknown kind pays nothing but still saves and refreshes.
void Rewards::GrantRewards() {
  State& state = *Main::state;
  if (rewardedAdType == "luck") {
    DailyLuckDraw draw = DrawDailyLuck(Main::Services().random);
    // False means the drawn skin is already owned. The animation below plays in either case.
    if (!ApplyDailyLuckDraw(state, draw))
      Main::Services().log.Write("YOU ALREADY WON AND OWN THIS RARE SKIN, DO NOTHING");
    else if (draw.prize == "rareSkin")
      subsystems::ForceRefreshStore();  // the won skin shows as owned in the store
    // Started on Main because this static method has no behaviour of its own to run a routine on.
    Main::StartOnMain(Main::DailyLuckRewardAdAnimation(draw.coins, draw.carrots, DAILY_LUCK_HEALTH, draw.prize));
  } else if (rewardedAdType == "multiplycarrots") {
    // Gives the last carrots once more: with 120 carrots and 40 given last, the user now has 160.
    state.carrots = SaturatingAdd(state.carrots, Main::lastCarrotsGiven);
    Main::StartInSlot(Main::carrotAnimationInstance, &Main::CarrotAnimation, Main::lastCarrotsGiven);
    Main::Canvas().Find(LEVEL_UP_PROMPT).SetActive(false);
    if (Main::IsNewItemUnlockedForThisLevel()) Main::Canvas().Find(ITEM_UNLOCKED).SetActive(true);
  }
  // Saved after the payment, so the record on disk holds the new amounts.
  Main::Save("Saving Earned Daily Rewards: " + rewardedAdType);
  Main::UpdateDisplayInfo();
  // The panel is refreshed after the payment, so the tries left and the button reflect the state
  // as it now stands.
  UpdateDailyRewardsLeftText();
  UpdateDailyRewardButtonsInteractibility();
  Main::PlaySound(LEVEL_UP_SOUND);
}

// --- Follow rewards and the other app -----------------------------------------------------

void Rewards::Follow(bool State::*flag, int carrots, const char* saveMessage, const ScreenPath& offer,
                     const std::string& link) {
  // The four follow rewards differ only in their arguments; the member pointer picks which saved
  // flag guards the payment. With 50 carrots, FollowYoutube makes 350 and sets followedYoutube,
  // and a second tap returns at the check below with nothing paid.
  State& state = *Main::state;
  if (state.*flag) return;
  Main::PlayClickAudio();
  state.carrots = SaturatingAdd(state.carrots, carrots);
  Main::UpdateDisplayInfo();
  state.*flag = true;
  // Carrots and flag go into the same save, so neither is stored without the other.
  Main::Save(saveMessage);
  Object().Find(offer).SetActive(false);
  // The link opens last: it may take the user out of the app, and by then the reward is saved.
  Main::Services().links.Open(link);
}

void Rewards::FollowInstagram() {
  Follow(&State::followedInstagram, 200, "Saving followedInstagram true", FOLLOW_INSTAGRAM,
         subsystems::ConfiguredLink(subsystems::Link::INSTAGRAM));
}

void Rewards::FollowTwitter() {
  Follow(&State::followedTwitter, 200, "Saving followedTwitter true", FOLLOW_TWITTER,
         subsystems::ConfiguredLink(subsystems::Link::TWITTER));
}

void Rewards::FollowFacebook() {
  Follow(&State::followedFacebook, 200, "Saving followedFacebook true", FOLLOW_FACEBOOK,
         subsystems::ConfiguredLink(subsystems::Link::FACEBOOK));
}

void Rewards::FollowYoutube() {
  Follow(&State::followedYoutube, 300, "Saving followedYoutube true", FOLLOW_YOUTUBE,
         subsystems::ConfiguredLink(subsystems::Link::TUTORIAL_VIDEO));
}

void Rewards::LumivaleAd() {
  // This button pays nothing, so it needs no flag and stays available.
  Main::PlayClickAudio();
  Main::Services().links.Open(subsystems::ConfiguredLink(subsystems::Link::OTHER_APP_PAGE));
}

}  // namespace tidewell
