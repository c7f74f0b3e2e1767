#include "engine/effects/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/effects/ParticleConfigCache.h"
#include "engine/io/Files.h"
#include "engine/render/Renderer.h"
#include "engine/sheets/MissingAssets.h"
#include "engine/sheets/TextureCache.h"

namespace engine {

namespace {

constexpr float kRadiansPerDegree = 3.14159265358979323846f / 180.f;

// Seeds for the systems' generators: a counter stepped by the golden ratio and mixed, so that
// systems made one after another do not draw alike.
uint32_t nextSeed() {
  static uint32_t counter = 0;
  uint32_t z = (counter += 0x9e3779b9u);
  z = (z ^ (z >> 16)) * 0x85ebca6bu;
  z = (z ^ (z >> 13)) * 0xc2b2ae35u;
  return z ^ (z >> 16);
}

float clamp01(float v) { return std::clamp(v, 0.f, 1.f); }

uint8_t toByte(float unit, float scale) { return static_cast<uint8_t>(std::lround(clamp01(unit) * scale)); }

// The particle buffers of systems gone, kept for the next ones: bursts come and go many times a
// second. At most kKeptBuffers wait; a system takes the first that is large enough.
constexpr size_t kKeptBuffers = 64;

// Never destroyed, so that a system let go during the program's exit still finds it.
std::vector<std::vector<ParticleSystem::Particle>>& spareBuffers() {
  static auto* buffers = new std::vector<std::vector<ParticleSystem::Particle>>();
  return *buffers;
}

void takeBuffer(std::vector<ParticleSystem::Particle>& into, size_t size) {
  auto& spare = spareBuffers();
  for (size_t i = 0; i < spare.size(); ++i) {
    if (spare[i].capacity() < size) continue;
    into.swap(spare[i]);
    into.clear();
    spare[i].swap(spare.back());
    spare.pop_back();
    return;
  }
  into.reserve(size);
}

void giveBackBuffer(std::vector<ParticleSystem::Particle>& buffer) {
  auto& spare = spareBuffers();
  if (buffer.capacity() == 0 || spare.size() >= kKeptBuffers) return;
  if (spare.capacity() < kKeptBuffers) spare.reserve(kKeptBuffers);
  spare.push_back(std::move(buffer));
}

}  // namespace

ParticleSystem::ParticleSystem() : random_(nextSeed()) {}

ParticleSystem::~ParticleSystem() { giveBackBuffer(particles_); }

ParticleSystem* ParticleSystem::create(const std::string& plistFile) {
  if (auto config = ParticleConfigCache::getInstance()->share(plistFile)) return createWithSharedConfig(std::move(config));
  if (Files::instance().isFileExist(plistFile)) {
    warnOnce("particle file \"" + plistFile + "\" is malformed; it emits nothing");
  } else {
    // Listed with the missing art (and said once on stderr), so that a headless run's coverage
    // check sees it too.
    noteMissingAsset("particle file \"" + plistFile + "\"");
  }
  // Over as soon as it runs, also after a reset, so that an auto-removing system goes away.
  ParticleConfig nothing;
  nothing.duration = 0.f;
  ParticleSystem* system = createWithConfig(nothing);
  system->active_ = false;
  return system;
}

bool ParticleSystem::init(const ParticleConfig& config) { return init(std::make_shared<const ParticleConfig>(config)); }

bool ParticleSystem::init(std::shared_ptr<const ParticleConfig> config) {
  if (!config) return false;
  const int allowed = std::clamp(config->maxParticles, 0, ParticleConfig::MAX_PARTICLES_LIMIT);
  if (allowed != config->maxParticles) {
    // Read files are within the limit already; a config made in code gets a copy that is.
    auto within = std::make_shared<ParticleConfig>(*config);
    within->maxParticles = allowed;
    config = std::move(within);
  }
  config_ = std::move(config);
  blend_ = config_->blend;
  emissionRate_ = config_->emissionRate();
  if (!config_->textureFile.empty()) texture_ = TextureCache::getInstance()->addImage(config_->textureFile);
  takeBuffer(particles_, static_cast<size_t>(config_->maxParticles));
  active_ = true;
  return true;
}

void ParticleSystem::stopSystem() {
  active_ = false;
  emitCounter_ = 0.f;
}

void ParticleSystem::resetSystem() {
  particles_.clear();
  active_ = true;
  elapsed_ = 0.f;
  emitCounter_ = 0.f;
}

void ParticleSystem::onEnter() {
  Node::onEnter();
  scheduleUpdate();
}

void ParticleSystem::onExit() {
  unscheduleUpdate();
  Node::onExit();
}

void ParticleSystem::update(float dt) {
  advance(dt);
  emit(dt);
  if (autoRemoveOnFinish_ && !active_ && particles_.empty()) removeFromParentAndCleanup(true);
}

void ParticleSystem::advance(float dt) {
  const bool gravityMode = config_->mode == ParticleConfig::Mode::GRAVITY;
  size_t kept = 0;
  for (size_t i = 0; i < particles_.size(); ++i) {
    Particle& p = particles_[i];
    p.timeToLive -= dt;
    if (p.timeToLive <= 0.f) continue;
    if (gravityMode) {
      Vec2 radial;
      if (p.pos.x != 0.f || p.pos.y != 0.f) radial = p.pos / p.pos.length();
      const Vec2 tangential(-radial.y, radial.x);
      p.velocity += (radial * p.radialAccel + tangential * p.tangentialAccel + config_->gravity) * dt;
      p.pos += p.velocity * dt;
    } else {
      p.angle += p.radiansPerSecond * dt;
      p.radius += p.deltaRadius * dt;
      p.pos = p.start + Vec2(std::cos(p.angle), std::sin(p.angle)) * p.radius;
    }
    p.color.r += p.deltaColor.r * dt;
    p.color.g += p.deltaColor.g * dt;
    p.color.b += p.deltaColor.b * dt;
    p.color.a += p.deltaColor.a * dt;
    p.size = std::max(0.f, p.size + p.deltaSize * dt);
    p.rotation += p.deltaRotation * dt;
    if (kept != i) particles_[kept] = p;
    ++kept;
  }
  // Dropping the dead keeps the survivors in emission order, so drawing order stays stable.
  particles_.erase(particles_.begin() + static_cast<long>(kept), particles_.end());
}

void ParticleSystem::emit(float dt) {
  if (!active_) return;
  elapsed_ += dt;
  const auto limit = static_cast<size_t>(config_->maxParticles);
  if (particles_.size() < limit) {
    emitCounter_ += dt * emissionRate_;
    if (emitCounter_ >= 1.f) {
      const Vec2 origin = getNodeToWorldTransform().apply(Vec2());
      while (particles_.size() < limit && emitCounter_ >= 1.f) {
        addParticle(origin);
        emitCounter_ -= 1.f;
      }
      // A rate far above what fits must not pile up a debt.
      emitCounter_ = std::min(emitCounter_, static_cast<float>(limit));
    }
  }
  if (config_->duration >= 0.f && elapsed_ >= config_->duration) stopSystem();
}

void ParticleSystem::addParticle(const Vec2& origin) {
  const ParticleConfig& c = *config_;
  auto spread = [this](float value, float variance) { return value + variance * random_.minusOneToOne(); };
  const float life = spread(c.life, c.lifeVar);
  if (life <= 0.f) return;  // it would never show

  Particle p{};
  p.timeToLive = life;
  p.origin = origin;
  p.start = Vec2(spread(0.f, c.sourcePositionVar.x), spread(0.f, c.sourcePositionVar.y));
  p.pos = p.start;

  auto spreadColor = [&](const ParticleColor& value, const ParticleColor& variance) {
    return ParticleColor{clamp01(spread(value.r, variance.r)), clamp01(spread(value.g, variance.g)),
                         clamp01(spread(value.b, variance.b)), clamp01(spread(value.a, variance.a))};
  };
  p.color = spreadColor(c.startColor, c.startColorVar);
  const ParticleColor end = spreadColor(c.endColor, c.endColorVar);
  p.deltaColor = {(end.r - p.color.r) / life, (end.g - p.color.g) / life, (end.b - p.color.b) / life,
                  (end.a - p.color.a) / life};

  p.size = std::max(0.f, spread(c.startSize, c.startSizeVar));
  const float endSize = c.endSize == ParticleConfig::SIZE_EQUAL_TO_START ? p.size
                                                                          : std::max(0.f, spread(c.endSize, c.endSizeVar));
  p.deltaSize = (endSize - p.size) / life;
  p.rotation = spread(c.startSpin, c.startSpinVar);
  p.deltaRotation = (spread(c.endSpin, c.endSpinVar) - p.rotation) / life;

  const float angle = spread(c.angle, c.angleVar) * kRadiansPerDegree;
  if (c.mode == ParticleConfig::Mode::GRAVITY) {
    p.velocity = Vec2(std::cos(angle), std::sin(angle)) * spread(c.speed, c.speedVar);
    p.radialAccel = spread(c.radialAccel, c.radialAccelVar);
    p.tangentialAccel = spread(c.tangentialAccel, c.tangentialAccelVar);
  } else {
    p.angle = angle;
    p.radius = spread(c.startRadius, c.startRadiusVar);
    p.deltaRadius = (spread(c.endRadius, c.endRadiusVar) - p.radius) / life;
    p.radiansPerSecond = spread(c.rotatePerSecond, c.rotatePerSecondVar) * kRadiansPerDegree;
    p.pos = p.start + Vec2(std::cos(angle), std::sin(angle)) * p.radius;
  }
  particles_.push_back(p);
}

void ParticleSystem::draw(Renderer& renderer, const AffineTransform& nodeToWorld) {
  if (!texture_ || particles_.empty()) return;
  // Origins were taken in world space; this maps them into the space being drawn.
  const AffineTransform originToDrawn = nodeToWorld * getNodeToWorldTransform().inverse();
  auto linear = [&nodeToWorld](float x, float y) {
    return Vec2(nodeToWorld.a * x + nodeToWorld.c * y, nodeToWorld.b * x + nodeToWorld.d * y);
  };
  const Rect texRect(Vec2(), texture_->getContentSize());
  const Color3B& tint = getDisplayedColor();
  const float opacity = static_cast<float>(getDisplayedOpacity());
  for (const Particle& p : particles_) {
    const Vec2 centre = originToDrawn.apply(p.origin) + linear(p.pos.x, p.pos.y);
    const float half = p.size * 0.5f;
    const float radians = -p.rotation * kRadiansPerDegree;  // clockwise
    const float cosR = std::cos(radians) * half;
    const float sinR = std::sin(radians) * half;
    const Vec2 across = linear(cosR, sinR);
    const Vec2 up = linear(-sinR, cosR);
    const Vec2 corners[4] = {centre - across - up, centre + across - up, centre - across + up, centre + across + up};
    const Color4B color(toByte(p.color.r, tint.r), toByte(p.color.g, tint.g), toByte(p.color.b, tint.b),
                        toByte(p.color.a, opacity));
    renderer.drawTexturedQuad(texture_.get(), texRect, false, corners, color, blend_);
  }
}

}  // namespace engine
