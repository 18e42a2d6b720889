/*
 * Plays short clips through SdlAudio and asks by source name whether they still sound. Most tests
 * write their WAV files into a temporary folder, open the device and then call Play, whose clip
 * name is the file's name without its extension. Playback moves on in the background, so the end
 * of a clip is waited for by polling, while starts and stops are checked at once.
 */
#include "platform/desktop/sdl_audio.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>

#include "support/temp_dir.h"

namespace tidewell::platform::desktop {
namespace {

using namespace std::chrono_literals;

// A mono 16-bit WAV file of `milliseconds` of a steady tone, at `rate` samples a second.
void WriteWav(const std::filesystem::path& file, int milliseconds, std::uint32_t rate = 16000) {
  // For 30 ms at the default rate this is 16000 * 30 / 1000 = 480 samples, so 960 bytes of data.
  const std::uint32_t samples = rate * static_cast<std::uint32_t>(milliseconds) / 1000;
  std::ofstream out(file, std::ios::binary);
  // WAV numbers are little-endian, so the lowest byte goes first whatever the host's order: 16000
  // is written as 80 3e 00 00.
  auto put = [&out](std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.put(static_cast<char>((value >> (8 * i)) & 0xff));
  };
  out << "RIFF";
  // The RIFF size leaves out its own eight-byte header: 4 bytes for "WAVE", 24 for the format
  // chunk and 8 for the data chunk's header make 36, plus two bytes a sample.
  put(36 + samples * 2, 4);
  out << "WAVEfmt ";
  put(16, 4);
  put(1, 2);  // PCM
  put(1, 2);  // mono
  put(rate, 4);
  // Bytes a second, then bytes a sample frame and bits a sample; all three must agree with 16-bit
  // mono.
  put(rate * 2, 4);
  put(2, 2);
  put(16, 2);
  out << "data";
  put(samples * 2, 4);
  // Alternates between -4096 and 4096, a square wave at half the sample rate.
  for (std::uint32_t i = 0; i < samples; ++i) put(i % 2 ? 0x1000 : 0xf000, 2);
}

// Until the device's thread has played what `audio` holds on `source`, for at most a few seconds.
bool EndsSoon(const SdlAudio& audio, std::string_view source) {
  // Counts only the time slept, and gives up with false after 2000 polls, so a sound that never
  // ends fails the test and doesn't hang it.
  for (auto waited = 0ms; waited < 10s; waited += 5ms) {
    if (!audio.IsPlaying(source)) return true;
    std::this_thread::sleep_for(5ms);
  }
  return false;
}

// The constructor runs before each test and overwrites the variable, so a driver name set by one
// test doesn't reach the next.
class SdlAudioTest : public ::testing::Test {
 protected:
  // SDL's device that plays into nothing, at the pace of a real one.
  SdlAudioTest() { ::setenv("SDL_AUDIODRIVER", "dummy", 1); }

