#include <gtest/gtest.h>

#include "app/game_registry.h"
#include "platform/handler_registry.h"
#include "platform/scene.h"
#include "platform/scene_loader.h"
#include "support/test_services.h"

namespace tidewell::testing {
namespace {

// Every handler and behaviour the shipped screens name exists, and every
// object the start-up looks up is there under its parent.
TEST(ScreenDataTest, ShippedScreensLoadWithTheGameRegistry) {
  TestServices services;
  platform::HandlerRegistry registry;
  RegisterGameHandlers(registry);
  const std::string screens = TIDEWELL_SOURCE_DIR "/assets/scene/";
  EXPECT_NO_THROW(platform::LoadScene(screens + "splash.json", services.services, registry));
  auto main = platform::LoadScene(screens + "main.json", services.services, registry);
  for (const char* path : {"Canvas/Menu/Hamburger/Container", "Canvas/Menu/Timer/TimerText", "MainScript", "SFX/Click",
                           "SFX/TimerEnd", "Music", "Canvas/Announcement/FollowInstagramIncentive",
                           "Canvas/Announcement/FollowTwitterIncentive", "Canvas/Announcement/FollowFacebookIncentive",
                           "Canvas/Announcement/FollowYoutubeIncentive", "Canvas/ReferralRewardsAd", "Canvas/DailyRewards",
                           "Canvas/NameYourBunny/InputField", "Canvas/Tutorial", "Canvas/HabitTracker/AskWeekPreference",
                           "Canvas/SaveKeptAside"})
    EXPECT_NE(main->TryFind(path), nullptr) << path;
  // Panels and popups wait, inactive, until start-up or the user opens them.
  for (const char* panel : {"Announcement", "ReferralRewardsAd", "DailyRewards", "NameYourBunny", "Tutorial",
                            "HabitTracker", "SaveKeptAside"})
    EXPECT_FALSE(main->Find(std::string("Canvas/") + panel).ActiveSelf()) << panel;
}

}  // namespace
}  // namespace tidewell::testing
