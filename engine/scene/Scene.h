#pragma once
#include "engine/scene/Node.h"

namespace engine {

// The root of a running tree; as large as the window, with its origin at its position.
class Scene : public Node {
 public:
  static Scene* create() { return engine::create<Scene>(); }
  bool init() override;
};

}  // namespace engine
