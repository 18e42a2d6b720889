/*
 * Adds the playing voices block by block in 32-bit sums, then clamps them into the 16-bit output.
 * Each voice remembers its position between calls to Mix.
 */
#include "platform/sound_mix.h"

#include <algorithm>
#include <array>
#include <limits>

namespace tidewell::platform {

namespace {
// Samples summed at a time: sums of 16-bit samples need a wider type, kept on the stack.
constexpr std::size_t BLOCK = 512;
}  // namespace

SoundMix::SoundMix(std::size_t voiceLimit) : voiceLimit_(voiceLimit) { voices_.reserve(voiceLimit); }

std::optional<SoundMix::VoiceId> SoundMix::Start(std::span<const std::int16_t> clip, bool loop) {
  // An empty looping clip would also keep AddTo in its loop forever, since it could never fill
  // anything.
  if (clip.empty() || voices_.size() >= voiceLimit_) return std::nullopt;
  // Ids count up from 1 and aren't reused, so an old id can't stop a newer voice.
  voices_.push_back(Voice{++lastId_, clip, 0, loop});
  return lastId_;
}

void SoundMix::Stop(VoiceId voice) {
  std::erase_if(voices_, [voice](const Voice& v) { return v.id == voice; });
}

bool SoundMix::IsPlaying(VoiceId voice) const {
  return std::ranges::any_of(voices_, [voice](const Voice& v) { return v.id == voice; });
}

void SoundMix::Voice::AddTo(std::span<std::int32_t> sum) {
  std::size_t filled = 0;
  while (filled < sum.size() && !Ended()) {
    // A looping clip of 200 samples fills a block of 512 with runs of 200, 200 and 112, leaving
    // next at 112.
    const std::size_t count = std::min(sum.size() - filled, clip.size() - next);
    for (std::size_t i = 0; i < count; ++i) sum[filled + i] += clip[next + i];
    filled += count;
    next += count;
    if (loop && next == clip.size()) next = 0;
  }
}

void SoundMix::Mix(std::span<std::int16_t> out) {
  constexpr std::int32_t LOWEST = std::numeric_limits<std::int16_t>::min();
  constexpr std::int32_t HIGHEST = std::numeric_limits<std::int16_t>::max();
  std::array<std::int32_t, BLOCK> block;
  for (std::size_t start = 0; start < out.size(); start += BLOCK) {
    const std::span sum = std::span(block).first(std::min(BLOCK, out.size() - start));
    std::ranges::fill(sum, 0);
    for (Voice& voice : voices_) voice.AddTo(sum);
    // Clamped only after all voices are in: 30000 + 10000 gives 32767, while a further -20000
    // would bring it to 20000.
    for (std::size_t i = 0; i < sum.size(); ++i)
      out[start + i] = static_cast<std::int16_t>(std::clamp(sum[i], LOWEST, HIGHEST));
  }
  std::erase_if(voices_, [](const Voice& v) { return v.Ended(); });
}

}  // namespace tidewell::platform
