#include "platform/desktop/sdl_audio.h"

#include <SDL.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstring>
#include <iostream>
#include <memory>
#include <stdexcept>

namespace tidewell::platform::desktop {

namespace {
constexpr std::size_t VOICES = 16;
// The device's format, which every clip is converted to.
constexpr int RATE = 44100;
constexpr SDL_AudioFormat FORMAT = AUDIO_S16SYS;
constexpr Uint8 CHANNELS = 2;
constexpr Uint16 BUFFER_FRAMES = 1024;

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

// Holds the device's thread out of the mix while the main thread changes it.
class DeviceLock {
 public:
  explicit DeviceLock(SDL_AudioDeviceID device) : device_(device) { SDL_LockAudioDevice(device_); }
  ~DeviceLock() { SDL_UnlockAudioDevice(device_); }
  DeviceLock(const DeviceLock&) = delete;
  DeviceLock& operator=(const DeviceLock&) = delete;

 private:
  SDL_AudioDeviceID device_;
};

// Runs on the device's thread, which SDL holds the device's lock for.
void FillFromMix(void* mix, Uint8* stream, int bytes) {
  static_cast<SoundMix*>(mix)->Mix(
      {reinterpret_cast<std::int16_t*>(stream), static_cast<std::size_t>(bytes) / sizeof(std::int16_t)});
}

struct WavDeleter {
  void operator()(Uint8* samples) const { SDL_FreeWAV(samples); }
};

// The WAV file's samples in the device's format; throws with SDL's reason.
std::vector<std::int16_t> LoadWav(const std::filesystem::path& file) {
  SDL_AudioSpec spec;
  Uint8* read = nullptr;
  Uint32 length = 0;
  if (!SDL_LoadWAV_RW(SDL_RWFromFile(file.c_str(), "rb"), 1, &spec, &read, &length))
    throw std::runtime_error(SDL_GetError());
  const std::unique_ptr<Uint8, WavDeleter> wav(read);
  SDL_AudioCVT convert;
  if (SDL_BuildAudioCVT(&convert, spec.format, spec.channels, spec.freq, FORMAT, CHANNELS, RATE) < 0)
    throw std::runtime_error(SDL_GetError());
  // Conversion works in place in a buffer large enough for its widest step.
  const int frame = SDL_AUDIO_BITSIZE(spec.format) / 8 * spec.channels;
  convert.len = static_cast<int>(length) / frame * frame;
  std::vector<Uint8> buffer(static_cast<std::size_t>(convert.len) * convert.len_mult);
  std::memcpy(buffer.data(), wav.get(), static_cast<std::size_t>(convert.len));
  convert.buf = buffer.data();
  if (SDL_ConvertAudio(&convert) != 0) throw std::runtime_error(SDL_GetError());
  const std::size_t frames = static_cast<std::size_t>(convert.len_cvt) / (sizeof(std::int16_t) * CHANNELS);
  std::vector<std::int16_t> samples(frames * CHANNELS);
  std::memcpy(samples.data(), buffer.data(), samples.size() * sizeof(std::int16_t));
  return samples;
}
}  // namespace

SdlAudio::SdlAudio(std::filesystem::path soundDir) : soundDir_(std::move(soundDir)), mix_(VOICES) {}

bool SdlAudio::Open() {
  if (started_) return IsOpen();
  started_ = true;
  const QuietStandardError quiet;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
  SDL_AudioSpec wanted{};
  wanted.freq = RATE;
  wanted.format = FORMAT;
  wanted.channels = CHANNELS;
  wanted.samples = BUFFER_FRAMES;
  wanted.callback = FillFromMix;
  wanted.userdata = &mix_;
  // No changes allowed: SDL converts to whatever the hardware takes, so the mix stays in one format.
  device_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, nullptr, 0);
  if (device_ == 0) return false;
  SDL_PauseAudioDevice(device_, 0);
  return true;
}

SdlAudio::~SdlAudio() {
  // Closing waits for the device's thread, which reads the mix and the clips.
  if (device_ != 0) SDL_CloseAudioDevice(device_);
  if (started_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

const SdlAudio::Samples& SdlAudio::Clip(const std::string& name) {
  if (auto it = clips_.find(name); it != clips_.end()) return it->second;
  Samples samples;
  const auto file = soundDir_ / (name + ".wav");
  if (!std::filesystem::exists(file)) {
    std::cerr << "tidewell: no sound \"" << name << "\" in " << soundDir_ << '\n';
  } else {
    try {
      samples = LoadWav(file);
    } catch (const std::runtime_error& failure) {
      std::cerr << "tidewell: cannot read the sound " << file << ": " << failure.what() << '\n';
    }
  }
  // Remembered even when missing, so the message comes once.
  return clips_.emplace(name, std::move(samples)).first->second;
}

void SdlAudio::Play(std::string_view source, std::string_view clip, bool loop) {
  if (!IsOpen()) return;
  Stop(source);
  const Samples& samples = Clip(std::string(clip));
  const DeviceLock lock(device_);
  if (const auto voice = mix_.Start(samples, loop)) playing_.insert_or_assign(std::string(source), *voice);
}

void SdlAudio::Stop(std::string_view source) {
  auto it = playing_.find(source);
  if (it == playing_.end()) return;
  {
    const DeviceLock lock(device_);
    mix_.Stop(it->second);
  }
  playing_.erase(it);
}

bool SdlAudio::IsPlaying(std::string_view source) const {
  auto it = playing_.find(source);
  if (it == playing_.end()) return false;
  const DeviceLock lock(device_);
  return mix_.IsPlaying(it->second);
}

}  // namespace tidewell::platform::desktop
