/*
 * Runs the recording audio backend through the Audio interface and checks the state it keeps:
 * music, looping effects, clamped volumes and, when installed explicitly, a list of calls. The
 * current Audio instance and the Files search paths are process-wide, so the fixture sets both
 * before a test and undoes both after it. Tests mostly act through Audio::instance() and read the
 * outcome through the fixture's audio pointer. A test that clears the instance has to install
 * again before that pointer is of use.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>

#include "engine/audio/HeadlessAudio.h"
#include "engine/io/Files.h"
#include "engine/testing/TempDir.h"

using engine::Audio;
using engine::Files;
using engine::HeadlessAudio;
using Kind = HeadlessAudio::Call::Kind;

namespace {

class AudioTest : public ::testing::Test {
 protected:
  void SetUp() override {
    savedPaths = Files::instance().getSearchPaths();
    // The temporary directory becomes the sole search path, so a name is found only if the next
    // line wrote it.
    Files::instance().setSearchPaths({assets.path()});
    // One byte is enough: the recorder needs a file to exist and does not decode it.
    for (const char* name : {"se_click1.wav", "bgm_intro.mp3", "bgm_battle.mp3"}) std::ofstream(assets.file(name)) << "x";
    audio = &HeadlessAudio::install();
  }
  void TearDown() override {
    Audio::setInstance(nullptr);
    Files::instance().setSearchPaths(savedPaths);
  }
  engine::testing::TempDir assets;
  std::vector<std::string> savedPaths;
  HeadlessAudio* audio = nullptr;
};

}  // namespace

TEST_F(AudioTest, InstallMakesTheRecorderCurrent) {
  EXPECT_EQ(&Audio::instance(), audio);
  Audio::instance().playEffect("se_click1.wav");
  EXPECT_EQ(audio->playedEffects(), std::vector<std::string>{"se_click1.wav"});
  Audio::setInstance(nullptr);
  EXPECT_NE(dynamic_cast<HeadlessAudio*>(&Audio::instance()), nullptr);  // a fresh default stand-in
  // Just the old address is compared; audio is not dereferenced between the reset and the new
  // install.
  EXPECT_NE(&Audio::instance(), audio);
  audio = &HeadlessAudio::install();
}

// What a headless game run gets: the mixer's state without a record that grows with every sound.
TEST_F(AudioTest, TheDefaultStandInKeepsTheStateButNoRecord) {
  Audio::setInstance(nullptr);
  auto* standIn = dynamic_cast<HeadlessAudio*>(&Audio::instance());
  ASSERT_NE(standIn, nullptr);
  for (int i = 0; i < 100; ++i) standIn->playEffect("se_click1.wav", true);
  EXPECT_EQ(standIn->playEffect("no_such.wav"), 0u);  // skipped: no id, not looping
  // Ids count up from 1 as effects play: the loop took 1 to 100, the missing file took none, so
  // this one gets 101.
  EXPECT_EQ(standIn->playEffect("se_click1.wav"), 101u);
  standIn->playBackgroundMusic("bgm_intro.mp3");
  standIn->pauseAllEffects();
  EXPECT_TRUE(standIn->calls().empty());
  // Effect 101 was played without looping, so it does not raise the count.
  EXPECT_EQ(standIn->loopingEffectCount(), 100u);
  EXPECT_EQ(standIn->getMusicFile(), "bgm_intro.mp3");
  EXPECT_TRUE(standIn->areEffectsPaused());
  audio = &HeadlessAudio::install();
}

TEST_F(AudioTest, MusicPlaysPausesResumesAndStops) {
  Audio& a = Audio::instance();
  EXPECT_FALSE(a.isBackgroundMusicPlaying());
  a.pauseBackgroundMusic();  // nothing to pause
  EXPECT_FALSE(audio->isMusicPaused());
  a.playBackgroundMusic("bgm_intro.mp3");
  EXPECT_TRUE(a.isBackgroundMusicPlaying());
  a.pauseBackgroundMusic();
  EXPECT_FALSE(a.isBackgroundMusicPlaying());
  a.resumeBackgroundMusic();
  EXPECT_TRUE(a.isBackgroundMusicPlaying());
  a.playBackgroundMusic("bgm_battle.mp3", false);
  EXPECT_EQ(audio->getMusicFile(), "bgm_battle.mp3");
  a.stopBackgroundMusic();
  EXPECT_FALSE(a.isBackgroundMusicPlaying());
  a.resumeBackgroundMusic();  // stopped music does not come back
  EXPECT_FALSE(a.isBackgroundMusicPlaying());
  const auto& calls = audio->calls();
  // Calls that change nothing are recorded too. The early pause is index 0 and the late resume is
  // index 6, with the two plays at 1 and 4 and the stop at 5.
  ASSERT_EQ(calls.size(), 7u);
  EXPECT_EQ(calls[1].kind, Kind::PlayMusic);
  // The first play passed no loop argument, so looping is the default for music.
  EXPECT_TRUE(calls[1].loop);
  EXPECT_FALSE(calls[4].loop);
  EXPECT_EQ(calls[5].kind, Kind::StopMusic);
}

TEST_F(AudioTest, EffectsRecordTheirParametersAndPausingThemLeavesTheMusic) {
  Audio& a = Audio::instance();
  a.playBackgroundMusic("bgm_intro.mp3");
  const unsigned first = a.playEffect("se_click1.wav");
  const unsigned second = a.playEffect("se_click1.wav", true, 1.5f, -0.5f, 0.25f);
  EXPECT_NE(first, 0u);
  EXPECT_NE(second, first);
  EXPECT_EQ(audio->loopingEffectCount(), 1u);
  const auto& call = audio->calls().back();
  EXPECT_EQ(call.kind, Kind::PlayEffect);
  EXPECT_TRUE(call.loop);
  EXPECT_EQ(call.pitch, 1.5f);
  EXPECT_EQ(call.pan, -0.5f);
  EXPECT_EQ(call.gain, 0.25f);
  EXPECT_EQ(call.id, second);
  a.pauseAllEffects();
  EXPECT_TRUE(audio->areEffectsPaused());
  EXPECT_TRUE(a.isBackgroundMusicPlaying());
  a.resumeAllEffects();
  EXPECT_FALSE(audio->areEffectsPaused());
  a.stopAllEffects();
  EXPECT_EQ(audio->loopingEffectCount(), 0u);
  EXPECT_TRUE(a.isBackgroundMusicPlaying());
}

TEST_F(AudioTest, MissingFilesAreSkippedAndNoted) {
  Audio& a = Audio::instance();
  a.playBackgroundMusic("bgm_intro.mp3");
  EXPECT_EQ(a.playEffect("sound/no_such.wav"), 0u);
  a.playBackgroundMusic("bgm_missing.mp3");
  EXPECT_EQ(audio->getMusicFile(), "bgm_intro.mp3");  // the music playing goes on
  EXPECT_TRUE(a.isBackgroundMusicPlaying());
  EXPECT_TRUE(audio->playedEffects().empty());
  const auto& calls = audio->calls();
  // A skipped sound still leaves an entry, flagged missing and holding the name as it was asked
  // for, while playedEffects() leaves it out.
  ASSERT_EQ(calls.size(), 3u);
  EXPECT_TRUE(calls[1].missing);
  EXPECT_EQ(calls[1].file, "sound/no_such.wav");
  EXPECT_TRUE(calls[2].missing);
  EXPECT_FALSE(calls[0].missing);
}

TEST_F(AudioTest, VolumesAreClamped) {
  Audio& a = Audio::instance();
  struct Case {
    float in, out;
  } cases[] = {{0.7f, 0.7f}, {0.f, 0.f}, {1.f, 1.f}, {1.5f, 1.f}, {-0.2f, 0.f}, {NAN, 0.f}};
  for (const auto& c : cases) {
    a.setBackgroundMusicVolume(c.in);
    a.setEffectsVolume(c.in);
    EXPECT_EQ(a.getBackgroundMusicVolume(), c.out) << c.in;
    EXPECT_EQ(a.getEffectsVolume(), c.out) << c.in;
    EXPECT_EQ(audio->calls().back().kind, Kind::EffectsVolume);
    // The effects volume is set last, so it is the last entry, and it holds the clamped value: 1.5
    // is recorded as 1.
    EXPECT_EQ(audio->calls().back().volume, c.out);
  }
}
