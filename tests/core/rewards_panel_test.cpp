/*
 * Plays the daily rewards panel in the running app: three counted draws a day, follow rewards that
 * pay once and open a link, and the popup that reveals a draw. The day's window lives in the saved
 * state as a time stamp and a count, and is renewed when the panel is shown, so tests open the
 * panel after loading a record or moving the clock. A draw goes from the watch call to the close
 * of the practice countdown, which brings up the popup, and then through the frames of the reveal.
 */
#include <string>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "core/main.h"
#include "core/rewards.h"
#include "platform/controls.h"
#include "platform/date_time.h"
#include "platform/game_object.h"
#include "platform/graphics.h"
#include "platform/scene.h"
#include "platform/services.h"
#include "platform/sqlite_preferences.h"
#include "support/app_fixture.h"

namespace tidewell::testing {
namespace {

constexpr std::string_view PANEL = "Canvas/DailyRewards";
constexpr std::string_view BUTTON = "Canvas/DailyRewards/DailyLuckRewardButton";
constexpr std::string_view TRIES = "Canvas/DailyRewards/DailyLuckRewardTriesText";

// The daily rewards panel in the running app, with the practice countdown
// standing in for ads so a draw is one press and one close.
class RewardsPanelTest : public AppFixture {
 protected:
  void LaunchWith(std::string_view members) {
    // Flushed before Launch, so the app starts with the practice already chosen.
    platform::SqlitePreferences preferences(profile / "preferences.sqlite");
    preferences.SetInt("superficialads", 1);
    preferences.Flush();
    Launch(fmt::format(R"({{"announcement":45,"askedBunnyName":true,"finishedTutorial":true{}}})", members));
  }
  platform::GameObject& At(std::string_view path) { return Scene().Find(path); }
  Rewards& Panel() { return At(PANEL).Get<Rewards>(); }
  // Switching the panel off first makes the second call a real showing even when it is already
  // open; without that, the day's window would not be looked at again.
  void Open() {
    At(PANEL).SetActive(false);
    At(PANEL).SetActive(true);
  }
  std::string Tries() { return At(TRIES).Get<platform::Text>().text; }
  bool ButtonOn() { return At(BUTTON).Get<platform::Button>().interactable; }
  // One practice draw, then the reveal runs out and its popup is closed.
  void Draw() {
    Panel().WatchDailyLuckRewardAd();
    Panel().SuperficialAdClose();
    // Long enough for the reveal to finish; until then the popup's background button cannot be
    // pressed.
    for (int i = 0; i < 120; ++i) Frame();
    Panel().DailyLuckRewardPopupClose();
  }
};

TEST_F(RewardsPanelTest, FirstShowingStampsTheWindowAndOffersThree) {
  LaunchWith("");
  Open();
  // The launched record brings no stamp of its own, so this one comes from the app and must equal
  // the test clock's time.
  EXPECT_EQ(Main::state->dailyLuckRewardSavedDateTime, platform::TickStamp(clock.Now()));
  EXPECT_EQ(Tries(), "3 left");
  EXPECT_TRUE(ButtonOn());
}

// However the draws fall (an extra try does not count), the text and the
// button follow the count, and the third counted draw closes the day.
TEST_F(RewardsPanelTest, ThreeDrawsADayAndANewDayAfterMidnight) {
  // One point below the cap, so the health won by the draws has to stop at 100.
  LaunchWith(R"(,"health":99)");
  Open();
  // An extra try leaves the count where it was, so the number of draws needed varies. The limit of
  // 12 keeps the loop from running on, and the assertion after it fails if three were not counted
  // by then.
  for (int draws = 0; draws < 12 && Main::state->dailyLuckRewardAdsWatched < 3; ++draws) {
    const int coins = Main::state->coins;
    Draw();
    EXPECT_GE(Main::state->coins - coins, 50);
    // After one counted draw, for example, the text must read "2 left"; after an extra try it
    // stays as it was.
    EXPECT_EQ(Tries(), fmt::format("{} left", 3 - Main::state->dailyLuckRewardAdsWatched));
  }
  ASSERT_EQ(Main::state->dailyLuckRewardAdsWatched, 3);
  EXPECT_EQ(Main::state->health, 100) << "capped";
  EXPECT_FALSE(ButtonOn());
  const int coins = Main::state->coins;
  Panel().WatchDailyLuckRewardAd();  // pressed from code although disabled: no draw
  Panel().SuperficialAdClose();
  EXPECT_EQ(Main::state->coins, coins);

  // The two times lie two minutes apart on either side of midnight: the window follows the
  // calendar day, not 24 hours since the stamp.
  clock.Set(*platform::DateTime::FromCivil(2026, 12, 26, 23, 59));
  Open();
  EXPECT_FALSE(ButtonOn()) << "still the same day";
  clock.Set(*platform::DateTime::FromCivil(2026, 12, 27, 0, 1));
  EXPECT_FALSE(ButtonOn()) << "an open panel resets only when shown again";
  Open();
  EXPECT_EQ(Tries(), "3 left");
  EXPECT_TRUE(ButtonOn());
}

TEST_F(RewardsPanelTest, AnUnreadableOrFutureStampStartsANewWindow) {
  // The first stamp is a written date where a tick count belongs, the second a tick count far past
  // the test clock. Both come with a count of 5, so "3 left" can only appear if the count is reset
  // along with the window.
  for (const std::string stamp : {"26/12/2026 09:30:00", "999999999999999999"}) {
    LaunchWith(fmt::format(R"(,"dailyLuckRewardSavedDateTime":"{}","dailyLuckRewardAdsWatched":5)", stamp));
    Open();
    EXPECT_EQ(Main::state->dailyLuckRewardAdsWatched, 0) << stamp;
    EXPECT_EQ(Tries(), "3 left") << stamp;
    EXPECT_TRUE(ButtonOn()) << stamp;
  }
}

TEST_F(RewardsPanelTest, ACountAboveTheLimitShowsNoneLeft) {
  // A stamp of the current time keeps the window open, so the count of 5 stands; 3 - 5 would be
  // -2, and the text must show 0 instead.
  LaunchWith(fmt::format(R"(,"dailyLuckRewardSavedDateTime":"{}","dailyLuckRewardAdsWatched":5)",
                         platform::TickStamp(clock.Now())));
  Open();
  EXPECT_EQ(Tries(), "0 left");
  EXPECT_FALSE(ButtonOn());
}

TEST_F(RewardsPanelTest, FollowRewardsPayOnceAndOpenTheirLinks) {
  LaunchWith(R"(,"carrots":0)");
  Open();
  struct Case {
    void (Rewards::*handler)();
    const char* offer;
    int carrots;
    const char* link;
  };
  const Case cases[] = {
      {&Rewards::FollowInstagram, "FollowInstagramIncentive", 200, "https://www.instagram.com/tidewell.app"},
      {&Rewards::FollowTwitter, "FollowTwitterIncentive", 200, "https://twitter.com/tidewellapp"},
      {&Rewards::FollowFacebook, "FollowFacebookIncentive", 200, "https://www.facebook.com/tidewellapp"},
      {&Rewards::FollowYoutube, "FollowYoutubeIncentive", 300, "https://www.youtube.com/@tidewellapp"},
  };
  // Grows with each offer taken, 200, 400, 600 and then 900, so a second payment by a repeated
  // call would show at once.
  int expected = 0;
  for (const Case& c : cases) {
    EXPECT_TRUE(At(PANEL).Find(c.offer).ActiveSelf()) << c.offer;
    (Panel().*c.handler)();
    (Panel().*c.handler)();  // taken already: nothing
    expected += c.carrots;
    EXPECT_EQ(Main::state->carrots, expected) << c.offer;
    EXPECT_FALSE(At(PANEL).Find(c.offer).ActiveSelf()) << c.offer;
    EXPECT_EQ(links.Opened().back(), c.link);
    // The handler ran twice, but the link may have been opened only once.
    EXPECT_EQ(std::ranges::count(links.Opened(), std::string(c.link)), 1) << c.offer;
  }
  // Showing the panel again must not bring back the offers already taken.
  Open();
  for (const Case& c : cases) EXPECT_FALSE(At(PANEL).Find(c.offer).ActiveSelf()) << c.offer;
  Panel().LumivaleAd();
  EXPECT_EQ(links.Opened().back(), "https://lumivale.app/get");
}

TEST_F(RewardsPanelTest, TheRevealShowsTheDrawAndItsPopupCloses) {
  LaunchWith(R"(,"coins":1000)");
  Open();
  Panel().WatchDailyLuckRewardAd();
  Panel().SuperficialAdClose();
  platform::GameObject& popup = At("Canvas/DailyRewards/DailyLuckRewardPopup");
  EXPECT_TRUE(popup.ActiveSelf());
  EXPECT_FALSE(popup.Find("darkBg").Get<platform::Button>().interactable) << "no closing during the reveal";
  for (int i = 0; i < 120; ++i) Frame();
  EXPECT_TRUE(popup.Find("darkBg").Get<platform::Button>().interactable);
  // The draw's size varies, so it is worked out from the balance: if the coins went from 1000 to
  // 1050, the popup must read "+50".
  EXPECT_EQ(popup.Find("coins/text").Get<platform::Text>().text, fmt::format("+{}", Main::state->coins - 1000));
  // Closes through the button itself, where Draw calls the handler directly, so the link between
  // the two is covered as well.
  popup.Find("darkBg").Get<platform::Button>().Click();
  EXPECT_FALSE(popup.ActiveSelf());
}

}  // namespace
}  // namespace tidewell::testing
