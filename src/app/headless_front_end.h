// The null front end of the headless runner: a device, a sound output, a
// clipboard and a link opener that record what the app asked of them, and an
// ad loader the script steers.
#pragma once

#include <functional>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/audio.h"
#include "platform/clipboard.h"
#include "platform/date_time.h"
#include "platform/device.h"
#include "platform/house_ads.h"
#include "platform/open_link.h"

namespace tidewell::platform {
class Clock;
}

namespace tidewell {

class HeadlessDevice final : public platform::Device {
 public:
  void SetKeepAwake(bool keepAwake) override { keepAwake_ = keepAwake; }
  void SetVSync(bool on) override { vsync_ = on; }
  void SetTargetFrameRate(int framesPerSecond) override { targetFrameRate_ = framesPerSecond; }
  void MoveToBackground() override { backgroundRequested_ = true; }
  void Quit() override { quitRequested_ = true; }

  bool KeepAwake() const { return keepAwake_; }
  bool VSync() const { return vsync_; }
  int TargetFrameRate() const { return targetFrameRate_; }
  // True once after the app asked to go to the background.
  bool TakeBackgroundRequest() { return std::exchange(backgroundRequested_, false); }
  bool QuitRequested() const { return quitRequested_; }
  void Reset() { *this = HeadlessDevice(); }

 private:
  bool keepAwake_ = false;
  bool vsync_ = true;
  int targetFrameRate_ = 0;
  bool backgroundRequested_ = false;
  bool quitRequested_ = false;
};

class RecordingAudio final : public platform::AudioOutput {
 public:
  void Play(std::string_view source, std::string_view clip, bool loop) override;
  void Stop(std::string_view source) override { playing_.erase(std::string(source)); }
  bool IsPlaying(std::string_view source) const override { return playing_.contains(std::string(source)); }

  // Sources played since the last call, in order.
  std::vector<std::string> TakeRecentPlays() { return std::exchange(recent_, {}); }
  bool PlayedSinceReset(std::string_view source) const { return played_.contains(std::string(source)); }
  void Reset() { *this = RecordingAudio(); }

 private:
  std::set<std::string> playing_;  // looping sources; one-shots end at once here
  std::vector<std::string> recent_;
  std::set<std::string> played_;
};

class RecordingClipboard final : public platform::Clipboard {
 public:
  void SetText(std::string_view text) override { text_ = text; }
  std::string Text() const override { return text_; }

 private:
  std::string text_;
};

// Takes what the desktop's opener would take, and keeps it instead.
class RecordingLinks final : public platform::LinkOpener {
 public:
  bool Open(std::string_view target) override;
  const std::vector<std::string>& Opened() const { return opened_; }

 private:
  std::vector<std::string> opened_;
};

// Ads load in the script's time: 1 s after the request, or as `ads next` says
// for the next request only.
class ScriptedAdLoader final : public platform::AdLoader {
 public:
  enum class Outcome { LOADED, FAILED, SLOW };
  static constexpr double LOAD_SECONDS = 1;
  static constexpr double SLOW_SECONDS = 10;

  explicit ScriptedAdLoader(const platform::Clock& clock) : clock_(clock) {}
  void SetNext(Outcome outcome) { next_ = outcome; }
  void Load(std::string_view unitId, std::function<void(std::string error)> done) override;
  // Ends the loads that are due by the clock's now.
  void Advance();
  // Forgets pending loads and the scripted outcome (a new run of the app).
  void Reset();

 private:
  struct Pending {
    platform::DateTime due;
    bool fails;
    std::function<void(std::string error)> done;
  };
  const platform::Clock& clock_;
  Outcome next_ = Outcome::LOADED;
  std::vector<Pending> pending_;
};

}  // namespace tidewell
