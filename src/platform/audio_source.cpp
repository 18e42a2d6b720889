/*
 * Passes each call to the scene's audio service, with the object's path, looked up anew every
 * time, as the key that names the source.
 */
#include "platform/audio_source.h"

#include "platform/audio.h"
#include "platform/game_object.h"
#include "platform/scene.h"
#include "platform/services.h"

namespace tidewell::platform {

void AudioSource::Play() {
  // Checked only here: clearing the flag does not silence a sound already playing.
  if (!enabled) return;
  Object().GetScene().GetServices().audio.Play(Object().Path(), clip, loop);
}

void AudioSource::Stop() { Object().GetScene().GetServices().audio.Stop(Object().Path()); }

bool AudioSource::IsPlaying() const { return Object().GetScene().GetServices().audio.IsPlaying(Object().Path()); }

}  // namespace tidewell::platform
