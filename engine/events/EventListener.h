#pragma once
#include <cstdint>

#include "engine/base/Ref.h"

namespace engine {

class Node;

// A listener registered with the event dispatcher, either at the scene-graph priority of a node (the
// node drawn on top hears first) or at a fixed, non-zero priority (below 0 before the scene graph,
// above 0 after it).
class EventListener : public Ref {
 public:
  enum class Type { TOUCH_ONE_BY_ONE, TOUCH_ALL_AT_ONCE, KEYBOARD };

  Type getType() const { return type_; }
  // A disabled listener stays registered but hears nothing.
  void setEnabled(bool enabled) { enabled_ = enabled; }
  bool isEnabled() const { return enabled_; }
  bool isRegistered() const { return registered_; }
  // The node of a scene-graph listener, null for a fixed-priority one.
  Node* getSceneGraphNode() const { return node_; }
  int getFixedPriority() const { return fixedPriority_; }

 protected:
  explicit EventListener(Type type) : type_(type) {}

 private:
  friend class EventDispatcher;
  Type type_;
  bool enabled_ = true;
  bool registered_ = false;
  Node* node_ = nullptr;  // valid while registered: a node's destructor removes its listeners
  int fixedPriority_ = 0;
  uint64_t serial_ = 0;  // registration order; a new one at every registration
};

}  // namespace engine