  testing::TempDir sounds_{"tidewell-sounds"};
};

TEST_F(SdlAudioTest, ASoundEffectPlaysUntilItsClipEnds) {
  WriteWav(sounds_.Path() / "click.wav", 30);
  SdlAudio audio(sounds_.Path());
  ASSERT_TRUE(audio.Open());
  audio.Play("SFX/Click", "click", false);
  EXPECT_TRUE(audio.IsPlaying("SFX/Click"));
  EXPECT_FALSE(audio.IsPlaying("Music")) << "another source";
  EXPECT_TRUE(EndsSoon(audio, "SFX/Click"));
}

TEST_F(SdlAudioTest, MusicLoopsUntilStopped) {
  WriteWav(sounds_.Path() / "music.wav", 10);
  SdlAudio audio(sounds_.Path());
  ASSERT_TRUE(audio.Open());
  audio.Play("Music", "music", true);
  // A clip of 10 ms played once would be long over by now, so only looping can keep the source
  // playing.
  std::this_thread::sleep_for(200ms);  // many times the clip's length
  EXPECT_TRUE(audio.IsPlaying("Music"));
  audio.Stop("Music");
  EXPECT_FALSE(audio.IsPlaying("Music"));
  audio.Stop("Music");  // twice is harmless
  audio.Play("Music", "music", true);
  EXPECT_TRUE(audio.IsPlaying("Music")) << "plays again after a stop";
}

TEST_F(SdlAudioTest, PlayingASourceAgainReplacesWhatItPlayed) {
  WriteWav(sounds_.Path() / "music.wav", 10);
  WriteWav(sounds_.Path() / "click.wav", 10);
  SdlAudio audio(sounds_.Path());
  ASSERT_TRUE(audio.Open());
  audio.Play("Music", "music", true);
  audio.Play("Music", "click", false);
  // Had the loop survived under the same source, this would wait its full ten seconds and return
  // false.
  EXPECT_TRUE(EndsSoon(audio, "Music")) << "the looping music gave way to the short sound";
}

TEST_F(SdlAudioTest, SoundsOverlapUpToTheVoiceLimit) {
  WriteWav(sounds_.Path() / "tone.wav", 10);
  SdlAudio audio(sounds_.Path());
  ASSERT_TRUE(audio.Open());
  constexpr int VOICES = 16;
  // Starts one source more than there are voices, all looping so that none frees its voice by
  // ending. The last, Source16, must be refused and not take over an older one's voice.
  for (int i = 0; i <= VOICES; ++i) audio.Play("Source" + std::to_string(i), "tone", true);
  for (int i = 0; i < VOICES; ++i) EXPECT_TRUE(audio.IsPlaying("Source" + std::to_string(i))) << i;
  EXPECT_FALSE(audio.IsPlaying("Source" + std::to_string(VOICES))) << "every voice was busy";
  audio.Stop("Source0");
  audio.Play("Late", "tone", false);
  EXPECT_TRUE(audio.IsPlaying("Late")) << "a stopped source's voice is free again";
}

TEST_F(SdlAudioTest, AMissingOrUnreadableClipPlaysNothing) {
  std::ofstream(sounds_.Path() / "broken.wav") << "not a sound";
  SdlAudio audio(sounds_.Path());
  ASSERT_TRUE(audio.Open());
  // "absent" comes twice because asking again for a clip that failed must stay silent too.
  for (const char* clip : {"absent", "broken", "absent"}) {
    audio.Play("SFX/Click", clip, false);
    EXPECT_FALSE(audio.IsPlaying("SFX/Click")) << clip;
  }
}

TEST_F(SdlAudioTest, EveryClipOfTheAppPlays) {
  const auto folder = std::filesystem::path(TIDEWELL_SOURCE_DIR) / "assets/sounds";
  SdlAudio audio(folder);
  ASSERT_TRUE(audio.Open());
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    const std::string clip = entry.path().stem().string();
    // Looped, so a very short clip can't end before the check. Nothing is stopped in between, so
    // each clip keeps its voice and the folder can hold at most sixteen.
    audio.Play(clip, clip, true);
    EXPECT_TRUE(audio.IsPlaying(clip)) << clip;
  }
}

TEST_F(SdlAudioTest, SilentWithoutADeviceOrBeforeOpening) {
  WriteWav(sounds_.Path() / "click.wav", 30);
  ::setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  SdlAudio audio(sounds_.Path());
  audio.Play("SFX/Click", "click", false);
  EXPECT_FALSE(audio.IsPlaying("SFX/Click")) << "not opened yet";
  EXPECT_FALSE(audio.Open());
  EXPECT_FALSE(audio.IsOpen());
  EXPECT_FALSE(audio.Open()) << "tried once";
  audio.Play("SFX/Click", "click", false);
  EXPECT_FALSE(audio.IsPlaying("SFX/Click"));
  // Stopping must also be harmless when no device was ever opened.
  audio.Stop("SFX/Click");
}

}  // namespace
}  // namespace tidewell::platform::desktop
