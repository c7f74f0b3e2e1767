#pragma once
#include <memory>
#include <string>

namespace engine {

// Background music and sound effects. One backend serves the process: the window backend plays
// through the mixer, and by default (tests, headless runs) HeadlessAudio records the calls. A sound
// file that cannot be found is skipped (missing music leaves the music as it was). Music and effects
// are apart: pausing all effects leaves the music alone. Volumes are clamped to 0..1 (NaN reads as 0).
class Audio {
 public:
  virtual ~Audio() = default;

  // The current backend; a HeadlessAudio until another is installed.
  static Audio& instance();
  // Makes `backend` the current one; null puts a fresh HeadlessAudio in its place.
  static void setInstance(std::unique_ptr<Audio> backend);

  // Starting music replaces what is playing. Paused music does not count as playing.
  virtual void playBackgroundMusic(const std::string& file, bool loop = true) = 0;
  virtual void stopBackgroundMusic() = 0;
  virtual void pauseBackgroundMusic() = 0;
  virtual void resumeBackgroundMusic() = 0;
  virtual bool isBackgroundMusicPlaying() const = 0;
  virtual void setBackgroundMusicVolume(float volume) = 0;
  virtual float getBackgroundMusicVolume() const = 0;

  // Returns the id of the sound started, 0 when it was skipped. Pitch 1 is the recorded pitch, pan
  // -1 (left) to 1 (right), gain 0..1 on top of the effects volume.
  virtual unsigned playEffect(const std::string& file, bool loop = false, float pitch = 1.f, float pan = 0.f,
                              float gain = 1.f) = 0;
  virtual void pauseAllEffects() = 0;
  virtual void resumeAllEffects() = 0;
  virtual void stopAllEffects() = 0;
  virtual void setEffectsVolume(float volume) = 0;
  virtual float getEffectsVolume() const = 0;
};

// A volume as every backend keeps it: clamped to 0..1, NaN read as 0.
float clampVolume(float volume);

}  // namespace engine
