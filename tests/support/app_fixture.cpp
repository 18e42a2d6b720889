#include "support/app_fixture.h"

#include <unistd.h>

#include "platform/sqlite_preferences.h"

namespace tidewell::testing {

AppFixture::AppFixture() {
  profile = std::filesystem::temp_directory_path() /
            ("tidewell-app-" + std::to_string(::getpid()) + "-" +
             ::testing::UnitTest::GetInstance()->current_test_info()->name()) / "default";
  std::filesystem::remove_all(profile.parent_path());
  std::filesystem::create_directories(profile);
}

AppFixture::~AppFixture() {
  app.reset();
  std::filesystem::remove_all(profile.parent_path());
}

void AppFixture::Launch(std::string_view storedState) {
  app.reset();
  if (!storedState.empty()) {
    platform::SqlitePreferences preferences(profile / "preferences.sqlite");
    preferences.SetString("STATE", storedState);
    preferences.Flush();
  }
  app = std::make_unique<App>(FrontEnd{clock, device, audio, links},
                              RunOptions{profile, TIDEWELL_SOURCE_DIR "/assets", culture, 1, {}});
  for (int frame = 0; frame < 600 && !app->StartupFinished(); ++frame) Frame();
  ASSERT_TRUE(app->StartupFinished());
  app->WaitForBackgroundWork();
  Frame();
}

void AppFixture::Frame(double deltaTime) {
  clock.Advance(deltaTime);
  app->RunFrame(deltaTime);
}

}  // namespace tidewell::testing
