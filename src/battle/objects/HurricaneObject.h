#pragma once
// The whirlwind of the hurricane skill, swept along its path by the board.
#include <cstdint>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/WeakRef.h"
#include "engine/scene/Node.h"

namespace engine {
class Sprite;
}
class Unit;

class HurricaneObject : public engine::Node {
 public:
  int32_t damage = 0;
  int32_t side = 0;
  std::vector<engine::Vec2> path;  // waypoints of the sweep, filled by the creator
  engine::Sprite* sprite = nullptr;
  engine::WeakRef<Unit> owner;

  ~HurricaneObject() override;
  using engine::Node::init;
  bool init(Unit* owner, int damage, int side);
};
