/*
 * Turns an emitter plist into a ParticleConfig by walking tables that pair each key with a pointer
 * to the member it fills. loadParticleConfig reads and parses the text, then hands the root
 * dictionary and the file's directory to particleConfigFromPlist. There the numbers go through
 * numberAt, and a key that is absent or not numeric leaves the member's default alone. Duration
 * and life are brought into range only after the tables have been read, and the texture name is
 * resolved last.
 */
#include "engine/effects/ParticleConfig.h"

#include <algorithm>

#include "engine/io/Files.h"
#include "engine/sheets/Plist.h"

namespace engine {

namespace {

// Emitter numbers beyond this are nonsense; clamping keeps them finite through the simulation.
constexpr double kMaxMagnitude = 1e6;

// One row of the table below; a further plain float needs only a new row, as the reading loop is
// generic.
struct FloatKey {
  const char* key;
  float ParticleConfig::*field;
};
// Keys must match the file's spelling, which is not uniform: radialAcceleration goes with
// radialAccelVariance. The radius keys change names on the way in, maxRadius filling startRadius
// and minRadius filling endRadius.
constexpr FloatKey kFloatKeys[] = {
    {"duration", &ParticleConfig::duration},
    {"angle", &ParticleConfig::angle},
    {"angleVariance", &ParticleConfig::angleVar},
    {"particleLifespan", &ParticleConfig::life},
    {"particleLifespanVariance", &ParticleConfig::lifeVar},
    {"startParticleSize", &ParticleConfig::startSize},
    {"startParticleSizeVariance", &ParticleConfig::startSizeVar},
    {"finishParticleSize", &ParticleConfig::endSize},
    {"finishParticleSizeVariance", &ParticleConfig::endSizeVar},
    {"rotationStart", &ParticleConfig::startSpin},
    {"rotationStartVariance", &ParticleConfig::startSpinVar},
    {"rotationEnd", &ParticleConfig::endSpin},
    {"rotationEndVariance", &ParticleConfig::endSpinVar},
    {"speed", &ParticleConfig::speed},
    {"speedVariance", &ParticleConfig::speedVar},
    {"radialAcceleration", &ParticleConfig::radialAccel},
    {"radialAccelVariance", &ParticleConfig::radialAccelVar},
    {"tangentialAcceleration", &ParticleConfig::tangentialAccel},
    {"tangentialAccelVariance", &ParticleConfig::tangentialAccelVar},
    {"maxRadius", &ParticleConfig::startRadius},
    {"maxRadiusVariance", &ParticleConfig::startRadiusVar},
    {"minRadius", &ParticleConfig::endRadius},
    {"minRadiusVariance", &ParticleConfig::endRadiusVar},
    {"rotatePerSecond", &ParticleConfig::rotatePerSecond},
    {"rotatePerSecondVariance", &ParticleConfig::rotatePerSecondVar},
};

// Two chained member pointers: field picks the Vec2 and component its coordinate, so "gravityx"
// lands in config.gravity.x.
struct VectorKey {
  const char* key;
  Vec2 ParticleConfig::*field;
  float Vec2::*component;
};
constexpr VectorKey kVectorKeys[] = {
    {"gravityx", &ParticleConfig::gravity, &Vec2::x},
    {"gravityy", &ParticleConfig::gravity, &Vec2::y},
    {"sourcePositionVariancex", &ParticleConfig::sourcePositionVar, &Vec2::x},
    {"sourcePositionVariancey", &ParticleConfig::sourcePositionVar, &Vec2::y},
};

// Colours come as four keys each: the prefix and the component's name.
struct ColorKey {
  const char* prefix;
  ParticleColor ParticleConfig::*field;
};
constexpr ColorKey kColorKeys[] = {
    {"startColor", &ParticleConfig::startColor},
    {"startColorVariance", &ParticleConfig::startColorVar},
    {"finishColor", &ParticleConfig::endColor},
    {"finishColorVariance", &ParticleConfig::endColorVar},
};
struct ColorComponent {
  const char* suffix;
  float ParticleColor::*component;
};
constexpr ColorComponent kColorComponents[] = {
    {"Red", &ParticleColor::r}, {"Green", &ParticleColor::g}, {"Blue", &ParticleColor::b}, {"Alpha", &ParticleColor::a}};

// Blend factors by their GL constants, as emitter files store them.
struct GlBlendFactor {
  int gl;
  BlendFactor factor;
};
constexpr GlBlendFactor kGlBlendFactors[] = {
    {0, BlendFactor::Zero},
    {1, BlendFactor::One},
    {0x300, BlendFactor::SrcColor},
    {0x301, BlendFactor::OneMinusSrcColor},
    {0x302, BlendFactor::SrcAlpha},
    {0x303, BlendFactor::OneMinusSrcAlpha},
    {0x304, BlendFactor::DstAlpha},
    {0x305, BlendFactor::OneMinusDstAlpha},
    {0x306, BlendFactor::DstColor},
    {0x307, BlendFactor::OneMinusDstColor},
};

// Gives nothing both for an absent key and for a value that is no number, so callers treat the two
// alike. A value of 5e9 comes back as 1e6.
std::optional<double> numberAt(const PlistValue& dict, const std::string& key) {
  const PlistValue* value = dict.get(key);
  if (!value) return std::nullopt;
  const std::optional<double> n = value->number();
  if (!n) return std::nullopt;
  return std::clamp(*n, -kMaxMagnitude, kMaxMagnitude);
}

void readFloat(const PlistValue& dict, const std::string& key, float& out) {
  if (const std::optional<double> n = numberAt(dict, key)) out = static_cast<float>(*n);
}

void readBlendFactor(const PlistValue& dict, const char* key, BlendFactor& out) {
  const std::optional<double> n = numberAt(dict, key);
  if (!n) return;
  for (const GlBlendFactor& entry : kGlBlendFactors) {
    if (static_cast<double>(entry.gl) == *n) out = entry.factor;
  }
}

// plistDirectory must end in a slash, as it is joined to the name without one. With "fx/" and
// "spark.png" the result is "fx/spark.png" if that exists, else "spark.png"; a name that starts
// with a slash skips the check.
std::string textureFor(const PlistValue& dict, const std::string& plistDirectory) {
  const PlistValue* value = dict.get("textureFileName");
  if (!value || value->kind != PlistValue::Kind::String || value->text.empty()) return "";
  const std::string& name = value->text;
  if (name.front() != '/' && !plistDirectory.empty()) {
    const std::string beside = plistDirectory + name;
    if (Files::instance().isFileExist(beside)) return beside;
  }
  return name;
}

}  // namespace

ParticleConfig particleConfigFromPlist(const PlistValue& dict, const std::string& plistDirectory) {
  ParticleConfig config;
  for (const FloatKey& entry : kFloatKeys) readFloat(dict, entry.key, config.*entry.field);
  for (const VectorKey& entry : kVectorKeys) readFloat(dict, entry.key, config.*entry.field.*entry.component);
  // Four prefixes by four suffixes make sixteen keys, such as "startColor" + "Red" and
  // "startColorVariance" + "Red".
  for (const ColorKey& color : kColorKeys) {
    for (const ColorComponent& part : kColorComponents) {
      readFloat(dict, std::string(color.prefix) + part.suffix, config.*color.field.*part.component);
    }
  }
  if (const std::optional<double> n = numberAt(dict, "maxParticles")) {
    // Clamped while still a double, so the cast cannot overflow; it drops the fraction, so 99.9
    // gives 99, and -5 gives 0.
    config.maxParticles = static_cast<int>(std::clamp(*n, 0.0, double{ParticleConfig::MAX_PARTICLES_LIMIT}));
  }
  // A value other than exactly 1 stays in gravity mode, the default.
  if (const std::optional<double> n = numberAt(dict, "emitterType"); n && *n == 1.0) {
    config.mode = ParticleConfig::Mode::RADIUS;
  }
  readBlendFactor(dict, "blendFuncSource", config.blend.src);
  readBlendFactor(dict, "blendFuncDestination", config.blend.dst);
  // Folds each negative duration into the one constant, so -5 is stored as -1.
  if (config.duration < 0.f) config.duration = ParticleConfig::DURATION_INFINITY;
  // A negative life becomes 0, for which emissionRate returns 0 instead of a negative rate.
  config.life = std::max(config.life, 0.f);
  config.textureFile = textureFor(dict, plistDirectory);
  return config;
}

std::optional<ParticleConfig> loadParticleConfig(const std::string& plistFile) {
  const std::string text = Files::instance().getStringFromFile(plistFile);
  // An empty file reads the same as a missing one here.
  if (text.empty()) return std::nullopt;
  const std::optional<PlistValue> root = parsePlist(text);
  if (!root || root->kind != PlistValue::Kind::Dict) return std::nullopt;
  const size_t slash = plistFile.find_last_of('/');
  // The slash is kept, so "fx/boom.plist" gives "fx/"; a bare file name gives an empty directory,
  // which makes textureFor return the image name unchanged.
  return particleConfigFromPlist(*root, slash == std::string::npos ? "" : plistFile.substr(0, slash + 1));
}

}  // namespace engine
