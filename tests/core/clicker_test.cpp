/*
 * Plays the clicker through the running app: a saved state is launched, the pointer goes down on
 * the button, frames pass, and the state, the scene and the logged saves are checked. Coins are
 * spent while the button is held, until a release, a pause or a full bar ends it. A level-up
 * changes the state at once, but its show lasts a second, so tests that look at the popups run 65
 * frames first.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "core/main.h"
#include "platform/controls.h"
#include "platform/game_object.h"
#include "platform/graphics.h"
#include "platform/log.h"
#include "platform/preferences.h"
#include "platform/scene.h"
#include "platform/services.h"
#include "support/app_fixture.h"

namespace tidewell::testing {
namespace {

constexpr std::string_view CLICKER = "Canvas/Clicking/Clicker/ClickerButton";

class ClickerTest : public AppFixture {
 protected:
  // The members go in just before the closing brace, so callers pass them without outer braces or
  // a trailing comma. The doubled braces are fmt's escape for literal ones.
  void LaunchWith(std::string_view members) {
    Launch(fmt::format(R"({{"announcement":45,"askedBunnyName":true,"finishedTutorial":true,{}}})", members));
  }
  platform::GameObject& At(std::string_view path) { return Scene().Find(path); }
  bool Active(std::string_view path) { return At(path).ActiveSelf(); }
  // This only puts the pointer down. The button stays held through the following frames until
  // Release, so the frames run in between decide how much is spent.
  void Press() { Scene().PointerDown(At(CLICKER), {}); }
  void Release() { Scene().PointerUp(&At(CLICKER), {}); }
  void Frames(int count) {
    for (int i = 0; i < count; ++i) Frame();
  }
};

// A bar above 200 steps every millisecond: many steps a frame, and the
// level-up's cancel stops the rest of that frame's steps.
TEST_F(ClickerTest, HoldingALongBarSpendsExactlyTheBarAndLevelsOnce) {
  // The bar should fill in the middle of a frame: at about 16.7 steps a frame, 62 frames make some
  // 1033 steps and the next needs only 4 more. Any surplus step of that frame would show up as
  // extra coins spent. The 5000 coins keep energy from being the limit.
  LaunchWith(R"("coins":5000,"level":150,"clickerBarMax":1037,"cleaningRoom":2,"currentRoom":2)");
  Press();
  Frames(180);  // 3 s: time for 3000 steps and the level-up's second
  EXPECT_EQ(Main::state->coins, 5000 - 1037);
  EXPECT_EQ(Main::state->level, 151);
  EXPECT_EQ(Saves("Leveled up! Saving..."), 1);
  Release();
  EXPECT_EQ(Main::state->coins, 5000 - 1037);
  EXPECT_FALSE(Active("Canvas/Clicking/Clicker/CoinsSpentAnimation"));  // the spent amount was reset
}

TEST_F(ClickerTest, StepsDoNotSaveButReleasingDoes) {
  LaunchWith(R"("coins":100)");
  // Saves counts over the whole run, so the test compares with the count before the press.
  const long before = Saves("Clicker Let Go! Saving...");
  Press();
  // Ten frames allow about 16 steps of 0.01 s, well short of 50, so no level-up interferes with
  // the saves or the texts.
  Frames(10);
  EXPECT_LT(Main::state->coins, 100);
  EXPECT_EQ(Saves("Clicker Let Go! Saving..."), before);
  Release();
  EXPECT_EQ(Saves("Clicker Let Go! Saving..."), before + 1);
  const int spent = 100 - Main::state->coins;
  EXPECT_EQ(At("Canvas/Clicking/Clicker/CoinsSpentAnimation/group/text").Get<platform::Text>().text,
            "-" + std::to_string(spent));
  EXPECT_EQ(At("Canvas/Clicking/Clicker/ClickBar/clickerText").Get<platform::Text>().text,
            std::to_string(spent) + "/50");
}

TEST_F(ClickerTest, PausingReleasesAHeldClicker) {
  LaunchWith(R"("coins":1000)");
  Press();
  Frames(5);
  app->Pause(true);
  // Read after the pause, because the frames before it have already spent some coins.
  const int coinsAtPause = Main::state->coins;
  EXPECT_EQ(Saves("Clicker Let Go! Saving..."), 1);
  app->Pause(false);
  Frames(30);
  EXPECT_EQ(Main::state->coins, coinsAtPause);  // nothing more was spent
  EXPECT_EQ(Scene().Pressed(), nullptr);
}

TEST_F(ClickerTest, PressingWithoutEnergyRemindsOnlyBeginners) {
  struct Case {
    int level;
    int coins;
    bool reminder;
  };
  // Coins are 0 in each row, so only the level decides: the reminder stops at level 3.
  const Case cases[] = {{0, 0, true}, {1, 0, true}, {2, 0, true}, {3, 0, false}};
  for (const Case& c : cases) {
    LaunchWith(fmt::format(R"("coins":{},"level":{})", c.coins, c.level));
    Press();
    Frames(3);
    Release();
    EXPECT_EQ(Active("Canvas/NoCoinsReminder"), c.reminder) << "level " << c.level;
    EXPECT_EQ(Main::state->clickerBarCounter, 0);
  }
}

// Reaching the garden: the clicker moves there, the garden opens, 200 carrots,
// the room popup and the change-room hint; popups already open stay open.
TEST_F(ClickerTest, LevelUpIntoTheGarden) {
  // With the bar at 59 of 60, one step fills it, and going from level 25 to 26 crosses into the
  // garden's band.
  LaunchWith(R"("coins":500,"level":25,"carrots":10,"clickerBarCounter":59,"clickerBarMax":60)");
  At("Canvas/LevelUpPrompt").SetActive(true);  // left open from the level before
  EXPECT_FALSE(At("Canvas/RoomSelection/Garden").Get<platform::Button>().interactable);
  Press();
  Frame();
  Release();
  // 65 frames are about 1.08 seconds, just past the end of the show.
  Frames(65);
  EXPECT_EQ(Main::state->level, 26);
  EXPECT_EQ(Main::state->cleaningRoom, 1);
  EXPECT_EQ(Main::state->carrots, 210);
  EXPECT_EQ(Main::lastCarrotsGiven, 200);
  EXPECT_TRUE(Active("Canvas/LevelUpPrompt"));
  EXPECT_TRUE(Active("Canvas/RoomUnlockedBonusCarrots"));
  EXPECT_TRUE(Active("Canvas/Menu/Hamburger/Container/ChangeRoomTutorial"));
  EXPECT_FALSE(Active("Canvas/Clicking"));  // the user is still in the bedroom
  EXPECT_TRUE(At("Canvas/RoomSelection/Garden").Get<platform::Button>().interactable);
  // The items to clean are named by level: 26 now waits in the garden and 25 is gone from the
  // bedroom.
  EXPECT_TRUE(Active("Canvas/Rooms/Garden/Background/ITEMSTOCLEAN/26"));
  EXPECT_FALSE(Active("Canvas/Rooms/Bedroom/Background/ITEMSTOCLEAN/25"));
  EXPECT_GE(Main::state->clickerBarMax, 100);
  EXPECT_LT(Main::state->clickerBarMax, 150);

  Main& main = At("MainScript").Get<Main>();
  // Following the clicker into its new room brings the clicking controls back.
  main.ChangeRoom(Main::GARDEN);
  EXPECT_TRUE(Active("Canvas/Rooms/Garden"));
  EXPECT_FALSE(Active("Canvas/Rooms/Bedroom"));
  EXPECT_TRUE(Active("Canvas/Clicking"));
  EXPECT_TRUE(Active("Canvas/Clicking/Clicker/ClickerButton/icons/trashbag"));
  EXPECT_EQ(Saves("Saving Changed Room"), 1);
}

// The show of a level-up lasts a second, and the app may save in it: the
// release of the clicker does, and so does closing the app (its pause steps
// save). Whatever is stored then is the whole level-up.
TEST_F(ClickerTest, ASaveDuringTheLevelUpsSecondStoresTheWholeLevelUp) {
  LaunchWith(R"("coins":500,"level":25,"carrots":10,"clickerBarCounter":59,"clickerBarMax":60)");
  Press();
  Frame();
  Release();
  Frames(10);
  ASSERT_TRUE(Active("Canvas/Clicking/PoofAnimation"));  // still in the show's second
  app->Pause(true);

  // The stored text is parsed instead of reading Main::state, since the live state could be
  // complete while an incomplete one had been saved.
  const auto stored = nlohmann::json::parse(app->GetServices().preferences.GetString("STATE").value());
  EXPECT_EQ(stored["level"], 26);
  EXPECT_EQ(stored["clickerBarCounter"], 0);
  EXPECT_GE(stored["clickerBarMax"], 100);
  EXPECT_LT(stored["clickerBarMax"], 150);
  EXPECT_EQ(stored["cleaningRoom"], 1);
  EXPECT_EQ(stored["carrots"], 210);
  // One step filled the bar, so exactly one coin is gone.
  EXPECT_EQ(stored["coins"], 499);
}

TEST_F(ClickerTest, ClosingTheLevelUpPromptTellsOfAnUnlockedItem) {
  struct Case {
    int level;  // after the level-up
    bool itemUnlocked;
  };
  const Case cases[] = {{2, true}, {26, false}, {101, false}, {102, true}};
  for (const Case& c : cases) {
    // Launching one level lower with a bar of 1 makes the first step reach the level under test.
    LaunchWith(fmt::format(R"("coins":10,"level":{},"clickerBarCounter":0,"clickerBarMax":1)", c.level - 1));
    Press();
    Frame();
    Release();
    Frames(65);
    ASSERT_TRUE(Active("Canvas/LevelUpPrompt"));
    // The item popup appears when the prompt is closed, not at the level-up itself.
    At("MainScript").Get<Main>().ToggleLevelUpPrompt();
    EXPECT_FALSE(Active("Canvas/LevelUpPrompt"));
    EXPECT_EQ(Active("Canvas/ItemUnlocked"), c.itemUnlocked) << "level " << c.level;
  }
}

TEST_F(ClickerTest, FromLevel100TheRoomsTakeTurns) {
  LaunchWith(R"("coins":10,"level":99,"clickerBarCounter":0,"clickerBarMax":1,"cleaningRoom":3,"currentRoom":3)");
  Press();
  Frame();
  Release();
  Frames(65);
  EXPECT_EQ(Main::state->level, 100);
  EXPECT_EQ(Main::state->cleaningRoom, 0);
  EXPECT_TRUE(Active("Canvas/Rooms/Bedroom/Background/ITEMSTOCLEANAFTER100"));
  EXPECT_FALSE(Active("Canvas/Rooms/Bedroom/Background/ITEMSTOCLEAN"));
  // From level 100 the room uses a separate set of items and shows a single one of them, so the
  // active children are counted.
  int shown = 0;
  for (const auto& item : At("Canvas/Rooms/Bedroom/Background/ITEMSTOCLEANAFTER100").Children())
    shown += item->ActiveSelf();
  EXPECT_EQ(shown, 1);
  EXPECT_GE(Main::state->clickerBarMax, 200);
  EXPECT_LT(Main::state->clickerBarMax, 300);
}

}  // namespace
}  // namespace tidewell::testing
