#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/effects/ParticleConfig.h"
#include "engine/effects/ParticleRandom.h"
#include "engine/scene/Node.h"
#include "engine/sheets/Texture2D.h"

namespace engine {

// An emitter of short-lived textured quads, described by an emitter plist. It runs through the
// scheduler's per-frame updates while it is in the running scene, so a paused director freezes it.
// Particles stay where they were emitted when the system (or an ancestor) moves afterwards; they
// follow the system's current scale and rotation. Its randomness is its own (ParticleRandom), never
// the shared engine's, so that an effect cannot change a battle.
class ParticleSystem : public Node {
 public:
  // One live particle. Offsets are in the system's axes, from the point where the system stood.
  struct Particle {
    Vec2 origin;  // the system's origin in world space when the particle was emitted
    Vec2 start;   // the source position spread
    Vec2 pos;     // where the particle is now
    Vec2 velocity;  // gravity mode
    float radialAccel, tangentialAccel;  // gravity mode
    float angle, radiansPerSecond, radius, deltaRadius;  // radius mode
    ParticleColor color, deltaColor;
    float size, deltaSize;
    float rotation, deltaRotation;  // degrees, clockwise
    float timeToLive;
  };

  // A missing or malformed file gives a system that emits nothing and has finished (one line on
  // stderr): never null.
  static ParticleSystem* create(const std::string& plistFile);
  static ParticleSystem* createWithConfig(const ParticleConfig& config) {
    return engine::create<ParticleSystem>(config);
  }
  // Shares the config instead of copying it: the systems made from one emitter file all read the
  // cache's block, so that making one asks the heap for nothing but the node.
  static ParticleSystem* createWithSharedConfig(std::shared_ptr<const ParticleConfig> config) {
    return engine::create<ParticleSystem>(std::move(config));
  }
  // Each system's generator gets a seed of its own from a process-wide sequence.
  ParticleSystem();
  ~ParticleSystem() override;
  using Node::init;
  bool init(const ParticleConfig& config);
  bool init(std::shared_ptr<const ParticleConfig> config);

  // Stops emitting; the particles alive play out their lives.
  void stopSystem();
  // Starts emitting afresh, without the particles alive.
  void resetSystem();
  // Emitting: not stopped and within its duration.
  bool isActive() const { return active_; }
  // Once it no longer emits and no particle is alive, the system removes itself (with cleanup).
  void setAutoRemoveOnFinish(bool autoRemove) { autoRemoveOnFinish_ = autoRemove; }
  bool isAutoRemoveOnFinish() const { return autoRemoveOnFinish_; }

  int getParticleCount() const { return static_cast<int>(particles_.size()); }
  int getTotalParticles() const { return config_->maxParticles; }
  const std::vector<Particle>& getParticles() const { return particles_; }
  // The config as made or read (its particle count within the limit); a blend set later is the
  // system's own (getBlendFunc).
  const ParticleConfig& getConfig() const { return *config_; }
  Texture2D* getTexture() const { return texture_.get(); }
  void setBlendFunc(const BlendFunc& blend) { blend_ = blend; }
  const BlendFunc& getBlendFunc() const { return blend_; }

  void onEnter() override;
  void onExit() override;
  void update(float dt) override;
  void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;

 private:
  void advance(float dt);
  void emit(float dt);
  void addParticle(const Vec2& origin);

  std::shared_ptr<const ParticleConfig> config_;  // maxParticles within MAX_PARTICLES_LIMIT
  BlendFunc blend_ = BlendFunc::NORMAL;
  RefPtr<Texture2D> texture_;
  // Reserved for maxParticles: no allocation while running. Taken from the buffers of systems gone
  // and given back when this one goes.
  std::vector<Particle> particles_;
  ParticleRandom random_;
  bool active_ = false;
  bool autoRemoveOnFinish_ = false;
  float elapsed_ = 0.f;
  float emitCounter_ = 0.f;  // particles owed by the emission rate
  float emissionRate_ = 0.f;
};

}  // namespace engine
