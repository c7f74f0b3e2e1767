#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/RefPtr.h"
#include "engine/events/EventListener.h"
#include "engine/events/Touch.h"

namespace engine {

class Node;

enum class TouchPhase { BEGAN, MOVED, ENDED, CANCELLED };

// One touch of a raw input event: its id and where it is, in design points.
struct TouchInput {
  int id;
  Vec2 location;
};

// Touch and keyboard listeners and their dispatch.
//
// Order: listeners with a fixed priority below 0 (lowest first), then scene-graph listeners from the
// node drawn on top down (the reverse of the drawing order of the running scene), then fixed
// priority above 0; one-by-one touch listeners before all-at-once ones. Listeners of nodes that are
// not running or are paused (themselves or an ancestor) are skipped. Listeners may be added and
// removed from any callback: one removed during a dispatch hears nothing more of it, one added
// hears from the next event on.
class EventDispatcher {
 public:
  EventDispatcher();
  ~EventDispatcher();
  EventDispatcher(const EventDispatcher&) = delete;
  EventDispatcher& operator=(const EventDispatcher&) = delete;

  // The dispatcher holds a reference to each registered listener.
  void addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node);
  // Priority 0 belongs to the scene graph and is refused.
  void addEventListenerWithFixedPriority(EventListener* listener, int priority);
  void removeEventListener(EventListener* listener);
  // Removes every listener registered with this node (done by the node's cleanup).
  void removeEventListenersForTarget(Node* target);
  void removeAllEventListeners();

  // Raw input from the backend, delivered in the next frame's first stage in the order it came.
  void queueTouch(TouchPhase phase, int id, const Vec2& location);
  void queueKey(int keyCode, bool pressed);
  // Dispatches the input events queued by the backend since the last frame. The touches of a frame
  // are gathered by phase (began, moved, ended, cancelled; a move at its latest location) so that
  // all-at-once listeners get one list per phase; the gathering starts afresh where one touch's
  // events would otherwise change order (it ends and begins again), and at each key event.
  void dispatchQueuedEvents();

  // Immediate dispatch, as the frame's first stage does it. Touches are not dispatched while a
  // scene transition runs; a touch that ends meanwhile is forgotten.
  void dispatchTouches(TouchPhase phase, const std::vector<TouchInput>& touches);
  void dispatchKey(int keyCode, bool pressed);

  // Touches that began and have not ended, in the order they began.
  size_t getTouchCount() const { return down_.size(); }
  // Listeners registered, fixed and scene-graph ones together.
  size_t getListenerCount() const;

 private:
  // Per-dispatch work lists, one set per nesting level so that a callback may dispatch again.
  struct Scratch {
    std::vector<EventListener*> listeners;
    std::vector<RefPtr<Touch>> touches;
    std::vector<Touch*> list;
  };
  class Scope;
  struct QueuedEvent {
    bool isKey;
    TouchPhase phase;
    int code;  // touch id or key code
    Vec2 location;
    bool pressed;
  };

  void registerListener(EventListener* listener, Node* node, int priority);
  void unregister(EventListener* listener);
  void releaseRetired();
  void collect(EventListener::Type type, std::vector<EventListener*>& out);
  void collectTopFirst(Node* node, EventListener::Type type, std::vector<EventListener*>& out);
  static bool hears(const EventListener* listener, uint64_t serialLimit);
  void beginTouches(const std::vector<TouchInput>& inputs);
  void continueTouches(TouchPhase phase, const std::vector<TouchInput>& inputs);
  void deliverAllAtOnce(TouchPhase phase, Scratch& scratch, uint64_t serialLimit);
  void forgetTouches(const std::vector<TouchInput>& inputs);
  Touch* findDown(int id) const;
  int lastGatheredPhase(int id) const;
  void dispatchGathered();

  std::vector<EventListener*> fixed_;  // by priority, then registration
  std::unordered_map<const Node*, std::vector<EventListener*>> byNode_;  // in registration order
  size_t sceneGraphCount_[3] = {0, 0, 0};  // by listener type
  std::vector<EventListener*> retired_;   // removed while dispatching; released when it ends
  std::vector<RefPtr<Touch>> down_;
  std::vector<std::unique_ptr<Scratch>> scratch_;
  int depth_ = 0;
  uint64_t nextSerial_ = 1;

  std::vector<QueuedEvent> queue_;
  std::vector<QueuedEvent> draining_;
  std::vector<TouchInput> gathered_[4];  // by TouchPhase, in the order the phases are dispatched
  bool drainingQueue_ = false;
};

}  // namespace engine
