#pragma once
// An ether orb lying on the battle board until it is gathered or its lifetime runs out; the board's
// etherOrbs list holds it.
#include <cstdint>

#include "engine/base/Geometry.h"
#include "engine/scene/Node.h"

namespace engine {
class Sprite;
}

class EtherObject : public engine::Node {
 public:
  static constexpr int32_t kLifeTime = 60;

  bool isActive = false;  // cleared when the orb expires or is gathered
  int32_t etherValue = 0;
  int32_t lifeTime = kLifeTime;  // battle seconds left
  engine::Sprite* sprite = nullptr;

  ~EtherObject() override;
  using engine::Node::init;
  bool init(int value, engine::Vec2 point);
};
