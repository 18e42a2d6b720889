#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/game_registry.h"
#include "platform/handler_registry.h"
#include "platform/scene.h"
#include "platform/scene_loader.h"
#include "platform/screen_path.h"
#include "support/test_services.h"

namespace tidewell::testing {
namespace {

// Every handler and behaviour the shipped screens name exists.
TEST(ScreenDataTest, ShippedScreensLoadWithTheGameRegistry) {
  TestServices services;
  platform::HandlerRegistry registry;
  RegisterGameHandlers(registry);
  const std::string screens = TIDEWELL_SOURCE_DIR "/assets/scene/";
  EXPECT_NO_THROW(platform::LoadScene(screens + "splash.json", services.services, registry));
  auto main = platform::LoadScene(screens + "main.json", services.services, registry);
  // Panels and popups wait, inactive, until start-up or the user opens them.
  for (const char* panel : {"Announcement", "ReferralRewardsAd", "DailyRewards", "NameYourBunny", "Tutorial",
                            "HabitTracker", "SaveKeptAside"})
    EXPECT_FALSE(main->Find(std::string("Canvas/") + panel).ActiveSelf()) << panel;
}

// Every path the game's code declares for its lookups is in the shipped main
// screen, so a renamed or moved object fails here rather than at a tap.
TEST(ScreenDataTest, EveryDeclaredPathIsInTheShippedScreens) {
  TestServices services;
  platform::HandlerRegistry registry;
  RegisterGameHandlers(registry);
  const auto main = platform::LoadScene(TIDEWELL_SOURCE_DIR "/assets/scene/main.json", services.services, registry);
  main->Activate();  // the name searches look at active objects only
  const auto& declared = platform::ScreenPath::Declared();
  ASSERT_FALSE(declared.empty());
  std::vector<std::string> missing;
  for (const platform::ScreenPath* path : declared)
    if (!path->TryResolve(*main)) missing.push_back(path->Full());
  EXPECT_THAT(missing, ::testing::IsEmpty());
  ResetGameStatics();
}

}  // namespace
}  // namespace tidewell::testing
