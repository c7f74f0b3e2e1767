/*
 * Queues raw touch and key input, gathers it by phase and hands it to listeners in priority order.
 * dispatchQueuedEvents feeds dispatchTouches and dispatchKey, where collect builds the ordered
 * listener list and hears checks each entry again just before its callback. Callbacks may add,
 * remove or dispatch, so each dispatch opens a Scope with its own work lists and serial limit, and
 * removed listeners wait in retired_ until the outermost Scope closes. Touches stay in down_ from
 * began to ended or cancelled, and each carries the claims of the one-by-one listeners that
 * accepted it, which alone hear its later phases one by one.
 */
#include "engine/events/EventDispatcher.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/director/TransitionFade.h"
#include "engine/events/Event.h"
#include "engine/events/EventListenerKeyboard.h"
#include "engine/events/EventListenerTouch.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

namespace engine {

namespace {
// The enum's order is the index into sceneGraphCount_, so a further listener type needs a longer
// array.
size_t typeIndex(EventListener::Type type) { return static_cast<size_t>(type); }

bool contains(const std::vector<RefPtr<Touch>>& touches, int id) {
  return std::any_of(touches.begin(), touches.end(), [id](const RefPtr<Touch>& t) { return t->getId() == id; });
}
}  // namespace

// Marks a dispatch in progress: removed listeners stay alive until the outermost one ends.
class EventDispatcher::Scope {
  EventDispatcher& d_;

 public:
  explicit Scope(EventDispatcher& d) : d_(d), serialLimit(d.nextSerial_) {
    // A work set is made the first time a nesting depth is reached and reused afterwards. The
    // vector holds pointers, so growing it in a nested dispatch does not move the set an outer
    // loop is walking.
    if (d_.scratch_.size() <= static_cast<size_t>(d_.depth_)) d_.scratch_.push_back(std::make_unique<Scratch>());
    scratch = d_.scratch_[static_cast<size_t>(d_.depth_)].get();
    ++d_.depth_;
  }
  ~Scope() {
    // The lists are emptied while depth_ still counts this dispatch: a listener removed as a
    // result goes to retired_ and is released below.
    scratch->touches.clear();
    scratch->list.clear();
    scratch->listeners.clear();
    if (--d_.depth_ == 0) d_.releaseRetired();
  }
  Scope(const Scope&) = delete;
  Scope& operator=(const Scope&) = delete;

  Scratch* scratch;
  const uint64_t serialLimit;  // listeners registered from here on wait for the next event
};

EventDispatcher::EventDispatcher() = default;

EventDispatcher::~EventDispatcher() {
  removeAllEventListeners();
  down_.clear();
}

// ---------- registration ----------

void EventDispatcher::addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node) {
  if (!listener || !node) {
    warn("addEventListenerWithSceneGraphPriority: null listener or node ignored");
    return;
  }
  registerListener(listener, node, 0);
}

void EventDispatcher::addEventListenerWithFixedPriority(EventListener* listener, int priority) {
  if (!listener || priority == 0) {
    warn("addEventListenerWithFixedPriority: null listener or priority 0 ignored");
    return;
  }
  registerListener(listener, nullptr, priority);
}

void EventDispatcher::registerListener(EventListener* listener, Node* node, int priority) {
  if (listener->registered_) {
    warn("event listener registered twice; the second registration is ignored");
    return;
  }
  // Balanced by the release of the entry that unregister puts in retired_. A listener removed and
  // added again within one dispatch is held twice for a while, and the waiting entry drops only
  // the older reference.
  listener->retain();
  listener->registered_ = true;
  listener->node_ = node;
  listener->fixedPriority_ = priority;
  // A fresh serial makes a listener that was added again count as new: claims from its earlier
  // registration no longer match, and a dispatch already running skips it.
  listener->serial_ = nextSerial_++;
  if (node) {
    byNode_[node].push_back(listener);
    ++sceneGraphCount_[typeIndex(listener->type_)];
    return;
  }
  // After every listener of the same priority: ties keep registration order.
  auto pos = std::upper_bound(fixed_.begin(), fixed_.end(), priority,
                              [](int p, const EventListener* l) { return p < l->fixedPriority_; });
  // With priorities -5, 2, 2, 7 in the list, another 2 goes in just before the 7.
  fixed_.insert(pos, listener);
}

// Leaves the containers to the caller. The reference passes to retired_, so raw pointers in the
// work lists of running dispatches stay valid.
void EventDispatcher::unregister(EventListener* listener) {
  listener->registered_ = false;
  listener->node_ = nullptr;
  retired_.push_back(listener);
}

void EventDispatcher::releaseRetired() {
  // A release may destroy a closure that removes more listeners: loop until none are left.
  while (!retired_.empty()) {
    // Swapped out first, since a release that removes listeners pushes onto retired_ and would
    // upset a loop over it.
    std::vector<EventListener*> batch;
    batch.swap(retired_);
    for (EventListener* l : batch) l->release();
  }
}

