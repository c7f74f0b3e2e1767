/*
 * Calls change a small model of the mixer's state and, when recording, are also added to a list.
 * Play calls look the file up first: a missing one is still recorded, marked as missing, but
 * changes no state. No time passes in this model, so music counts as playing until it is stopped
 * or paused.
 */
#include "engine/audio/HeadlessAudio.h"

#include <memory>

#include "engine/io/Files.h"

namespace engine {

HeadlessAudio& HeadlessAudio::install() {
  auto recorder = std::make_unique<HeadlessAudio>(true);
  // The reference is taken before ownership moves to Audio; it is valid until another backend is
  // installed.
  HeadlessAudio& ref = *recorder;
  Audio::setInstance(std::move(recorder));
  return ref;
}

void HeadlessAudio::playBackgroundMusic(const std::string& file, bool loop) {
  Call call{Call::Kind::PlayMusic, file, loop};
  call.missing = !Files::instance().isFileExist(file);
  keep(call);
  // A mixer fails to load a missing file before it touches the music playing.
  if (call.missing) return;
  musicFile_ = file;
  musicPaused_ = false;
}

void HeadlessAudio::stopBackgroundMusic() {
  record(Call::Kind::StopMusic);
  musicFile_.clear();
  musicPaused_ = false;
}

void HeadlessAudio::pauseBackgroundMusic() {
  record(Call::Kind::PauseMusic);
  // Without music there is nothing to pause, so the flag stays false and later music does not
  // inherit it.
  if (!musicFile_.empty()) musicPaused_ = true;
}

void HeadlessAudio::resumeBackgroundMusic() {
  record(Call::Kind::ResumeMusic);
  musicPaused_ = false;
}

void HeadlessAudio::setBackgroundMusicVolume(float volume) {
  musicVolume_ = clampVolume(volume);
  Call call{Call::Kind::MusicVolume};
  call.volume = musicVolume_;
  keep(call);
}

unsigned HeadlessAudio::playEffect(const std::string& file, bool loop, float pitch, float pan, float gain) {
  const bool missing = !Files::instance().isFileExist(file);
  unsigned id = 0;
  if (!missing) {
    // Ids start at 1, which leaves 0 to mean skipped, and they advance whether or not calls are
    // recorded.
    id = nextEffectId_++;
    if (loop) ++loopingEffects_;
  }
  // Battles play a sound most frames: without a recorder the name is not copied at all.
  if (recording_) {
    Call call{Call::Kind::PlayEffect, file, loop, pitch, pan, gain};
    call.missing = missing;
    call.id = id;
    calls_.push_back(std::move(call));
  }
  return id;
}

void HeadlessAudio::pauseAllEffects() {
  record(Call::Kind::PauseEffects);
  effectsPaused_ = true;
}

void HeadlessAudio::resumeAllEffects() {
  record(Call::Kind::ResumeEffects);
  effectsPaused_ = false;
}

void HeadlessAudio::stopAllEffects() {
  record(Call::Kind::StopEffects);
  // Just the looping count is reset; the paused flag stays as it was.
  loopingEffects_ = 0;
}

void HeadlessAudio::setEffectsVolume(float volume) {
  effectsVolume_ = clampVolume(volume);
  Call call{Call::Kind::EffectsVolume};
  call.volume = effectsVolume_;
  keep(call);
}

std::vector<std::string> HeadlessAudio::playedEffects() const {
  std::vector<std::string> files;
  for (const Call& c : calls_) {
    if (c.kind == Call::Kind::PlayEffect && !c.missing) files.push_back(c.file);
  }
  return files;
}

}  // namespace engine
