/*
 * Checks that the free functions in namespace game act on the app that Main currently runs, and
 * that they fail with NoGameRunning once that app is gone. Launch starts the app and the fixture's
 * app member holds it, so a test can choose when a game exists. Colour parsing is tested without
 * the fixture, as it needs no app.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "core/game.h"
#include "core/main.h"
#include "platform/game_object.h"
#include "platform/services.h"
#include "support/app_fixture.h"

namespace tidewell::testing {
namespace {

using ::testing::HasSubstr;

const platform::ScreenPath CHECK_OFF_HABIT_SOUND{SFX, "CheckOffHabit"};

class GameSeamTest : public AppFixture {};

TEST_F(GameSeamTest, ReachesTheRunningGameThroughMain) {
  Launch();
  // Addresses are compared, not values: a copy would pass an equality check and yet miss later
  // changes.
  EXPECT_EQ(&game::SavedGame(), Main::state.get());
  EXPECT_EQ(&game::Canvas(), &Scene().Find("Canvas"));
  EXPECT_EQ(&game::Services(), &Main::Services());
  EXPECT_TRUE(game::SavedGameLoaded());

  game::SavedGame().bunnyName = "Clover";
  game::Save("Saving from the seam");
  // The name has to survive a new start, so it must come from what Save stored and not from
  // memory.
  Launch();
  EXPECT_EQ(game::SavedGame().bunnyName, "Clover");
}

// Each call is made from this test's body, so the error must name it.
TEST_F(GameSeamTest, EveryCallWithoutARunningGameNamesItsCaller) {
  Launch();
  app.reset();
  ASSERT_FALSE(game::SavedGameLoaded());
  const std::vector<std::pair<std::string, std::function<void()>>> calls = {
      {"SavedGame", [] { game::SavedGame(); }},
      {"Services", [] { game::Services(); }},
      {"Canvas", [] { game::Canvas(); }},
      {"Save", [] { game::Save("Saving nothing"); }},
      {"UpdateDisplayInfo", [] { game::UpdateDisplayInfo(); }},
      {"PlayClickAudio", [] { game::PlayClickAudio(); }},
      {"PlaySound", [] { game::PlaySound(CHECK_OFF_HABIT_SOUND); }},
      {"StartInSlot", [] { game::StartInSlot(game::GainShow::COINS, 5); }},
      {"Main::Canvas", [] { Main::Canvas(); }},
      {"Main::Services", [] { Main::Services(); }},
      {"Main::Save", [] { Main::Save("Saving nothing"); }},
  };
  for (const auto& [name, call] : calls) {
    SCOPED_TRACE(name);
    try {
      call();
      // Reached only if the call returned normally; the failure is recorded and the loop goes on
      // to the next call.
      ADD_FAILURE() << "no error without a running game";
    } catch (const NoGameRunning& error) {
      EXPECT_THAT(error.what(), HasSubstr("game_test.cpp"));
      EXPECT_THAT(error.what(), HasSubstr("TestBody"));
      EXPECT_THAT(error.what(), HasSubstr("while no game is running"));
    }
  }
}

TEST(HexToRgb, NeedsNoRunningGame) {
  EXPECT_EQ(game::HexToRgb("70FF7B"), (platform::Color{0x70, 0xFF, 0x7B, 0xFF}));
  EXPECT_THROW(game::HexToRgb("70FF7"), std::invalid_argument);
}

}  // namespace
}  // namespace tidewell::testing