void EventDispatcher::removeEventListener(EventListener* listener) {
  if (!listener || !listener->registered_) return;
  // A registered listener is in exactly one container, and node_ tells which, so the results of
  // both finds are used unchecked.
  if (Node* node = listener->node_) {
    auto found = byNode_.find(node);
    std::vector<EventListener*>& list = found->second;
    list.erase(std::find(list.begin(), list.end(), listener));
    if (list.empty()) byNode_.erase(found);
    --sceneGraphCount_[typeIndex(listener->type_)];
  } else {
    fixed_.erase(std::find(fixed_.begin(), fixed_.end(), listener));
  }
  unregister(listener);
  if (depth_ == 0) releaseRetired();
}

void EventDispatcher::removeEventListenersForTarget(Node* target) {
  // The target serves only as a key here and is not dereferenced, so a node can be passed during
  // its own destruction.
  auto found = byNode_.find(target);
  if (found == byNode_.end()) return;
  std::vector<EventListener*> list = std::move(found->second);
  byNode_.erase(found);
  for (EventListener* l : list) {
    --sceneGraphCount_[typeIndex(l->type_)];
    unregister(l);
  }
  if (depth_ == 0) releaseRetired();
}

void EventDispatcher::removeAllEventListeners() {
  for (EventListener* l : fixed_) unregister(l);
  fixed_.clear();
  for (auto& entry : byNode_) {
    for (EventListener* l : entry.second) unregister(l);
  }
  byNode_.clear();
  std::fill(std::begin(sceneGraphCount_), std::end(sceneGraphCount_), 0);
  if (depth_ == 0) releaseRetired();
}

// ---------- order ----------

void EventDispatcher::collect(EventListener::Type type, std::vector<EventListener*>& out) {
  out.clear();
  // One iterator walks fixed_ in two parts around the scene graph. This relies on fixed_ being
  // sorted and on priority 0 being refused at registration.
  auto it = fixed_.begin();
  for (; it != fixed_.end() && (*it)->fixedPriority_ < 0; ++it) {
    if ((*it)->type_ == type) out.push_back(*it);
  }
  // The count spares walking and sorting the whole scene when no node has a listener of this type.
  if (sceneGraphCount_[typeIndex(type)] > 0) {
    Director* director = Director::getInstance();
    // During a fade the incoming scene is running too; it is the one that stays on top.
    if (TransitionFade* fade = director->getTransition()) collectTopFirst(fade->getInScene(), type, out);
    if (Scene* running = director->getRunningScene()) collectTopFirst(running, type, out);
  }
  for (; it != fixed_.end(); ++it) {
    if ((*it)->type_ == type) out.push_back(*it);
  }
}

// The reverse of Node::visit: children at z >= 0 from the last drawn, the node, then those below 0.
void EventDispatcher::collectTopFirst(Node* node, EventListener::Type type, std::vector<EventListener*>& out) {
  // The split at z 0 below needs the children in drawing order. Children at z -1, 0 and 3 are
  // collected as 3, 0, then this node's own listeners, then -1.
  node->sortAllChildren();
  const std::vector<Node*>& children = node->getChildren();
  size_t i = children.size();
  for (; i > 0 && children[i - 1]->getLocalZOrder() >= 0; --i) collectTopFirst(children[i - 1], type, out);
  auto found = byNode_.find(node);
  if (found != byNode_.end()) {
    for (EventListener* l : found->second) {
      if (l->type_ == type) out.push_back(l);
    }
  }
  for (; i > 0; --i) collectTopFirst(children[i - 1], type, out);
}

bool EventDispatcher::hears(const EventListener* listener, uint64_t serialLimit) {
  // registered_ is tested first because removal clears node_, and a null node would pass below as
  // a fixed-priority listener. If a dispatch starts with nextSerial_ at 8, a listener added during
  // it gets serial 8 and is skipped; the next dispatch has limit 9 and reaches it.
  if (!listener->registered_ || !listener->enabled_ || listener->serial_ >= serialLimit) return false;
  const Node* node = listener->node_;
  if (!node) return true;
  if (!node->isRunning()) return false;
  for (; node; node = node->getParent()) {
    if (node->isPaused()) return false;
  }
  return true;
}

// ---------- touches ----------

Touch* EventDispatcher::findDown(int id) const {
  for (const RefPtr<Touch>& t : down_) {
    if (t->getId() == id) return t.get();
  }
  return nullptr;
}

