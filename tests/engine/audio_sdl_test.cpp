// The mixer backend on SDL's dummy audio driver (set by the test main): state and calls, never timing.
#include <gtest/gtest.h>

#include <SDL_mixer.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <limits>
#include <string>
#include <vector>

#include "engine/audio/SdlAudio.h"
#include "engine/io/Files.h"
#include "engine/testing/TempDir.h"

using engine::Files;
using engine::SdlAudio;

namespace {

// A mono 16-bit PCM WAV of silence.
std::string silentWav(int sampleRate, double seconds) {
  // 8000 Hz for 0.25 s gives 2000 samples, hence 4000 data bytes; a fractional sample is cut off.
  const auto samples = static_cast<uint32_t>(sampleRate * seconds);
  const uint32_t dataBytes = samples * 2;
  std::string wav;
  // WAV numbers are little-endian. Shifting out the lowest byte first gives that order on any
  // host: 16 becomes 10 00 00 00 in hex.
  auto u32 = [&wav](uint32_t v) { for (int i = 0; i < 4; ++i) wav += static_cast<char>((v >> (8 * i)) & 0xff); };
  auto u16 = [&wav](uint16_t v) { for (int i = 0; i < 2; ++i) wav += static_cast<char>((v >> (8 * i)) & 0xff); };
  wav += "RIFF";
  // The RIFF size counts what follows this field: 4 bytes of "WAVE", 24 of format chunk, 8 of data
  // header, then the samples. For 4000 data bytes it is 4036.
  u32(36 + dataBytes);
  wav += "WAVEfmt ";
  // Length of the format fields below: 2 + 2 + 4 + 4 + 2 + 2 bytes.
  u32(16);
  u16(1);  // PCM
  u16(1);  // mono
  u32(static_cast<uint32_t>(sampleRate));
  // Bytes per second, at two bytes a sample: 16000 for 8000 Hz.
  u32(static_cast<uint32_t>(sampleRate) * 2);
  // Bytes per sample frame, followed by bits per sample.
  u16(2);
  u16(16);
  wav += "data";
  u32(dataBytes);
  wav.append(dataBytes, '\0');
  return wav;
}

// Each test makes its SdlAudio inside the test body, so it is destroyed before TearDown puts the
// search paths back.
class SdlAudioTest : public ::testing::Test {
 protected:
  void SetUp() override {
    savedPaths_ = Files::instance().getSearchPaths();
    Files::instance().setSearchPaths({assets_.path()});
    const std::string wav = silentWav(8000, 0.25);
    for (const char* name : {"sound/se_click1.wav", "sound/bgm_a.wav", "sound/bgm_b.wav"}) write(name, wav);
    // This file is found but cannot be decoded, which tests a failed load apart from a failed
    // lookup.
    write("sound/noise.wav", "this is no sound");
  }
  void TearDown() override { Files::instance().setSearchPaths(savedPaths_); }
  void write(const std::string& name, const std::string& bytes) {
    // An ofstream does not create directories, and the names carry a "sound/" part. Calling this
    // again for an existing directory does no harm.
    std::filesystem::create_directories(std::filesystem::path(assets_.file(name)).parent_path());
    // The temporary stream closes at the end of the statement, so the bytes are on disk before the
    // audio code opens the file.
    std::ofstream(assets_.file(name), std::ios::binary) << bytes;
  }
  // Runs the calls and returns the lines they wrote to stderr.
  template <class F>
  static std::vector<std::string> stderrLines(F&& calls) {
    ::testing::internal::CaptureStderr();
    // Google Test allows one stderr capture at a time, so the calls passed in must not start
    // another.
    calls();
    const std::string text = ::testing::internal::GetCapturedStderr();
    std::vector<std::string> lines;
    size_t start = 0;
    // Text counts as a line once it ends in a newline: "a\nb\n" gives two lines, while an
    // unterminated rest is dropped.
    for (size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1) {
      lines.push_back(text.substr(start, end - start));
    }
    return lines;
  }

