// Headless start-up: from launching the app on a profile to the end of the
// main screen's start-up (splash, screen data, loading and migrating the save).
#include <benchmark/benchmark.h>

#include "app/app.h"
#include "app/headless_front_end.h"
#include "platform/clock.h"
#include "support/temp_dir.h"

namespace {

using tidewell::App;

void BM_HeadlessStartupToMainScreen(benchmark::State& state) {
  const tidewell::testing::TempDir folder("tidewell-startup-bench");
  const auto profile = folder.Path() / "default";
  tidewell::platform::ManualClock clock(*tidewell::platform::DateTime::FromCivil(2026, 12, 26, 9, 30));
  tidewell::HeadlessDevice device;
  tidewell::RecordingAudio audio;
  int frames = 0;
  for (auto _ : state) {
    App app(tidewell::FrontEnd{clock, device, audio},
            tidewell::RunOptions{profile, TIDEWELL_ASSET_DIR, "en-US", 1});
    frames = 0;
    while (!app.StartupFinished()) {
      if (frames == 600) {
        state.SkipWithError("start-up did not finish within 600 frames");
        return;
      }
      clock.Advance(1.0 / 60);
      app.RunFrame(1.0 / 60);  // the splash waits half a second of frame time, not of wall time
      ++frames;
    }
    benchmark::DoNotOptimize(frames);
  }
  state.counters["frames"] = frames;
}
BENCHMARK(BM_HeadlessStartupToMainScreen)->Unit(benchmark::kMillisecond);

}  // namespace