void EventDispatcher::dispatchTouches(TouchPhase phase, const std::vector<TouchInput>& touches) {
  if (touches.empty()) return;
  // A touch that begins during a transition never enters down_, so continueTouches ignores its
  // later moves and its end, even once the transition is over.
  if (Director::getInstance()->isInTransition()) {
    if (phase == TouchPhase::ENDED || phase == TouchPhase::CANCELLED) forgetTouches(touches);
    return;
  }
  if (phase == TouchPhase::BEGAN) {
    beginTouches(touches);
  } else {
    continueTouches(phase, touches);
  }
}

void EventDispatcher::forgetTouches(const std::vector<TouchInput>& inputs) {
  for (const TouchInput& in : inputs) {
    down_.erase(std::remove_if(down_.begin(), down_.end(), [&](const RefPtr<Touch>& t) { return t->getId() == in.id; }),
                down_.end());
  }
}

void EventDispatcher::beginTouches(const std::vector<TouchInput>& inputs) {
  // An id that is still down lost its end somewhere: its listeners hear it cancelled first.
  for (const TouchInput& in : inputs) {
    // Runs before the Scope below opens, so listeners added by the cancel callbacks are under its
    // serial limit and can hear the new touch.
    if (Touch* stale = findDown(in.id)) continueTouches(TouchPhase::CANCELLED, {{in.id, stale->getLocation()}});
  }
  Scope scope(*this);
  Scratch& s = *scope.scratch;
  for (const TouchInput& in : inputs) {
    // When an id occurs twice in one list, the first entry counts.
    if (contains(s.touches, in.id)) continue;
    auto* touch = new Touch(in.id, in.location);
    s.touches.emplace_back(touch);
    touch->release();  // the list holds it now
    // Entered before any callback runs, so a dispatch nested in a callback already finds the touch
    // down.
    down_.push_back(s.touches.back());
  }

  collect(EventListener::Type::TOUCH_ONE_BY_ONE, s.listeners);
  Event event(Event::Type::TOUCH);
  for (const RefPtr<Touch>& touch : s.touches) {
    for (EventListener* l : s.listeners) {
      if (!hears(l, scope.serialLimit)) continue;
      auto* one = static_cast<EventListenerTouchOneByOne*>(l);
      if (!one->onTouchBegan) continue;
      RefPtr<Node> keep(l->node_);  // the callback may remove its own node
      if (!one->onTouchBegan(touch.get(), &event)) continue;
      // A listener that removed itself in the callback gets no claim. The serial ties the claim to
      // this registration, not just to the object.
      if (l->registered_) touch->claims_.push_back({l, l->serial_});
      // Only a listener that accepted the touch can swallow it. Listeners further down do not hear
      // it begin, those that claimed it earlier keep their claims, and the flag keeps it out of
      // the all-at-once lists in later phases too.
      if (one->isSwallowTouches()) {
        touch->swallowed_ = true;
        break;
      }
    }
  }
  deliverAllAtOnce(TouchPhase::BEGAN, s, scope.serialLimit);
}

void EventDispatcher::continueTouches(TouchPhase phase, const std::vector<TouchInput>& inputs) {
  Scope scope(*this);
  Scratch& s = *scope.scratch;
  for (const TouchInput& in : inputs) {
    Touch* touch = findDown(in.id);
    if (!touch || contains(s.touches, in.id)) continue;
    // All positions are updated before the first callback, so a callback for one touch sees the
    // others at their new places.
    touch->moveTo(in.location);
    s.touches.emplace_back(touch);
  }
  if (s.touches.empty()) return;
  // Forgotten before the callbacks, so that one of them may begin the same id again without it
  // being taken for stale. s.touches keeps the touches alive until this dispatch ends.
  if (phase != TouchPhase::MOVED) forgetTouches(inputs);

  Event event(Event::Type::TOUCH);
  for (const RefPtr<Touch>& touch : s.touches) {
    // Claims are only ever added when a touch begins, so this list is stable here.
    for (const Touch::Claim& claim : touch->claims_) {
      EventListener* l = claim.listener.get();
      if (l->serial_ != claim.serial || !hears(l, scope.serialLimit)) continue;
      auto* one = static_cast<EventListenerTouchOneByOne*>(l);
      auto& callback = phase == TouchPhase::MOVED   ? one->onTouchMoved
                       : phase == TouchPhase::ENDED ? one->onTouchEnded
                                                    : one->onTouchCancelled;
      if (!callback) continue;
      RefPtr<Node> keep(l->node_);
      callback(touch.get(), &event);
    }
  }
  // A moved list carries every touch that is down, the still ones too (two fingers for a pinch).
  if (phase == TouchPhase::MOVED) s.touches = down_;
  // Ended and cancelled lists hold just the touches of this call. With unswallowed touches 1 and 2
  // down, moving 1 delivers both, while lifting 1 delivers only 1.
  deliverAllAtOnce(phase, s, scope.serialLimit);
}

