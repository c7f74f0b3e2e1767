#pragma once
// One bolt of the multi-shot fan. While active it hits every fighter of the other side it passes
// (the board's frame update); the board's bolts list holds it.
#include <cstdint>

#include "engine/base/WeakRef.h"
#include "engine/scene/Node.h"

namespace engine {
class Sprite;
}
class Unit;

class BoltObject : public engine::Node {
 public:
  bool isActive = false;  // cleared when its flight ends; only an active bolt hits
  int32_t damage = 0;     // at least 2
  int32_t side = 0;       // the shooter's side
  engine::Sprite* sprite = nullptr;
  engine::WeakRef<Unit> owner;

  ~BoltObject() override;
  using engine::Node::init;
  bool init(Unit* owner, int damage, int side);
};
