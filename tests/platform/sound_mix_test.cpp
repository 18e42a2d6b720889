/*
 * Checks a mixer that adds the playing clips into a 16-bit buffer supplied by the caller. Start
 * gives an id, or nothing when the voices are all busy or the clip is empty, and that id is what
 * Stop and IsPlaying take. Each Mix call moves the voices on by the buffer's length, so the
 * expected samples depend on the calls before.
 */
#include "platform/sound_mix.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <numeric>
#include <vector>

namespace tidewell::platform {
namespace {

using Samples = std::vector<std::int16_t>;

// What the device receives for `count` samples; starts from noise, as a device buffer may.
Samples Mixed(SoundMix& mix, std::size_t count) {
  Samples out(count, 1234);
  mix.Mix(out);
  return out;
}

TEST(SoundMixTest, WithNothingPlayingTheDeviceGetsSilence) {
  SoundMix mix(4);
  EXPECT_EQ(Mixed(mix, 6), Samples(6, 0));
}

TEST(SoundMixTest, VoicesAddUpAndTheSumIsClippedToSixteenBits) {
  struct Case {
    std::int16_t first;
    std::int16_t second;
    std::int16_t third;
    std::int16_t heard;
  };
  const Case cases[] = {
      {1000, 2000, -500, 2500},
      {20000, 20000, 0, 32767},
      {-20000, -20000, 0, -32768},
      {32767, 32767, -32768, 32766},  // clipped once, on the whole sum
      {-32768, -32768, 32767, -32768},
      {32767, 1, -1, 32767},
  };
  for (const Case& c : cases) {
    SoundMix mix(4);
    const Samples first{c.first}, second{c.second}, third{c.third};
    // One-sample looping clips make every output sample the same sum. 20000 + 20000 is held at
    // 32767, while 32767 + 32767 - 32768 must give 32766; clipping after each addition would give
    // -1.
    for (const Samples* clip : {&first, &second, &third}) ASSERT_TRUE(mix.Start(*clip, true));
    EXPECT_EQ(Mixed(mix, 3), Samples(3, c.heard)) << c.first << " + " << c.second << " + " << c.third;
  }
}

TEST(SoundMixTest, ALoopingClipWrapsAroundWithinAndAcrossBuffers) {
  SoundMix mix(1);
  const Samples clip{1, 2, 3};
  const auto music = mix.Start(clip, true);
  ASSERT_TRUE(music);
  EXPECT_EQ(Mixed(mix, 3), (Samples{1, 2, 3})) << "ends exactly at the buffer's end";
  // The loop restarts at 1 here and stops after another 1, so the next buffer has to begin with 2.
  EXPECT_EQ(Mixed(mix, 4), (Samples{1, 2, 3, 1}));
  EXPECT_EQ(Mixed(mix, 8), (Samples{2, 3, 1, 2, 3, 1, 2, 3}));
  EXPECT_TRUE(mix.IsPlaying(*music));
}

// Clips and buffers longer than the mixer's working block, with the loop's end inside one.
TEST(SoundMixTest, LongClipsPlayEverySampleInOrder) {
  Samples clip(700);
  // Values 1 to 700 make a skipped or repeated sample visible, and two voices reach at most 1400,
  // well clear of clipping.
  std::iota(clip.begin(), clip.end(), std::int16_t{1});
  SoundMix mix(2);
  ASSERT_TRUE(mix.Start(clip, true));
  ASSERT_TRUE(mix.Start(clip, false));
  // Two full loops plus 100 samples, so the second buffer starts inside the clip.
  const Samples first = Mixed(mix, 1500);
  const Samples second = Mixed(mix, 1100);
  for (std::size_t i = 0; i < 2600; ++i) {
    const std::int16_t looped = clip[i % clip.size()];
    const std::int16_t once = i < clip.size() ? clip[i] : 0;
    ASSERT_EQ(i < 1500 ? first[i] : second[i - 1500], looped + once) << "sample " << i;
  }
}

TEST(SoundMixTest, ASoundEndingMidBufferFallsSilentAndFreesItsVoice) {
  SoundMix mix(2);
  const Samples effect{5, 6}, music{100};
  const auto click = mix.Start(effect, false);
  ASSERT_TRUE(click);
  ASSERT_TRUE(mix.Start(music, true));
  EXPECT_EQ(Mixed(mix, 4), (Samples{105, 106, 100, 100}));
  EXPECT_FALSE(mix.IsPlaying(*click));
  // The music still holds one of the two voices, so this works only if the click gave up the
  // other.
  EXPECT_TRUE(mix.Start(effect, false)) << "the ended sound's voice is free again";
}

TEST(SoundMixTest, ASoundEndingWithTheBufferIsOverBeforeTheNext) {
  SoundMix mix(1);
  const Samples effect{7, 8};
  const auto click = mix.Start(effect, false);
  ASSERT_TRUE(click);
  EXPECT_EQ(Mixed(mix, 2), (Samples{7, 8}));
  // The clip ended on the buffer's last sample; no further Mix call is needed to notice it.
  EXPECT_FALSE(mix.IsPlaying(*click));
  EXPECT_EQ(Mixed(mix, 2), (Samples{0, 0}));
}

TEST(SoundMixTest, NoMoreVoicesThanTheLimitSoundAtOnce) {
  SoundMix mix(2);
  const Samples clip{1, 1, 1, 1};
  const auto first = mix.Start(clip, false);
  const auto second = mix.Start(clip, true);
  ASSERT_TRUE(first && second);
  EXPECT_FALSE(mix.Start(clip, false)) << "every voice is busy";
  EXPECT_EQ(Mixed(mix, 1), Samples{2}) << "the refused sound adds nothing";
  // Only one of its four samples has played, so it is Stop that frees the voice, not the clip's
  // end.
  mix.Stop(*first);
  const auto third = mix.Start(clip, false);
  ASSERT_TRUE(third) << "a stopped voice is free again";
  EXPECT_FALSE(mix.Start(clip, false));
}

TEST(SoundMixTest, AStoppedVoiceFallsSilentAndItsIdNeverComesBack) {
  SoundMix mix(2);
  const Samples low{10}, high{1000};
  const auto first = mix.Start(low, true);
  const auto second = mix.Start(high, true);
  ASSERT_TRUE(first && second);
  mix.Stop(*first);
  EXPECT_FALSE(mix.IsPlaying(*first));
  EXPECT_TRUE(mix.IsPlaying(*second));
  EXPECT_EQ(Mixed(mix, 2), (Samples{1000, 1000}));
  const auto third = mix.Start(low, true);
  ASSERT_TRUE(third);
  // The second sound still holds its voice, so the third takes over the one that was stopped,
  // under a new id.
  EXPECT_NE(*third, *first);
  EXPECT_FALSE(mix.IsPlaying(*first)) << "the voice that replaced it is another's";
  mix.Stop(*first);
  EXPECT_TRUE(mix.IsPlaying(*third)) << "stopping an old id leaves the new voice alone";
}

TEST(SoundMixTest, AnEmptyClipTakesNoVoice) {
  SoundMix mix(1);
  // There is a single voice, so an empty clip that took it would make the last Start fail.
  EXPECT_FALSE(mix.Start({}, true));
  EXPECT_FALSE(mix.Start({}, false));
  const Samples clip{3};
  EXPECT_TRUE(mix.Start(clip, false));
}

}  // namespace
}  // namespace tidewell::platform
