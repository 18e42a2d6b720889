// Sound on SDL's audio device, mixed by our own SoundMix. A clip name is a
// WAV file under the sound folder without extension (NAME.wav), decoded and
// converted to the device's format once, when it first plays; each source
// plays on a voice of its own. Without a sound device the app runs silently;
// the caller reads that from IsOpen() and logs it once.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "platform/audio.h"
#include "platform/sound_mix.h"

namespace tidewell::platform::desktop {

class SdlAudio final : public AudioOutput {
 public:
  // Silent until opened: opening the device can take a while, and the first
  // frame does not wait for it.
  explicit SdlAudio(std::filesystem::path soundDir);
  ~SdlAudio() override;
  SdlAudio(const SdlAudio&) = delete;
  SdlAudio& operator=(const SdlAudio&) = delete;

  void Play(std::string_view source, std::string_view clip, bool loop) override;
  void Stop(std::string_view source) override;
  bool IsPlaying(std::string_view source) const override;
  // Opens the sound device; false when there is none: every sound is then silent.
  bool Open();
  bool IsOpen() const { return device_ != 0; }

 private:
  using Samples = std::vector<std::int16_t>;
  const Samples& Clip(const std::string& name);

  std::filesystem::path soundDir_;
  bool started_ = false;      // the audio subsystem
  std::uint32_t device_ = 0;  // SDL's id of the open device; 0: none
  // Read by the device's thread while it plays: changed only under the device's lock.
  SoundMix mix_;
  // Never changed once loaded, and kept until the device is closed, so voices may point into them.
  std::map<std::string, Samples, std::less<>> clips_;
  std::map<std::string, SoundMix::VoiceId, std::less<>> playing_;
};

}  // namespace tidewell::platform::desktop
