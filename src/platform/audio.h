// Sound output. Sources are named by their scene path, so one source plays one
// sound at a time. Main thread only.
#pragma once

#include <string>
#include <string_view>

namespace tidewell::platform {

class AudioOutput {
 public:
  virtual ~AudioOutput() = default;
  // Starts `clip` on `source` from its beginning, replacing what it played.
  virtual void Play(std::string_view source, std::string_view clip, bool loop) = 0;
  virtual void Stop(std::string_view source) = 0;
  virtual bool IsPlaying(std::string_view source) const = 0;
};

}  // namespace tidewell::platform
