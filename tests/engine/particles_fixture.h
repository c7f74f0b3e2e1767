#pragma once
// Emitter plists and configurations for the particle tests.
#include <string>
#include <utility>
#include <vector>

#include "engine/effects/ParticleConfig.h"

namespace particles_test {

// An emitter plist holding these keys; a value of the form "string:..." is written as a string,
// any other as a real.
inline std::string emitterPlist(const std::vector<std::pair<std::string, std::string>>& entries) {
  std::string xml =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n<dict>\n";
  for (const auto& [key, value] : entries) {
    xml += "  <key>" + key + "</key>";
    xml += value.rfind("string:", 0) == 0 ? "<string>" + value.substr(7) + "</string>\n" : "<real>" + value + "</real>\n";
  }
  return xml + "</dict>\n</plist>\n";
}

// A system without spread: `count` particles of `life` seconds, so one is emitted every
// life / count seconds, white and opaque, 10 points large, standing still.
inline engine::ParticleConfig plainConfig(int count, float life, float duration = engine::ParticleConfig::DURATION_INFINITY) {
  engine::ParticleConfig config;
  config.maxParticles = count;
  config.life = life;
  config.duration = duration;
  config.startSize = config.endSize = 10.f;
  config.startColor = config.endColor = {1.f, 1.f, 1.f, 1.f};
  return config;
}

}  // namespace particles_test
