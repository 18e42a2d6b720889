// Sound through SDL_mixer. A clip name is a file under the sound folder
// without extension (NAME.ogg or NAME.wav); each source plays on a mixer
// channel of its own. Without a sound device the app runs silently; the
// caller reads that from IsOpen() and logs it once.
#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "platform/audio.h"

struct Mix_Chunk;

namespace tidewell::platform::desktop {

class SdlAudio final : public AudioOutput {
 public:
  // Silent until opened: opening the device can take a while, and the first
  // frame does not wait for it.
  explicit SdlAudio(std::filesystem::path soundDir) : soundDir_(std::move(soundDir)) {}
  ~SdlAudio() override;
  SdlAudio(const SdlAudio&) = delete;
  SdlAudio& operator=(const SdlAudio&) = delete;

  void Play(std::string_view source, std::string_view clip, bool loop) override;
  void Stop(std::string_view source) override;
  bool IsPlaying(std::string_view source) const override;
  // Opens the sound device; false when there is none: every sound is then silent.
  bool Open();
  bool IsOpen() const { return open_; }

 private:
  struct ChunkDeleter {
    void operator()(Mix_Chunk* chunk) const;
  };
  struct Playing {
    int channel;
    Mix_Chunk* chunk;
  };
  Mix_Chunk* Clip(const std::string& name);

  std::filesystem::path soundDir_;
  bool started_ = false;  // the audio subsystem
  bool open_ = false;
  std::map<std::string, std::unique_ptr<Mix_Chunk, ChunkDeleter>, std::less<>> clips_;
  std::map<std::string, Playing, std::less<>> playing_;
};

}  // namespace tidewell::platform::desktop
