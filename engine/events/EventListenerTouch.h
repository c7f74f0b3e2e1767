#pragma once
#include <functional>
#include <vector>

#include "engine/base/Create.h"
#include "engine/events/Event.h"
#include "engine/events/EventListener.h"
#include "engine/events/Touch.h"

namespace engine {

// Hears touches one at a time. onTouchBegan returns true to claim the touch; only a claimed touch
// then reaches onTouchMoved, onTouchEnded or onTouchCancelled. A swallowing listener keeps the
// touches it claims from every listener after it, all-at-once listeners included.
class EventListenerTouchOneByOne : public EventListener {
 public:
  static EventListenerTouchOneByOne* create() { return engine::create<EventListenerTouchOneByOne>(); }
  EventListenerTouchOneByOne() : EventListener(Type::TOUCH_ONE_BY_ONE) {}
  bool init() { return true; }

  void setSwallowTouches(bool swallow) { swallowTouches_ = swallow; }
  bool isSwallowTouches() const { return swallowTouches_; }

  std::function<bool(Touch*, Event*)> onTouchBegan;
  std::function<void(Touch*, Event*)> onTouchMoved;
  std::function<void(Touch*, Event*)> onTouchEnded;
  std::function<void(Touch*, Event*)> onTouchCancelled;

 private:
  bool swallowTouches_ = false;
};

// Hears, as lists, the touches that no one-by-one listener swallowed: the touches that began (or
// ended, or were cancelled) in one frame come together, and a moved list holds every touch that is down.
class EventListenerTouchAllAtOnce : public EventListener {
 public:
  using Callback = std::function<void(const std::vector<Touch*>&, Event*)>;
  static EventListenerTouchAllAtOnce* create() { return engine::create<EventListenerTouchAllAtOnce>(); }
  EventListenerTouchAllAtOnce() : EventListener(Type::TOUCH_ALL_AT_ONCE) {}
  bool init() { return true; }

  Callback onTouchesBegan;
  Callback onTouchesMoved;
  Callback onTouchesEnded;
  Callback onTouchesCancelled;
};

}  // namespace engine