void EventDispatcher::deliverAllAtOnce(TouchPhase phase, Scratch& s, uint64_t serialLimit) {
  s.list.clear();
  for (const RefPtr<Touch>& t : s.touches) {
    if (!t->swallowed_) s.list.push_back(t.get());
  }
  if (s.list.empty()) return;
  // Collected after the one-by-one callbacks, so the order reflects the scene as they left it.
  // Listeners they added may be in the list, but serialLimit keeps them from hearing this event.
  collect(EventListener::Type::TOUCH_ALL_AT_ONCE, s.listeners);
  Event event(Event::Type::TOUCH);
  for (EventListener* l : s.listeners) {
    if (!hears(l, serialLimit)) continue;
    auto* all = static_cast<EventListenerTouchAllAtOnce*>(l);
    auto& callback = phase == TouchPhase::BEGAN   ? all->onTouchesBegan
                     : phase == TouchPhase::MOVED ? all->onTouchesMoved
                     : phase == TouchPhase::ENDED ? all->onTouchesEnded
                                                  : all->onTouchesCancelled;
    if (!callback) continue;
    RefPtr<Node> keep(l->node_);
    callback(s.list, &event);
  }
}

// ---------- keys ----------

void EventDispatcher::dispatchKey(int keyCode, bool pressed) {
  Scope scope(*this);
  Scratch& s = *scope.scratch;
  collect(EventListener::Type::KEYBOARD, s.listeners);
  Event event(Event::Type::KEYBOARD);
  for (EventListener* l : s.listeners) {
    if (!hears(l, scope.serialLimit)) continue;
    auto* keyboard = static_cast<EventListenerKeyboard*>(l);
    auto& callback = pressed ? keyboard->onKeyPressed : keyboard->onKeyReleased;
    if (!callback) continue;
    RefPtr<Node> keep(l->node_);
    callback(keyCode, &event);
  }
}

// ---------- the queue ----------

void EventDispatcher::queueTouch(TouchPhase phase, int id, const Vec2& location) {
  queue_.push_back({false, phase, id, location, false});
}

// The phase is only a filler: dispatchQueuedEvents does not read it for keys.
void EventDispatcher::queueKey(int keyCode, bool pressed) { queue_.push_back({true, TouchPhase::BEGAN, keyCode, {}, pressed}); }

void EventDispatcher::dispatchQueuedEvents() {
  // A call from inside a callback returns here, which protects draining_ and gathered_ while they
  // are being walked.
  if (queue_.empty() || drainingQueue_) return;
  drainingQueue_ = true;
  draining_.swap(queue_);  // what callbacks queue waits for the next frame
  for (const QueuedEvent& e : draining_) {
    if (e.isKey) {
      dispatchGathered();
      dispatchKey(e.code, e.pressed);
      continue;
    }
    const int phase = static_cast<int>(e.phase);
    const int last = lastGatheredPhase(e.code);
    // Flushes when this event would go out before, or merge with, an earlier one of the same
    // touch. Began, moved, ended of one id gather together; a second began (0 after 2) first sends
    // those out. Order holds per touch only: if touch 1 ends and then touch 2 begins, the began of
    // 2 is delivered first.
    if (last > phase || (last == phase && e.phase != TouchPhase::MOVED)) dispatchGathered();
    std::vector<TouchInput>& list = gathered_[phase];
    auto same = std::find_if(list.begin(), list.end(), [&](const TouchInput& t) { return t.id == e.code; });
    if (same != list.end()) {
      // Only moves get here, as a repeat of another phase was flushed above. Three moves in a row
      // become one at the last location.
      same->location = e.location;
    } else {
      list.push_back({e.code, e.location});
    }
  }
  dispatchGathered();
  draining_.clear();
  drainingQueue_ = false;
}

// Searches from the latest phase back. -1 is below each phase, so an id not yet gathered does not
// cause a flush.
int EventDispatcher::lastGatheredPhase(int id) const {
  for (int phase = 3; phase >= 0; --phase) {
    const std::vector<TouchInput>& list = gathered_[phase];
    if (std::any_of(list.begin(), list.end(), [id](const TouchInput& t) { return t.id == id; })) return phase;
  }
  return -1;
}

void EventDispatcher::dispatchGathered() {
  for (int phase = 0; phase < 4; ++phase) {
    if (gathered_[phase].empty()) continue;
    // The list is passed by reference and cleared only afterwards; input queued by callbacks goes
    // to queue_ and leaves it unchanged.
    dispatchTouches(static_cast<TouchPhase>(phase), gathered_[phase]);
    gathered_[phase].clear();
  }
}

// Listeners waiting in retired_ are not counted, so a removal shows at once, even during a
// dispatch.
size_t EventDispatcher::getListenerCount() const {
  size_t n = fixed_.size();
  for (const auto& entry : byNode_) n += entry.second.size();
  return n;
}

}  // namespace engine
