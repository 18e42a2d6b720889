// The voices of the sound device, summed into its stream of 16-bit samples.
// A clip is a run of samples already in the device's format (interleaved
// channels included); music loops over its clip, a sound effect ends with it.
// Not thread-safe: the owner guards it against the device's own thread.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace tidewell::platform {

class SoundMix {
 public:
  using VoiceId = std::uint64_t;

  // At most `voiceLimit` voices sound at once.
  explicit SoundMix(std::size_t voiceLimit);

  // Starts `clip` from its first sample on a free voice; empty when every voice
  // is busy or the clip has no samples. The clip must outlive its voice.
  std::optional<VoiceId> Start(std::span<const std::int16_t> clip, bool loop);
  void Stop(VoiceId voice);
  // False once the voice has been stopped or its clip has ended.
  bool IsPlaying(VoiceId voice) const;

  // Fills `out` with every voice added together, clipped to the 16-bit range;
  // a voice whose clip ends within `out` is silent from there and freed.
  void Mix(std::span<std::int16_t> out);

 private:
  struct Voice {
    VoiceId id;
    std::span<const std::int16_t> clip;
    std::size_t next;  // the next sample to play
    bool loop;

    bool Ended() const { return !loop && next == clip.size(); }
    void AddTo(std::span<std::int32_t> sum);
  };

  std::size_t voiceLimit_;
  std::vector<Voice> voices_;  // reserved up to the limit, so mixing never allocates
  VoiceId lastId_ = 0;
};

}  // namespace tidewell::platform
