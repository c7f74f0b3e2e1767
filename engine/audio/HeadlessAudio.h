#pragma once
#include <string>
#include <vector>

#include "engine/audio/Audio.h"

namespace engine {

// The audio backend without sound: it keeps the state a real mixer would have and, installed as a
// recorder (tests), records every call. The stand-in a headless run gets when no backend was
// installed keeps no record, which would only grow with every sound of the game. Files are looked up
// through Files' asset search paths.
class HeadlessAudio : public Audio {
 public:
  struct Call {
    enum class Kind {
      PlayMusic, StopMusic, PauseMusic, ResumeMusic, MusicVolume,
      PlayEffect, PauseEffects, ResumeEffects, StopEffects, EffectsVolume,
    };
    Kind kind;
    std::string file{};  // the play calls
    bool loop = false;
    float pitch = 1.f, pan = 0.f, gain = 1.f;
    float volume = 0.f;    // the volume calls, after clamping
    unsigned id = 0;       // PlayEffect: the id handed out, 0 when skipped
    bool missing = false;  // a play call whose file was not found, so nothing played
  };

  explicit HeadlessAudio(bool recording = false) : recording_(recording) {}
  // Makes a fresh recorder the current backend and returns it.
  static HeadlessAudio& install();

  void playBackgroundMusic(const std::string& file, bool loop = true) override;
  void stopBackgroundMusic() override;
  void pauseBackgroundMusic() override;
  void resumeBackgroundMusic() override;
  bool isBackgroundMusicPlaying() const override { return !musicFile_.empty() && !musicPaused_; }
  void setBackgroundMusicVolume(float volume) override;
  float getBackgroundMusicVolume() const override { return musicVolume_; }

  unsigned playEffect(const std::string& file, bool loop = false, float pitch = 1.f, float pan = 0.f,
                      float gain = 1.f) override;
  void pauseAllEffects() override;
  void resumeAllEffects() override;
  void stopAllEffects() override;
  void setEffectsVolume(float volume) override;
  float getEffectsVolume() const override { return effectsVolume_; }

  const std::vector<Call>& calls() const { return calls_; }
  // Files of the effects that started, in order (skipped ones left out).
  std::vector<std::string> playedEffects() const;
  // The music started last and not stopped ("" for none), and whether it is paused.
  const std::string& getMusicFile() const { return musicFile_; }
  bool isMusicPaused() const { return musicPaused_; }
  bool areEffectsPaused() const { return effectsPaused_; }
  // Looping effects started since the last stopAllEffects().
  size_t loopingEffectCount() const { return loopingEffects_; }
  void clearCalls() { calls_.clear(); }

 private:
  void record(Call::Kind kind) { keep(Call{kind}); }
  void keep(const Call& call) {
    if (recording_) calls_.push_back(call);
  }

  bool recording_;
  std::vector<Call> calls_;
  std::string musicFile_;
  bool musicPaused_ = false;
  bool effectsPaused_ = false;
  float musicVolume_ = 1.f;
  float effectsVolume_ = 1.f;
  unsigned nextEffectId_ = 1;
  size_t loopingEffects_ = 0;
};

}  // namespace engine
