#pragma once
#include <SDL_mixer.h>

#include <string>
#include <unordered_map>
#include <vector>

#include "engine/audio/Audio.h"

namespace engine {

// The window backend's audio, on SDL_mixer. The device opens on the first sound played (volumes set
// before that are kept and applied), so a run that plays nothing never opens it; when it cannot
// open, every sound is skipped (one line on stderr). Music loops as asked and is one stream; effects
// play on mixer channels, their files loaded once and kept. A file that is missing or cannot be
// decoded is skipped with one line on stderr. The mixer has no pitch control: pitch is ignored.
// Mixing runs on SDL's audio thread; every call here is made on the main thread.
//
// The backend installs it at start-up: Audio::setInstance(std::make_unique<SdlAudio>()).
class SdlAudio : public Audio {
 public:
  // Channels mixed at once; an effect started while all are busy is skipped.
  static constexpr int CHANNELS = 32;

  SdlAudio() = default;
  ~SdlAudio() override;
  SdlAudio(const SdlAudio&) = delete;
  SdlAudio& operator=(const SdlAudio&) = delete;

  void playBackgroundMusic(const std::string& file, bool loop = true) override;
  void stopBackgroundMusic() override;
  void pauseBackgroundMusic() override;
  void resumeBackgroundMusic() override;
  bool isBackgroundMusicPlaying() const override;
  void setBackgroundMusicVolume(float volume) override;
  float getBackgroundMusicVolume() const override { return musicVolume_; }

  unsigned playEffect(const std::string& file, bool loop = false, float pitch = 1.f, float pan = 0.f,
                      float gain = 1.f) override;
  void pauseAllEffects() override;
  void resumeAllEffects() override;
  void stopAllEffects() override;
  void setEffectsVolume(float volume) override;
  float getEffectsVolume() const override { return effectsVolume_; }

  // Whether the device is open (it opens on the first sound).
  bool isDeviceOpen() const { return device_ == Device::OPEN; }

 private:
  enum class Device { CLOSED, OPEN, FAILED };

  bool openDevice();
  // The decoded effect at a full path, loaded on first use; null (and one line on stderr) when it
  // cannot be decoded.
  Mix_Chunk* effectFor(const std::string& file, const std::string& path);
  void applyChannelVolume(int channel);

  Device device_ = Device::CLOSED;
  Mix_Music* music_ = nullptr;
  bool musicPaused_ = false;
  float musicVolume_ = 1.f;
  float effectsVolume_ = 1.f;
  std::unordered_map<std::string, Mix_Chunk*> effects_;  // by full path
  std::vector<float> channelGain_ = std::vector<float>(CHANNELS, 1.f);
  unsigned nextEffectId_ = 1;
};

}  // namespace engine
