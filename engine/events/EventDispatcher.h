#pragma once

namespace engine {

class Node;

// Touch and keyboard listeners and their dispatch.
class EventDispatcher {
 public:
  // Removes every listener registered with this node (done by the node's cleanup).
  void removeEventListenersForTarget(Node* target);
  // Dispatches the input events queued by the backend since the last frame.
  void dispatchQueuedEvents();
};

}  // namespace engine
