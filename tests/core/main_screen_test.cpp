/*
 * Checks what the main screen shows by starting the real app, changing Main::state or paying a
 * gain, and reading texts, colours, sizes and active flags back from the scene by path. A change
 * to the counters, name or health shows once Main::UpdateDisplayInfo redraws the menu, while the
 * eyes, the gain shows and the reward popup move on as frames run. Those tests count time in
 * frames, 60 to the second, and look a little before or after the moment itself to leave room for
 * rounding.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/health_bar.h"
#include "core/main.h"
#include "platform/controls.h"
#include "platform/culture.h"
#include "platform/game_object.h"
#include "platform/graphics.h"
#include "platform/rect_transform.h"
#include "platform/scene.h"
#include "platform/services.h"
#include "support/app_fixture.h"

namespace tidewell::testing {
namespace {

constexpr std::string_view ANSWERED = R"({"announcement":45,"askedBunnyName":true,"finishedTutorial":true})";

class MainScreenTest : public AppFixture {
 protected:
  platform::GameObject& At(std::string_view path) { return Scene().Find(path); }
  std::string TextOf(std::string_view path) { return At(path).Get<platform::Text>().text; }
  std::string FillColor() { return At("Canvas/Menu/Health/fill").Get<platform::Image>().color.ToHex(); }
  float FillWidth() { return At("Canvas/Menu/Health/fill").Get<platform::RectTransform>().size.x; }
  bool Active(std::string_view path) { return At(path).ActiveSelf(); }
};

TEST_F(MainScreenTest, HealthBarFollowsHealthAndModes) {
  Launch(ANSWERED);
  struct Case {
    int health;
    bool vacation;
    bool challenge;
    std::string text;
    float width;
    std::string fill;
    std::string frame;
    bool sparkles;
    bool vacationBadge;
    bool challengeBadge;
  };
  // The colour steps lie between 64 and 65 and between 29 and 30, so both sides of each are
  // listed. Width is the health's share of the full 184.30: 30% gives 55.29. Sparkles show at 100,
  // but not on vacation, as the last row checks.
  const Case cases[] = {
      {65, false, false, "65%", 119.79f, "70FF7BFF", "FFFFFFFF", false, false, false},
      {64, false, false, "64%", 117.95f, "FFAF6EFF", "FFFFFFFF", false, false, false},
      {30, false, true, "30%", 55.29f, "FFAF6EFF", "FFFFFFFF", false, false, true},
      {29, false, false, "29%", 53.45f, "FF5D62FF", "FFFFFFFF", false, false, false},
      {100, false, false, "100%", 184.30f, "70FF7BFF", "FFFFFFFF", true, false, false},
      {0, false, false, "0%", 0, "FF5D62FF", "FFFFFFFF", false, false, false},
      // Vacation: full and grey whatever the health, and the challenge badge hides.
      {12, true, true, "", 184.30f, "E0E0E0FF", "C8C8C8FF", false, true, false},
      {100, true, false, "", 184.30f, "E0E0E0FF", "C8C8C8FF", false, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.health) + (c.vacation ? " on vacation" : ""));
    Main::state->health = c.health;
    Main::state->vacationMode = c.vacation;
    Main::state->challengeMode = c.challenge;
    Main::UpdateDisplayInfo();
    EXPECT_EQ(TextOf("Canvas/Menu/Health/text"), c.text);
    EXPECT_NEAR(FillWidth(), c.width, 0.01);
    EXPECT_FLOAT_EQ(At("Canvas/Menu/Health/fill").Get<platform::RectTransform>().size.y, HEALTH_BAR_HEIGHT);
    EXPECT_EQ(FillColor(), c.fill);
    EXPECT_EQ(At("Canvas/Menu/Health/health").Get<platform::Image>().color.ToHex(), c.frame);
    EXPECT_EQ(Active("Canvas/Menu/Health/sparkles"), c.sparkles);
    EXPECT_EQ(Active("Canvas/Menu/Health/vacationmode"), c.vacationBadge);
    EXPECT_EQ(Active("Canvas/Menu/Health/challengemode"), c.challengeBadge);
  }
  // 65% of the bar, computed in single precision.
  EXPECT_FLOAT_EQ(HealthBarFor(65, false, false).fillWidth, 65.0f / 100.0f * HEALTH_BAR_FULL_WIDTH);
}

TEST_F(MainScreenTest, CountersUseTheDevicesGroupSeparator) {
  Launch(ANSWERED);
  struct Case {
    std::string culture;
    std::string coins;
    std::string carrots;
  };
  const Case cases[] = {{"en-US", "1,234,567", "9,876"}, {"de-DE", "1.234.567", "9.876"}};
  for (const Case& c : cases) {
    // The culture changes while the app runs, so the redraw has to look up the separator each time
    // and cannot keep the one from start-up.
    app->GetServices().culture.SetName(c.culture);
    Main::state->coins = 1234567;
    Main::state->carrots = 9876;
    Main::state->level = 42;
    Main::UpdateDisplayInfo();
    EXPECT_EQ(TextOf("Canvas/Menu/Coins/text"), c.coins) << c.culture;
    EXPECT_EQ(TextOf("Canvas/Menu/Carrots/text"), c.carrots) << c.culture;
    EXPECT_EQ(TextOf("Canvas/Menu/Level/text"), "Lvl 42") << c.culture;
  }
}

TEST_F(MainScreenTest, NameShowsOnlyWithItsToggle) {
  // The save leaves out bunnyNameToggle, so the name showing here also proves that the toggle is
  // on by default.
  Launch(R"({"announcement":45,"askedBunnyName":true,"finishedTutorial":true,"bunnyName":"Clover"})");
  EXPECT_EQ(TextOf("Canvas/Menu/Name/Text"), "Clover");
  Main::state->bunnyNameToggle = false;
  Main::UpdateDisplayInfo();
  EXPECT_EQ(TextOf("Canvas/Menu/Name/Text"), "");
}

TEST_F(MainScreenTest, HexToRgbReadsSixDigitsInEitherCase) {
  Launch(ANSWERED);
  EXPECT_EQ(Main::HexToRgb("75FFF7"), (platform::Color{0x75, 0xFF, 0xF7, 255}));
  EXPECT_EQ(Main::HexToRgb("ff6069"), (platform::Color{0xFF, 0x60, 0x69, 255}));
  // Neither a leading # nor a trailing alpha pair is trimmed off; both texts are refused as they
  // stand.
  EXPECT_THROW(Main::HexToRgb("#FF6069"), std::invalid_argument);
  EXPECT_THROW(Main::HexToRgb("FF606980"), std::invalid_argument);
}

// Only the newest gain of a kind shows, for a full 7 s after it, wherever it
// was paid from.
TEST_F(MainScreenTest, ANewGainReplacesTheRunningShowOfItsKind) {
  Launch(ANSWERED);
  const std::string animation = "Canvas/CoinAnimation";
  // StartInSlot ties the show to the slot of its kind, and through that slot a later gain replaces
  // the running show. The text is there before a frame has run, so a show begins inside the call.
  Main::StartInSlot(Main::coinAnimationInstance, &Main::CoinAnimation, 5);
  EXPECT_TRUE(Active(animation));
  EXPECT_EQ(TextOf(animation + "/group/text"), "+5");
  for (int i = 0; i < 180; ++i) Frame();  // 3 s

  // The second gain is paid from a panel that then closes.
  At("Canvas/HabitTracker").SetActive(true);
  Main::StartInSlot(Main::coinAnimationInstance, &Main::CoinAnimation, 12);
  At("Canvas/HabitTracker").SetActive(false);
  EXPECT_EQ(TextOf(animation + "/group/text"), "+12");

  struct Step {
    int frames;
    bool visible;
  };
  // 4 s later the first show would have ended; the second runs until 7 s after it began.
  const Step steps[] = {{240, true}, {175, true}, {10, false}};
  // The second show lasts 420 frames. The steps end at 240, 415 and 425 frames after its start, so
  // its end is pinned to within five frames on either side.
  for (const Step& step : steps) {
    for (int i = 0; i < step.frames; ++i) Frame();
    EXPECT_EQ(Active(animation), step.visible) << step.frames;
  }
  EXPECT_EQ(TextOf(animation + "/group/text"), "+12");
}

TEST_F(MainScreenTest, AGainOfNothingLeavesTheRunningShowAlone) {
  Launch(ANSWERED);
  Main::StartInSlot(Main::carrotAnimationInstance, &Main::CarrotAnimation, 60);
  // Zero and negative amounts must leave the slot untouched; otherwise they would stop the +60
  // show or overwrite its text.
  for (int amount : {0, -3}) Main::StartInSlot(Main::carrotAnimationInstance, &Main::CarrotAnimation, amount);
  EXPECT_TRUE(Main::carrotAnimationInstance.IsRunning());
  EXPECT_EQ(TextOf("Canvas/CarrotAnimation/group/text"), "+60");
  // No frame has run since the +60 show began, so its 7 s end at frame 420 and the five extra
  // frames pass that point.
  for (int i = 0; i < 7 * 60 + 5; ++i) Frame();
  EXPECT_FALSE(Active("Canvas/CarrotAnimation"));  // hidden again at the end of its own 7 s
}

TEST_F(MainScreenTest, HealthGainShowsAPercentage) {
  Launch(ANSWERED);
  Main::StartInSlot(Main::healthAnimationInstance, &Main::HealthAnimation, 2);
  EXPECT_EQ(TextOf("Canvas/HealthAnimation/group/text"), "+2%");
}

TEST_F(MainScreenTest, MusicFollowsItsToggleAtStartUp) {
  const std::pair<std::string_view, bool> cases[] = {
      {R"({"announcement":45,"askedBunnyName":true,"finishedTutorial":true})", true},
      {R"({"announcement":45,"askedBunnyName":true,"finishedTutorial":true,"musicToggle":false})", false},
  };
  for (const auto& [stored, playing] : cases) {
    audio.Reset();
    Launch(stored);
    EXPECT_EQ(audio.IsPlaying("Music"), playing) << stored;
  }
}

TEST_F(MainScreenTest, EyesBlinkAndStayClosedInTheSleepingPose) {
  Launch(R"({"announcement":45,"askedBunnyName":true,"finishedTutorial":true,
             "ownedItems":[{"id":"eyes3","bunnyCostumeCategory":"eyes","isBunnyCostume":true,"visible":true}]})");
  // The first blink comes 0.3 s after start-up; the fixture has run a few frames since.
  while (!Active("Canvas/Bunny/Eyes/blink")) Frame();
  EXPECT_FALSE(Active("Canvas/Bunny/Eyes/normal"));
  for (int i = 0; i < 13; ++i) Frame();  // 0.2 s
  EXPECT_FALSE(Active("Canvas/Bunny/Eyes/blink"));
  EXPECT_TRUE(Active("Canvas/Bunny/Eyes/eyes3"));  // the worn costume's look

  // The item goes straight into the state with no redraw, so the eyes must pick up the pose by
  // themselves as frames run.
  Main::state->ownedItems.push_back([] {
    OwnedItem pose;
    pose.id = "pose0";
    pose.bunnyCostumeCategory = "pose";
    pose.visible = true;
    return pose;
  }());
  // Checked in each frame, because a blink is over after about 12 frames and one look at the end
  // could miss it.
  for (int i = 0; i < 3 * 60; ++i) {
    Frame();
    EXPECT_FALSE(Active("Canvas/Bunny/Eyes/blink"));
  }
  EXPECT_TRUE(Active("Canvas/Bunny/Eyes/sleep"));
  EXPECT_FALSE(Active("Canvas/Bunny/Eyes/eyes3"));
}

TEST_F(MainScreenTest, DailyLuckRevealWithoutAPrizeCentresTheAmounts) {
  Launch(ANSWERED);
  platform::GameObject& main = Scene().Find("MainScript");
  // The routine runs up to its first wait inside this call, so the popup is open before any frame.
  // Its background button is disabled at first and can be pressed once the amounts are shown.
  main.Get<Main>().StartRoutine(Main::DailyLuckRewardAdAnimation(30, 40, 2, ""));
  const std::string popup = "Canvas/DailyRewards/DailyLuckRewardPopup";
  EXPECT_TRUE(Active("Canvas/DailyRewards"));
  EXPECT_FALSE(At(popup + "/darkBg").Get<platform::Button>().interactable);
  // 25 frames are about 0.4 s, early enough to catch the first dot; with the next 80 the total is
  // 105 frames, or 1.75 s, and the reveal is done.
  for (int i = 0; i < 25; ++i) Frame();
  EXPECT_EQ(TextOf(popup + "/DotAnimation"), ".");
  for (int i = 0; i < 80; ++i) Frame();
  EXPECT_EQ(TextOf(popup + "/coins/text"), "+30");
  EXPECT_EQ(TextOf(popup + "/carrots/text"), "+40");
  EXPECT_EQ(TextOf(popup + "/message"), "");
  EXPECT_FLOAT_EQ(At(popup + "/coins").Get<platform::RectTransform>().localPosition.y, 63);
  EXPECT_FLOAT_EQ(At(popup + "/carrots").Get<platform::RectTransform>().localPosition.y, -38.38005f);
  EXPECT_TRUE(At(popup + "/darkBg").Get<platform::Button>().interactable);
  // The reveal also starts the usual three gain shows, with the amounts passed to the routine.
  EXPECT_EQ(TextOf("Canvas/CoinAnimation/group/text"), "+30");
  EXPECT_EQ(TextOf("Canvas/HealthAnimation/group/text"), "+2%");
  EXPECT_EQ(TextOf("Canvas/CarrotAnimation/group/text"), "+40");
}

}  // namespace
}  // namespace tidewell::testing
