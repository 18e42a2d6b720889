// The core's reminders against the recording notification fake: the channel,
// what is sent, and failures of the service, which never stop the app.
#include <gtest/gtest.h>

#include <memory>

#include "app/game_registry.h"
#include "core/main.h"
#include "platform/engine.h"
#include "platform/handler_registry.h"
#include "support/test_services.h"

namespace tidewell::testing {
namespace {

class CoreRemindersTest : public ::testing::Test {
 protected:
  CoreRemindersTest() { RegisterGameHandlers(registry); }
  ~CoreRemindersTest() override {
    engine.reset();
    ResetGameStatics();
  }

  // Runs the main screen alone on the fakes, to the end of its start-up.
  void Start(int health) {
    services.preferences.SetString(
        "STATE", R"({"announcement":45,"askedBunnyName":true,"finishedTutorial":true,"health":)" +
                     std::to_string(health) + "}");
    services.preferences.Flush();
    ResetGameStatics();
    engine = std::make_unique<platform::Engine>(services.services, registry,
                                                std::vector<std::filesystem::path>{TIDEWELL_SOURCE_DIR
                                                                                   "/assets/scene/main.json"});
    for (int frame = 0; frame < 10 && !Main::StartupFinished(); ++frame) engine->RunFrame(1.0 / 60);
    ASSERT_TRUE(Main::StartupFinished());
  }

  TestServices services;
  platform::HandlerRegistry registry;
  std::unique_ptr<platform::Engine> engine;
};

TEST_F(CoreRemindersTest, RegistersTheOneChannelAtStartUp) {
  Start(80);
  ASSERT_EQ(services.notifications.Channels().size(), 1u);
  EXPECT_EQ(services.notifications.Channels().at("andnotcha_id"),
            (platform::NotificationChannel{"andnotcha_id", "andnotcha", "Android notifications", 3}));
  EXPECT_EQ(services.notifications.ClearShownCalls(), 1);  // the start-up's resume steps
  engine->SetPaused(true);
  engine->SetPaused(false);
  EXPECT_EQ(services.notifications.ClearShownCalls(), 2);
}

TEST_F(CoreRemindersTest, AFailingServiceIsLoggedAndTheRunGoesOn) {
  Start(20);
  services.notifications.FailNextSchedules(1);
  engine->SetPaused(true);
  EXPECT_TRUE(services.log.Contains("Schedule low health notifications catchedinjected schedule failure"));
  EXPECT_TRUE(Main::state->lowHealthNotificationIds.empty());
  EXPECT_EQ(Main::state->inactiveNotificationIds.size(), 5u);  // the next kind is scheduled all the same

  // One id that the service refuses to cancel is skipped; the others go and the list empties.
  const auto refused = std::stoll(Main::state->inactiveNotificationIds[2]);
  services.notifications.FailCancelOf(refused);
  engine->SetPaused(false);
  EXPECT_TRUE(Main::state->inactiveNotificationIds.empty());
  EXPECT_EQ(services.notifications.Cancelled().size(), 4u);
  EXPECT_TRUE(services.log.Contains("not cancelled: injected cancel failure"));
  ASSERT_EQ(services.notifications.Scheduled().size(), 1u);
  EXPECT_EQ(services.notifications.Scheduled()[0].id, refused);

  // The failed first try used up the day's one chance of low-health reminders.
  engine->SetPaused(true);
  EXPECT_TRUE(Main::state->lowHealthNotificationIds.empty());
}

}  // namespace
}  // namespace tidewell::testing