  engine::testing::TempDir assets_;

 private:
  std::vector<std::string> savedPaths_;
};

}  // namespace

TEST_F(SdlAudioTest, TheDeviceOpensOnTheFirstSoundWithTheVolumesSetBefore) {
  SdlAudio audio;
  audio.setBackgroundMusicVolume(0.5f);
  audio.setEffectsVolume(0.25f);
  audio.pauseAllEffects();
  EXPECT_FALSE(audio.isDeviceOpen()) << "volumes and pauses alone open nothing";
  audio.playBackgroundMusic("sound/bgm_a.wav");
  ASSERT_TRUE(audio.isDeviceOpen());
  // An argument of -1 reads the volume without changing it. MIX_MAX_VOLUME is 128, so the 0.5 set
  // before the device opened must show up as 64.
  EXPECT_EQ(Mix_VolumeMusic(-1), MIX_MAX_VOLUME / 2);
  audio.setBackgroundMusicVolume(1.f);
  EXPECT_EQ(Mix_VolumeMusic(-1), MIX_MAX_VOLUME);
}

TEST_F(SdlAudioTest, MusicLoopsPausesResumesAndStops) {
  SdlAudio audio;
  audio.playBackgroundMusic("sound/bgm_a.wav", true);
  EXPECT_TRUE(audio.isBackgroundMusicPlaying());
  audio.pauseBackgroundMusic();
  EXPECT_FALSE(audio.isBackgroundMusicPlaying());
  EXPECT_EQ(Mix_PausedMusic(), 1);
  audio.resumeBackgroundMusic();
  EXPECT_TRUE(audio.isBackgroundMusicPlaying());
  EXPECT_EQ(Mix_PausedMusic(), 0);
  audio.playBackgroundMusic("sound/bgm_b.wav", true);
  EXPECT_TRUE(audio.isBackgroundMusicPlaying()) << "new music replaces the old";
  audio.stopBackgroundMusic();
  EXPECT_FALSE(audio.isBackgroundMusicPlaying());
  // Mix_PlayingMusic also reports 1 for paused music, so 0 shows that the music was halted and not
  // merely paused.
  EXPECT_EQ(Mix_PlayingMusic(), 0);
  audio.pauseBackgroundMusic();
  audio.resumeBackgroundMusic();
  EXPECT_FALSE(audio.isBackgroundMusicPlaying()) << "no music, nothing to resume";
}

TEST_F(SdlAudioTest, MissingOrUndecodableMusicIsSkippedAndTheMusicPlayingGoesOn) {
  SdlAudio audio;
  audio.playBackgroundMusic("sound/bgm_a.wav");
  const auto missing = stderrLines([&] { audio.playBackgroundMusic("sound/no_such_bgm.mp3"); });
  // An ASSERT, because the next line reads element 0.
  ASSERT_EQ(missing.size(), 1u);
  EXPECT_NE(missing[0].find("no_such_bgm.mp3"), std::string::npos);
  EXPECT_TRUE(audio.isBackgroundMusicPlaying());
  // The file exists, so the failure comes while loading it. The old music may therefore be given
  // up only after the new one has loaded.
  const auto broken = stderrLines([&] { audio.playBackgroundMusic("sound/noise.wav"); });
  EXPECT_EQ(broken.size(), 1u);
  EXPECT_TRUE(audio.isBackgroundMusicPlaying());
}

// The mixer tells music by its content: WAV data under an ".mp3" name (the placeholder loops) plays.
TEST_F(SdlAudioTest, MusicIsReadByItsContentNotItsName) {
  write("sound/bgm_loop.mp3", silentWav(8000, 0.25));
  SdlAudio audio;
  const auto lines = stderrLines([&] { audio.playBackgroundMusic("sound/bgm_loop.mp3"); });
  // The message is evaluated only when the check fails, so front() is not called on an empty
  // vector.
  EXPECT_TRUE(lines.empty()) << lines.front();
  EXPECT_TRUE(audio.isBackgroundMusicPlaying());
  EXPECT_EQ(Mix_PlayingMusic(), 1);
}

