#pragma once
// A ground effect on the battle board: a fire patch or a potion pool. The battle tick applies it to
// the fighters around it each battle second; the board's groundEffects list holds it.
#include <cstdint>

#include "engine/base/Geometry.h"
#include "engine/base/WeakRef.h"
#include "engine/scene/Node.h"

namespace engine {
class Sprite;
}
class Unit;

class EffectObject : public engine::Node {
 public:
  enum Kind : int32_t { FirePatch = 0, HealingPool = 1, PoisonPool = 2, SpeedPool = 3, ExpPool = 4 };

  int32_t kind = 0;
  int32_t lifeTime = 0;    // battle seconds left; a creator renewing the effect sets it again
  int32_t scaleLevel = 2;  // fire patches of this level are drawn at a random scale
  int32_t power = 2;       // a fire patch hurts with base 16 x power
  int32_t side = 0;        // the owner's currentSide when it was made
  engine::WeakRef<Unit> owner;
  engine::Sprite* sprite = nullptr;  // a child of the effect
  bool isExpired = false;

  ~EffectObject() override;
  using engine::Node::init;
  bool init(int kind, int seconds, Unit* owner, engine::Vec2 point);
};
