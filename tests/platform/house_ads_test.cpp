/*
 * Plays rewarded ads through the running app: a request, a timed load, an overlay with a
 * countdown, and a reward added to the state while the card is still up. The fixture launches the
 * app with a prepared save and steps it frame by frame, and the tests read the outcome from scene
 * objects, Main's static state and the log. Two further tests need no app: one drives the ad
 * loader directly, the other checks which link targets may be opened.
 */
#include "platform/house_ads.h"

#include <algorithm>
#include <string>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "core/main.h"
#include "core/rewards.h"
#include "platform/controls.h"
#include "platform/game_object.h"
#include "platform/graphics.h"
#include "platform/log.h"
#include "platform/open_link.h"
#include "platform/scene.h"
#include "platform/services.h"
#include "platform/sqlite_preferences.h"
#include "support/app_fixture.h"

namespace tidewell::testing {
namespace {

constexpr std::string_view OVERLAY = "Canvas/HouseAd";

// House ads in the running app, loading in the fixture's time (1 s).
class HouseAdsTest : public AppFixture {
 protected:
  // The test flag is flushed and its preferences object gone before Launch, so the app starts with
  // it stored. The statics are set after Launch: 40 carrots last given make the reward 40 on a
  // save that starts at 0.
  void LaunchWith(bool testAds = false) {
    if (testAds) {
      platform::SqlitePreferences preferences(profile / "preferences.sqlite");
      preferences.SetInt("testads", 1);
      preferences.Flush();
    }
    Launch(R"({"announcement":45,"askedBunnyName":true,"finishedTutorial":true,"carrots":0})");
    Main::lastCarrotsGiven = 40;
    Rewards::rewardedAdType = "multiplycarrots";
  }
  // Steps in quarter-second frames, so 1.25 gives five. The 1e-9 keeps a sum that falls a hair
  // short from adding a frame.
  void Seconds(double seconds) {
    for (double t = 0; t + 1e-9 < seconds; t += 0.25) Frame(0.25);
  }
  std::string Text(std::string_view child) {
    return Scene().Find(fmt::format("{}/{}", OVERLAY, child)).Get<platform::Text>().text;
  }
  bool Shown() { return Scene().Find(OVERLAY).ActiveSelf(); }
  // 1.25 s covers the 1 s load with a frame to spare. A failed ASSERT leaves just this helper, and
  // the calling test goes on.
  void LoadAndShow() {
    Main::RequestRewardedAd();
    Seconds(1.25);
    ASSERT_TRUE(Main::RewardedAdLoaded());
    Main::ShowRewardedAd();
  }
  long Logged(std::string_view line) { return std::ranges::count(app->GetServices().log.Entries(), std::string(line)); }
};

TEST_F(HouseAdsTest, WatchingToTheEndEarnsAndClosingRequestsTheNext) {
  LaunchWith();
  Main::RequestRewardedAd();
  Seconds(0.75);
  EXPECT_FALSE(Main::RewardedAdLoaded());
  Main::ShowRewardedAd();  // not loaded yet: nothing shows
  EXPECT_FALSE(Shown());
  Seconds(0.5);
  ASSERT_TRUE(Main::RewardedAdLoaded());
  Main::ShowRewardedAd();
  ASSERT_TRUE(Shown());
  EXPECT_FALSE(Main::RewardedAdLoaded()) << "an ad shows once";
  EXPECT_EQ(Text("Label"), "Ad");
  EXPECT_FALSE(Text("Tip").empty());
  EXPECT_EQ(Text("Countdown"), "Reward in 15 s");
  // Half a second is left of the 15, shown as 1, and nothing is paid yet. The 0.75 s that follow
  // pass the end by one frame.
  Seconds(14.5);
  EXPECT_EQ(Text("Countdown"), "Reward in 1 s");
  EXPECT_EQ(Main::state->carrots, 0);
  Seconds(0.75);
  EXPECT_EQ(Text("Countdown"), "Reward earned!");
  EXPECT_EQ(Main::state->carrots, 40);
  EXPECT_TRUE(Shown()) << "the card stays until it is closed";

  Scene().Find(std::string(OVERLAY) + "/CloseButton").Get<platform::Button>().Click();
  EXPECT_FALSE(Shown());
  Frame();
  EXPECT_EQ(Logged("Rewarded ad closed"), 1);
  EXPECT_EQ(Scene().Find("Canvas/DailyRewards/AdStatusMessage").Get<platform::Text>().text, "Ad loading...");
  Seconds(1.25);
  EXPECT_TRUE(Main::RewardedAdLoaded()) << "the next ad is there soon";
  // Still 40: neither closing the card nor loading the next ad pays again.
  EXPECT_EQ(Main::state->carrots, 40);
}

TEST_F(HouseAdsTest, ClosingEarlyEarnsNothing) {
  LaunchWith();
  LoadAndShow();
  Seconds(5);
  Scene().Find(std::string(OVERLAY) + "/CloseButton").Get<platform::Button>().Click();
  // 5 + 16 = 21 s is past the full 15, so a countdown still running behind the closed card would
  // have paid by now.
  Seconds(16);
  EXPECT_EQ(Main::state->carrots, 0);
  EXPECT_EQ(Logged("Rewarded ad earned reward"), 0);
  EXPECT_EQ(Logged("Rewarded ad closed"), 1);
}

TEST_F(HouseAdsTest, TheTestUnitSaysSo) {
  LaunchWith(true);
  LoadAndShow();
  EXPECT_EQ(Text("Label"), "Test ad");
}

TEST(TimedAdLoader, TheTestUnitLoadsAtOnceAndAPendingLoadEndsWithTheLoader) {
  bool testLoaded = false;
  bool productionCalled = false;
  {
    platform::TimedAdLoader loader;
    // For the test unit the callback runs inside Load, so the next line can check it; an empty
    // error means success.
    loader.Load(platform::HouseAds::TEST_UNIT_ID, [&](std::string error) { testLoaded = error.empty(); });
    EXPECT_TRUE(testLoaded);
    loader.Load("house-rewarded", [&](std::string) { productionCalled = true; });
  }
  EXPECT_FALSE(productionCalled);
}

TEST(OpenLink, OnlyWebLinksAndAbsoluteFoldersAreOpened) {
  // A space is accepted in a folder but not in a web link. A leading dash is refused even before a
  // valid link, since a program could take it for an option.
  const std::pair<std::string_view, bool> cases[] = {
      {"https://tidewell.app", true},
      {"http://tidewell.app/rate?x=1", true},
      {"/home/me/Pictures", true},
      {"/home/me/My Pictures", true},
      {"https://", false},
      {"https://tidewell.app/a b", false},
      {"--help", false},
      {"-https://tidewell.app", false},
      {"javascript:alert(1)", false},
      {"file:///etc/passwd", false},
      {"relative/folder", false},
      {"https://tidewell.app\n--x", false},
      {"", false},
  };
  for (const auto& [target, openable] : cases) EXPECT_EQ(platform::IsOpenableTarget(target), openable) << target;
}

}  // namespace
}  // namespace tidewell::testing
