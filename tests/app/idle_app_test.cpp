// The shipped screens cost nothing while nothing moves: once a gain show and
// a panel's opening have ended, frames come only for the pet's blinks.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

#include "core/game.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/scene.h"
#include "support/app_fixture.h"

namespace tidewell::testing {
namespace {

constexpr double FRAME = 1.0 / 60;

class IdleAppTest : public AppFixture {
 protected:
  IdleAppTest() { Launch(R"({"announcement":45,"askedBunnyName":true,"finishedTutorial":true})"); }

  // The frames the desktop loop runs over `seconds`: the next one at once
  // while work is due, else when the next timer or routine is.
  int FramesRunIn(double seconds) {
    int frames = 0;
    for (double passed = 0; passed < seconds; ++frames) {
      const std::optional<double> due = app->GetEngine().TimeUntilWork();
      const double wait = std::clamp(due.value_or(seconds), FRAME, seconds);
      Frame(wait);
      passed += wait;
    }
    return frames;
  }
};

TEST_F(IdleAppTest, TheMainScreenSleepsAgainAfterAGainAndAPanelHaveShown) {
  const int quiet = FramesRunIn(5);
  EXPECT_LT(quiet, 40) << "blinks only";

  app->GetEngine().QueueInput([](platform::Scene& scene) {
    scene.Find("Canvas/Settings").SetActive(true);
    game::StartInSlot(game::GainShow::COINS, 20);
  });
  EXPECT_GE(FramesRunIn(game::GAIN_SHOW_SECONDS), static_cast<int>(game::GAIN_SHOW_SECONDS * 60 * 0.95))
      << "every frame while the gain moves";
  EXPECT_FALSE(Object("Canvas/CoinAnimation").ActiveSelf());
  EXPECT_TRUE(Object("Canvas/Settings").ActiveSelf());

  EXPECT_LE(FramesRunIn(5), quiet + 2) << "as quiet as before, with the panel still open";
}

}  // namespace
}  // namespace tidewell::testing
