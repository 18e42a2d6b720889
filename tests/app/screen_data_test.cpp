#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/game_registry.h"
#include "core/palette.h"
#include "platform/color.h"
#include "platform/desktop/hit_test.h"
#include "platform/game_object.h"
#include "platform/graphics.h"
#include "platform/handler_registry.h"
#include "platform/rect_transform.h"
#include "platform/scene.h"
#include "platform/scene_loader.h"
#include "platform/screen_path.h"
#include "support/app_fixture.h"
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

// A popup is an object whose first child dims the whole screen. Each one
// must be drawn as a card with an edge and a shadow right over that dimming,
// so a popup written by hand without the widget kit's look fails here.
std::vector<std::string> PopupsWithoutCards(const platform::GameObject& object, const std::string& path,
                                            std::vector<std::string>& popups) {
  std::vector<std::string> faults;
  const auto& children = object.Children();
  const platform::Color dim = *platform::Color::FromHex(palette::DIM);
  auto dims = [&](const platform::GameObject& child) {
    const auto* rect = child.GetComponent<platform::RectTransform>();
    const auto* image = child.GetComponent<platform::Image>();
    return rect && rect->stretch && image && image->color == dim;
  };
  if (!children.empty() && dims(*children.front())) {
    popups.push_back(object.Name());
    const auto* card = children.size() > 1 ? children[1]->GetComponent<platform::Image>() : nullptr;
    if (!card || card->edgeWidth <= 0 || card->shadowReach <= 0) faults.push_back(path);
  }
  for (const auto& child : children) {
    auto inner = PopupsWithoutCards(*child, path + "/" + child->Name(), popups);
    faults.insert(faults.end(), inner.begin(), inner.end());
  }
  return faults;
}

TEST(ScreenDataTest, EveryPopupIsACardOverTheDimmedScreen) {
  TestServices services;
  platform::HandlerRegistry registry;
  RegisterGameHandlers(registry);
  auto main = platform::LoadScene(TIDEWELL_SOURCE_DIR "/assets/scene/main.json", services.services, registry);
  std::vector<std::string> popups;
  EXPECT_THAT(PopupsWithoutCards(main->Find("Canvas"), "Canvas", popups), ::testing::IsEmpty());
  // The walk finds the popups, the habit tracker's own ones among them.
  EXPECT_THAT(popups,
              ::testing::IsSupersetOf({"HabitTracker", "AddHabit", "ExistingHabitDetails", "NotificationNew",
                                       "NotificationEdit", "ConfirmDeleteHabit", "ConfirmHabitCompleted",
                                       "AskWeekPreference", "ReorderList", "HabitSuggestions", "LevelUpPrompt",
                                       "HealthDecayInformation", "SaveKeptAside", "DailyLuckRewardPopup", "Tutorial"}));
}

// An open popup keeps the user's pointer from the panel behind it: the
// tracker's buttons under the dimmed screen cannot be pressed.
class PopupPointerTest : public AppFixture {};

TEST_F(PopupPointerTest, AnOpenPopupTakesThePointerFromThePanelBehind) {
  Launch(R"({"announcement":45,"askedBunnyName":true,"finishedTutorial":true,"askedWeekPreference":true})");
  platform::Scene* main = &Scene();
  main->Find("Canvas/HabitTracker").SetActive(true);
  Frame();
  struct Case {
    const char* open;  // under the habit tracker; empty: none
    platform::Vec2 at;
    const char* pressed;  // empty: nothing
  };
  const Case cases[] = {
      {"", {-320, -565}, "Canvas/HabitTracker/AddHabitButton"},
      {"AddHabit", {-320, -565}, ""},
      {"AddHabit", {0, -320}, "Canvas/HabitTracker/AddHabit/ConfirmButton"},
      {"ConfirmHabitCompleted", {-320, -565}, ""},
      {"ReorderList", {0, -600}, "Canvas/HabitTracker/ReorderList/CloseButton"},
  };
  for (const Case& c : cases) {
    platform::GameObject* popup = *c.open ? &main->Find(std::string("Canvas/HabitTracker/") + c.open) : nullptr;
    if (popup) popup->SetActive(true);
    const platform::GameObject* hit = platform::desktop::HitTest(*main, c.at);
    const platform::GameObject* expected = *c.pressed ? &main->Find(c.pressed) : nullptr;
    EXPECT_EQ(hit, expected) << (*c.open ? c.open : "no popup") << " at " << c.at.x << ", " << c.at.y << ": "
                             << (hit ? hit->Name() : "nothing");
    if (popup) popup->SetActive(false);
  }
}

}  // namespace
}  // namespace tidewell::testing
