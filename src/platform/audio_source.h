// A sound of the scene ("SFX/Click", "Music"); plays through the audio service.
#pragma once

#include <string>

#include "platform/component.h"

namespace tidewell::platform {

class AudioSource final : public Cloneable<AudioSource> {
 public:
  std::string_view TypeName() const override { return "audio"; }

  // Plays the clip from its start; nothing when the source is disabled.
  void Play();
  void Stop();
  bool IsPlaying() const;

  std::string clip;  // file under assets/sounds/ without extension
  bool loop = false;
  bool enabled = true;
};

}  // namespace tidewell::platform
