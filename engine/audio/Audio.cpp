/*
 * Owns the one current backend and creates a silent one on first use.
 */
#include "engine/audio/Audio.h"

#include <algorithm>

#include "engine/audio/HeadlessAudio.h"

namespace engine {

namespace {
std::unique_ptr<Audio> current;
}

Audio& Audio::instance() {
  if (!current) current = std::make_unique<HeadlessAudio>();
  return *current;
}

// NaN fails the comparison and so takes the 0 branch.
float clampVolume(float volume) { return volume >= 0.f ? std::min(volume, 1.f) : 0.f; }

void Audio::setInstance(std::unique_ptr<Audio> backend) {
  current = backend ? std::move(backend) : std::make_unique<HeadlessAudio>();
}

}  // namespace engine
