// One frame of the app with the cleaning clicker held on a long bar, whose
// steps come every millisecond: about seventeen steps a frame, each
// refreshing the counters and the bar.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "app/app.h"
#include "app/headless_front_end.h"
#include "core/main.h"
#include "platform/clock.h"
#include "platform/profile_files.h"
#include "platform/scene.h"
#include "platform/sqlite_preferences.h"
#include "support/temp_dir.h"

namespace tidewell {
namespace {

constexpr double FRAME = 1.0 / 60;

void BM_FrameWithClickerHeld(benchmark::State& run) {
  const testing::TempDir folder("tidewell-clicker-bench");
  const auto profile = folder.Path() / "default";
  std::filesystem::create_directories(profile);
  {
    platform::SqlitePreferences preferences(platform::ProfileFiles(profile).Preferences());
    // Energy for every step the benchmark can run, and a bar it never fills.
    preferences.SetString("STATE", R"({"announcement":45,"askedBunnyName":true,"finishedTutorial":true,
        "coins":2000000000,"level":300,"clickerBarMax":2000000000})");
    preferences.Flush();
  }
  platform::ManualClock clock{*platform::DateTime::FromCivil(2026, 12, 26, 9, 30)};
  HeadlessDevice device;
  RecordingAudio audio;
  {
    App app(FrontEnd{clock, device, audio}, RunOptions{profile, TIDEWELL_ASSET_DIR, "en-US", 1});
    while (!app.StartupFinished()) app.RunFrame(FRAME);
    platform::Scene& scene = app.CurrentScene();
    scene.PointerDown(scene.Find("Canvas/Clicking/Clicker/ClickerButton"), {});
    const int before = Main::state->clickerBarCounter;
    for (auto _ : run) {
      clock.Advance(FRAME);
      app.RunFrame(FRAME);
    }
    run.counters["steps_per_frame"] =
        static_cast<double>(Main::state->clickerBarCounter - before) / static_cast<double>(run.iterations());
  }
}
BENCHMARK(BM_FrameWithClickerHeld)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace tidewell
