// The null front end of the headless runner: a device and a sound output that
// record what the app asked of them.
#pragma once

#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/audio.h"
#include "platform/device.h"
#include "platform/link_opener.h"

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

// Keeps the links the app opened instead of opening them.
class RecordingLinks final : public platform::LinkOpener {
 public:
  void Open(std::string_view url) override;
  // Links opened since the last call, in order.
  std::vector<std::string> TakeRecentLinks() { return std::exchange(recent_, {}); }
  void Reset() { recent_.clear(); }

 private:
  std::vector<std::string> recent_;
};

}  // namespace tidewell
