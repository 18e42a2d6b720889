#include "platform/desktop/sdl_audio.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <fcntl.h>
#include <unistd.h>

#include <iostream>

namespace tidewell::platform::desktop {

namespace {
constexpr int CHANNELS = 16;

// The sound libraries under SDL print their own lines on standard error while
// they look for a device; on a machine without one that is a page of noise
// for a state the app reports itself in one line.
class QuietStandardError {
 public:
  QuietStandardError() : saved_(::dup(STDERR_FILENO)) {
    const int null = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (null >= 0) {
      ::dup2(null, STDERR_FILENO);
      ::close(null);
    }
  }
  ~QuietStandardError() {
    if (saved_ < 0) return;
    ::dup2(saved_, STDERR_FILENO);
    ::close(saved_);
  }
  QuietStandardError(const QuietStandardError&) = delete;
  QuietStandardError& operator=(const QuietStandardError&) = delete;

 private:
  int saved_;
};
}  // namespace

void SdlAudio::ChunkDeleter::operator()(Mix_Chunk* chunk) const { Mix_FreeChunk(chunk); }

bool SdlAudio::Open() {
  if (started_) return open_;
  started_ = true;
  const QuietStandardError quiet;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0 || Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) return false;
  Mix_AllocateChannels(CHANNELS);
  open_ = true;
  return true;
}

SdlAudio::~SdlAudio() {
  if (open_) {
    Mix_HaltChannel(-1);
    clips_.clear();
    Mix_CloseAudio();
  }
  if (started_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* SdlAudio::Clip(const std::string& name) {
  if (auto it = clips_.find(name); it != clips_.end()) return it->second.get();
  Mix_Chunk* chunk = nullptr;
  for (const char* extension : {".ogg", ".wav"}) {
    const auto file = soundDir_ / (name + extension);
    if (std::filesystem::exists(file)) {
      chunk = Mix_LoadWAV(file.c_str());
      if (!chunk) std::cerr << "tidewell: cannot read the sound " << file << ": " << Mix_GetError() << '\n';
      break;
    }
  }
  if (!chunk && !clips_.contains(name)) std::cerr << "tidewell: no sound \"" << name << "\" in " << soundDir_ << '\n';
  // Remembered even when missing, so the message comes once.
  return clips_.emplace(name, chunk).first->second.get();
}

void SdlAudio::Play(std::string_view source, std::string_view clip, bool loop) {
  if (!open_) return;
  Stop(source);
  Mix_Chunk* chunk = Clip(std::string(clip));
  if (!chunk) return;
  const int channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
  if (channel >= 0) playing_.insert_or_assign(std::string(source), Playing{channel, chunk});
}

void SdlAudio::Stop(std::string_view source) {
  auto it = playing_.find(source);
  if (it == playing_.end()) return;
  if (IsPlaying(source)) Mix_HaltChannel(it->second.channel);
  playing_.erase(it);
}

bool SdlAudio::IsPlaying(std::string_view source) const {
  auto it = playing_.find(source);
  // The channel may have been handed to another sound since this one ended.
  return open_ && it != playing_.end() && Mix_Playing(it->second.channel) &&
         Mix_GetChunk(it->second.channel) == it->second.chunk;
}

}  // namespace tidewell::platform::desktop