TEST_F(SdlAudioTest, EffectsPlayOnChannelsAndPauseApartFromTheMusic) {
  SdlAudio audio;
  audio.playBackgroundMusic("sound/bgm_a.wav");
  // Both effects loop, so a quarter-second sound cannot end before the channels are counted.
  const unsigned a = audio.playEffect("sound/se_click1.wav", true);
  const unsigned b = audio.playEffect("sound/se_click1.wav", true);
  EXPECT_NE(a, 0u);
  EXPECT_NE(b, 0u);
  EXPECT_NE(a, b);
  // With -1 the mixer counts over its effect channels, and a paused channel still counts as
  // playing. Music has no channel, so it adds nothing here.
  EXPECT_EQ(Mix_Playing(-1), 2);
  audio.pauseAllEffects();
  EXPECT_EQ(Mix_Paused(-1), 2);
  EXPECT_TRUE(audio.isBackgroundMusicPlaying()) << "pausing the effects leaves the music alone";
  audio.resumeAllEffects();
  EXPECT_EQ(Mix_Paused(-1), 0);
  audio.stopAllEffects();
  EXPECT_EQ(Mix_Playing(-1), 0);
  EXPECT_TRUE(audio.isBackgroundMusicPlaying());
}

TEST_F(SdlAudioTest, AMissingOrUndecodableEffectIsSkippedWithOneLine) {
  SdlAudio audio;
  // Starts at a non-zero value, so that the 0 checked below must come from the call.
  unsigned id = 1;
  const auto missing = stderrLines([&] { id = audio.playEffect("sound/se_none.wav"); });
  EXPECT_EQ(id, 0u);
  ASSERT_EQ(missing.size(), 1u);
  EXPECT_NE(missing[0].find("se_none.wav"), std::string::npos);
  EXPECT_FALSE(audio.isDeviceOpen()) << "nothing to play opens nothing";
  const auto broken = stderrLines([&] { id = audio.playEffect("sound/noise.wav"); });
  EXPECT_EQ(id, 0u);
  EXPECT_EQ(broken.size(), 1u);
  EXPECT_EQ(Mix_Playing(-1), 0);
}

TEST_F(SdlAudioTest, EffectVolumeIsTheEffectsVolumeTimesTheGain) {
  SdlAudio audio;
  audio.setEffectsVolume(0.5f);
  audio.playEffect("sound/se_click1.wav", true, 1.f, 0.f, 0.5f);
  // 0.5 times 0.5 is a quarter of 128, so 32. The first effect lands on channel 0, and -1 reads
  // its volume.
  EXPECT_EQ(Mix_Volume(0, -1), MIX_MAX_VOLUME / 4);
  audio.setEffectsVolume(1.f);
  // The gain of 0.5 has to be remembered for the playing effect: 1.0 times 0.5 gives 64, where the
  // effects volume alone would give 128.
  EXPECT_EQ(Mix_Volume(0, -1), MIX_MAX_VOLUME / 2) << "a new effects volume reaches the effects playing";
}

TEST_F(SdlAudioTest, VolumesAreClampedToZeroToOne) {
  SdlAudio audio;
  struct Case {
    float given, kept;
  };
  // No sound is played, so the clamped values must be kept and returned by the object itself
  // without a device.
  for (const Case c : {Case{1.5f, 1.f}, Case{-0.5f, 0.f}, Case{0.3f, 0.3f},
                       Case{std::numeric_limits<float>::quiet_NaN(), 0.f}}) {
    SCOPED_TRACE(c.given);
    audio.setBackgroundMusicVolume(c.given);
    audio.setEffectsVolume(c.given);
    EXPECT_FLOAT_EQ(audio.getBackgroundMusicVolume(), c.kept);
    EXPECT_FLOAT_EQ(audio.getEffectsVolume(), c.kept);
  }
}
