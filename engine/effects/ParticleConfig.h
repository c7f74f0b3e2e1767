#pragma once
#include <optional>
#include <string>

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"

namespace engine {

struct PlistValue;

// A colour with components in 0..1, as emitter files give them.
struct ParticleColor {
  float r = 0.f, g = 0.f, b = 0.f, a = 0.f;
};

// What an emitter file describes, in the units of the file: seconds, points, degrees (angles
// counter-clockwise from +x, y up; particle spin clockwise, as node rotation). A "...Var" field is
// the spread around its value: each particle takes value + Var * u for u drawn in [-1, 1).
struct ParticleConfig {
  enum class Mode { GRAVITY = 0, RADIUS = 1 };
  // A negative duration emits until stopped.
  static constexpr float DURATION_INFINITY = -1.f;
  // A finish size of -1 keeps each particle at its start size.
  static constexpr float SIZE_EQUAL_TO_START = -1.f;
  // No system holds more particles than this, whatever its file says.
  static constexpr int MAX_PARTICLES_LIMIT = 10000;

  int maxParticles = 0;
  float duration = DURATION_INFINITY;
  Mode mode = Mode::GRAVITY;

  float angle = 0.f, angleVar = 0.f;
  float life = 0.f, lifeVar = 0.f;
  float startSize = 0.f, startSizeVar = 0.f;
  float endSize = 0.f, endSizeVar = 0.f;
  ParticleColor startColor, startColorVar, endColor, endColorVar;
  float startSpin = 0.f, startSpinVar = 0.f;
  float endSpin = 0.f, endSpinVar = 0.f;
  Vec2 sourcePositionVar;

  // Gravity mode.
  Vec2 gravity;
  float speed = 0.f, speedVar = 0.f;
  float radialAccel = 0.f, radialAccelVar = 0.f;
  float tangentialAccel = 0.f, tangentialAccelVar = 0.f;

  // Radius mode: particles circle the emitter, going from the start radius to the end radius over
  // their life.
  float startRadius = 0.f, startRadiusVar = 0.f;
  float endRadius = 0.f, endRadiusVar = 0.f;
  float rotatePerSecond = 0.f, rotatePerSecondVar = 0.f;

  BlendFunc blend = BlendFunc::NORMAL;
  // The particle image as the texture cache is to be asked for it; empty for none.
  std::string textureFile;

  // Particles per second: the whole budget over one life, so that a full system stays full.
  float emissionRate() const { return life > 0.f ? static_cast<float>(maxParticles) / life : 0.f; }
};

// Reads an emitter plist found through the asset search paths. Nothing when the file is missing or
// is not a plist dictionary; absent or unreadable numbers keep their defaults, and counts and
// durations that make no sense are brought into range. The texture file is looked for beside the
// plist first, then as it is named.
std::optional<ParticleConfig> loadParticleConfig(const std::string& plistFile);
ParticleConfig particleConfigFromPlist(const PlistValue& dict, const std::string& plistDirectory);

}  // namespace engine
