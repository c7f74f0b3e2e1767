/*
 * Plays music and effects through SDL_mixer, opening the audio device at the first sound whose
 * file is found. Volumes set before that are kept in members and reach the mixer once it is open.
 * Music is a single loaded track replaced by the next, while effect chunks are loaded once per
 * path and shared by the channels that play them. Failures are logged and leave the game running
 * without that sound.
 */
#include "engine/audio/SdlAudio.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/io/Files.h"

namespace engine {

namespace {

constexpr int kFrequency = 44100;
constexpr int kOutputChannels = 2;
constexpr int kChunkSize = 1024;

// MIX_MAX_VOLUME is 128, so 0.5 becomes 64.
int mixerVolume(float unit) { return static_cast<int>(std::lround(clampVolume(unit) * MIX_MAX_VOLUME)); }

}  // namespace

SdlAudio::~SdlAudio() {
  // If the device never opened, nothing was loaded and SDL's audio was already shut down or never
  // started.
  if (device_ != Device::OPEN) return;
  // Playback is halted before the music and chunks are freed, and these are freed before the mixer
  // that owns the device closes.
  Mix_HaltChannel(-1);
  Mix_HaltMusic();
  if (music_) Mix_FreeMusic(music_);
  for (auto& [path, chunk] : effects_) Mix_FreeChunk(chunk);
  Mix_CloseAudio();
  Mix_Quit();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool SdlAudio::openDevice() {
  // A failed attempt is remembered, so later sounds return at once instead of trying the device
  // again.
  if (device_ != Device::CLOSED) return device_ == Device::OPEN;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    warnOnce(std::string("audio is off: ") + SDL_GetError());
    device_ = Device::FAILED;
    return false;
  }
  Mix_Init(MIX_INIT_OGG | MIX_INIT_MP3);
  if (Mix_OpenAudio(kFrequency, MIX_DEFAULT_FORMAT, kOutputChannels, kChunkSize) != 0) {
    warnOnce(std::string("audio is off: ") + Mix_GetError());
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    device_ = Device::FAILED;
    return false;
  }
  Mix_AllocateChannels(CHANNELS);
  // Applies a music volume that was set while the device was still closed.
  Mix_VolumeMusic(mixerVolume(musicVolume_));
  // The mixer marks a paused channel with SDL's millisecond clock, and a mark of 0 reads as not
  // paused: a pause within SDL's first millisecond would do nothing. That first millisecond is
  // waited out here, once (it is over already unless SDL has only just started).
  while (SDL_GetTicks() == 0) {
  }
  device_ = Device::OPEN;
  return true;
}

void SdlAudio::playBackgroundMusic(const std::string& file, bool loop) {
  const std::string path = Files::instance().fullPathForFilename(file);
  if (path.empty()) {
    warnOnce("music \"" + file + "\" not found");
    return;
  }
  if (!openDevice()) return;
  // Read through a stream so that the mixer tells the format by the content, not by the name (the
  // placeholder loops are WAV data under ".mp3" names).
  SDL_RWops* stream = SDL_RWFromFile(path.c_str(), "rb");
  // The 1 hands the stream to the mixer, which closes it, also when loading fails.
  Mix_Music* music = stream ? Mix_LoadMUS_RW(stream, 1) : nullptr;
  if (!music) {
    warnOnce("music \"" + file + "\" cannot be played: " + Mix_GetError());
    return;
  }
  // The old track is halted only after the new one has loaded, so a file that cannot be read
  // leaves the music as it was.
  Mix_HaltMusic();
  if (music_) Mix_FreeMusic(music_);
  music_ = music;
  musicPaused_ = false;
  if (Mix_PlayMusic(music_, loop ? -1 : 0) != 0) warnOnce("music \"" + file + "\" cannot be played: " + Mix_GetError());
}

void SdlAudio::stopBackgroundMusic() {
  musicPaused_ = false;
  if (!music_) return;
  Mix_HaltMusic();
  Mix_FreeMusic(music_);
  music_ = nullptr;
}

void SdlAudio::pauseBackgroundMusic() {
  if (!music_) return;
  Mix_PauseMusic();
  musicPaused_ = true;
}

void SdlAudio::resumeBackgroundMusic() {
  if (!music_) return;
  Mix_ResumeMusic();
  musicPaused_ = false;
}

// Mix_PlayingMusic() still reports paused music as playing, hence the separate flag.
bool SdlAudio::isBackgroundMusicPlaying() const { return music_ && !musicPaused_ && Mix_PlayingMusic(); }

void SdlAudio::setBackgroundMusicVolume(float volume) {
  musicVolume_ = clampVolume(volume);
  if (device_ == Device::OPEN) Mix_VolumeMusic(mixerVolume(musicVolume_));
}

Mix_Chunk* SdlAudio::effectFor(const std::string& file, const std::string& path) {
  if (const auto it = effects_.find(path); it != effects_.end()) return it->second;
  Mix_Chunk* chunk = Mix_LoadWAV(path.c_str());
  if (!chunk) {
    warnOnce("sound \"" + file + "\" cannot be played: " + Mix_GetError());
    return nullptr;
  }
  // The map owns the chunk until the destructor, as channels may still be playing it. Failed loads
  // are not stored, so the next call tries the file again.
  effects_.emplace(path, chunk);
  return chunk;
}

unsigned SdlAudio::playEffect(const std::string& file, bool loop, float /*pitch*/, float pan, float gain) {
  const std::string path = Files::instance().fullPathForFilename(file);
  if (path.empty()) {
    warnOnce("sound \"" + file + "\" not found");
    return 0;
  }
  if (!openDevice()) return 0;
  Mix_Chunk* chunk = effectFor(file, path);
  if (!chunk) return 0;
  // Channel -1 asks for the first free one, and a loop count of -1 repeats until halted.
  const int channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
  if (channel < 0 || channel >= CHANNELS) return 0;  // every channel busy
  // The gain is kept per channel so that a later change of the effects volume can be combined with
  // it.
  channelGain_[static_cast<size_t>(channel)] = clampVolume(gain);
  applyChannelVolume(channel);
  // Full on the side it leans to, fading on the other.
  const float p = std::isnan(pan) ? 0.f : std::clamp(pan, -1.f, 1.f);
  // Pan 0.5 gives 128 on the left and 255 on the right; pan 0 gives 255 on both.
  Mix_SetPanning(channel, static_cast<Uint8>(std::lround(255.f * std::min(1.f, 1.f - p))),
                 static_cast<Uint8>(std::lround(255.f * std::min(1.f, 1.f + p))));
  return nextEffectId_++;
}

void SdlAudio::applyChannelVolume(int channel) {
  // An effects volume of 0.5 and a gain of 0.5 multiply to 0.25, a mixer volume of 32.
  Mix_Volume(channel, mixerVolume(effectsVolume_ * channelGain_[static_cast<size_t>(channel)]));
}

void SdlAudio::pauseAllEffects() {
  if (device_ == Device::OPEN) Mix_Pause(-1);
}

void SdlAudio::resumeAllEffects() {
  if (device_ == Device::OPEN) Mix_Resume(-1);
}

void SdlAudio::stopAllEffects() {
  if (device_ == Device::OPEN) Mix_HaltChannel(-1);
}

void SdlAudio::setEffectsVolume(float volume) {
  effectsVolume_ = clampVolume(volume);
  if (device_ != Device::OPEN) return;
  // Sounds already playing follow the new volume too, each with its own gain.
  for (int channel = 0; channel < CHANNELS; ++channel) applyChannelVolume(channel);
}

}  // namespace engine
