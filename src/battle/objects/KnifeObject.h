#pragma once
// A circling knife of the knife-storm skill. While active it hurts fighters of the other side near
// it once per battle second (the battle tick); the board's knives list holds it.
#include <cstdint>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/WeakRef.h"
#include "engine/scene/Node.h"

namespace engine {
class Sprite;
}
class Unit;

class KnifeObject : public engine::Node {
 public:
  bool isActive = false;  // cleared when it has passed its last path point
  int32_t damage = 0;
  int32_t side = 0;
  std::vector<engine::Vec2> path;  // points still to visit, used up by the move step
  engine::Sprite* sprite = nullptr;
  engine::WeakRef<Unit> owner;

  ~KnifeObject() override;
  using engine::Node::init;
  bool init(Unit* owner, int damage, int side);
};
