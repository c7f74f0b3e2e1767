/*
 * Implements the scene graph's node: a tree of reference-counted children, their transforms, their
 * cascaded colour and opacity, and their ties to the director's scheduler, action manager and
 * event dispatcher. onEnter() and onExit() carry running_ down the tree, and running_ with paused_
 * decides whether a node's timers and actions advance. The placement setters and the changes of
 * parent call moved(), whose stamps let isSeen() reuse its last answer. visit() sorts the children
 * and draws the tree, handing the world transform down.
 */
#include "engine/scene/Node.h"

#include <algorithm>
#include <cmath>

#include "engine/actions/Action.h"
#include "engine/actions/ActionManager.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/events/EventDispatcher.h"
#include "engine/scene/Scene.h"
#include "engine/scheduler/Scheduler.h"

namespace engine {

namespace {
// Shared by all parents and only ever raised, so among children of equal z the one added last
// sorts last.
uint64_t nextArrival = 0;
constexpr float kPi = 3.14159265358979323846f;
}  // namespace

Node::Node() { ++liveCount_; }

Node::~Node() {
  --liveCount_;
  // Children are released (not cleaned up: cleanup is the remover's choice).
  for (Node* child : children_) {
    // A child that someone else retains lives on, so it must not keep a pointer to this dying
    // parent.
    child->parent_ = nullptr;
    child->moved();
    child->release();
  }
  // A node may die when there is no director; then there is nothing to unregister from.
  if (Director* d = Director::peekInstance()) {
    d->getActionManager()->removeAllActionsFromTarget(this);
    d->getScheduler()->unscheduleAllForTarget(this);
    d->getEventDispatcher()->removeEventListenersForTarget(this);
  }
}

// ---------- tree ----------

void Node::addChild(Node* child) { addChild(child, child ? child->localZOrder_ : 0); }

void Node::addChild(Node* child, int localZOrder) {
  if (!child) {
    warn("addChild: null child ignored");
    return;
  }
  insertChild(child, localZOrder);
}

void Node::addChild(Node* child, int localZOrder, int tag) {
  if (!child) {
    warn("addChild: null child ignored");
    return;
  }
  // Set before the insertion, so the child's onEnter() can already read it.
  child->tag_ = tag;
  insertChild(child, localZOrder);
}

void Node::addChild(Node* child, int localZOrder, const std::string& name) {
  if (!child) {
    warn("addChild: null child ignored");
    return;
  }
  child->name_ = name;
  insertChild(child, localZOrder);
}

void Node::insertChild(Node* child, int z) {
  // A node sits in one child list at most: it has to be removed from its old parent before it is
  // added here.
  if (child->parent_) {
    warn("addChild: child already has a parent");
    return;
  }
  // The list owns this reference. detachChild(), removeAllChildrenWithCleanup() and the destructor
  // give it back.
  child->retain();
  children_.push_back(child);
  child->parent_ = this;
  child->moved();
  child->localZOrder_ = z;
  child->arrivalOrder_ = ++nextArrival;
  childrenOrderDirty_ = true;
  // 255 and white are the neutral factors: the child then shows its own opacity and colour
  // unchanged.
  child->updateDisplayedOpacity(cascadeOpacity_ ? displayedOpacity_ : 255);
  child->updateDisplayedColor(cascadeColor_ ? displayedColor_ : Color3B::WHITE);
  // Comes last, so that onEnter() finds the child fully linked. Under a node that is not running,
  // the child enters when this node does.
  if (running_) child->onEnter();
}

void Node::removeFromParentAndCleanup(bool cleanup) {
  if (parent_) parent_->removeChild(this, cleanup);
}

void Node::detachChild(Node* child, size_t index, bool cleanup) {
  // Keep the child alive through onExit and cleanup even if they drop other references.
  child->retain();
  // onExit() and cleanup() run while parent_ is still set, so handlers can still reach the parent.
  if (child->running_) child->onExit();
  if (cleanup) child->cleanup();
  // onExit may have changed the list: find the child again.
  if (index >= children_.size() || children_[index] != child) {
    auto it = std::find(children_.begin(), children_.end(), child);
    // A handler has already removed the child and released the list's reference, so only the one
    // taken above is left to drop.
    if (it == children_.end()) {
      child->release();
      return;
    }
    index = static_cast<size_t>(it - children_.begin());
  }
  children_.erase(children_.begin() + static_cast<long>(index));
  child->parent_ = nullptr;
  child->moved();
  child->release();  // the list's reference
  child->release();  // ours
}

void Node::removeChild(Node* child, bool cleanup) {
  if (!child) return;
  auto it = std::find(children_.begin(), children_.end(), child);
  if (it == children_.end()) return;
  detachChild(child, static_cast<size_t>(it - children_.begin()), cleanup);
}

void Node::removeChildByTag(int tag, bool cleanup) {
  if (Node* child = getChildByTag(tag)) removeChild(child, cleanup);
}

void Node::removeChildByName(const std::string& name, bool cleanup) {
  if (Node* child = getChildByName(name)) removeChild(child, cleanup);
}

void Node::removeAllChildrenWithCleanup(bool cleanup) {
  std::vector<Node*> old;
  // Emptying the list first keeps handlers from changing the vector being walked. A child they add
  // goes into the new children_ and stays.
  old.swap(children_);
  for (Node* child : old) {
    if (child->running_) child->onExit();
    if (cleanup) child->cleanup();
    child->parent_ = nullptr;
    child->moved();
  }
  // Released only after every child is unlinked; until then old holds the references the list had.
  for (Node* child : old) child->release();
}

Node* Node::getChildByTag(int tag) const {
  // Looks at direct children only and returns the first match in list order, which sorting can
  // change.
  for (Node* child : children_) if (child->tag_ == tag) return child;
  return nullptr;
}

Node* Node::getChildByName(const std::string& name) const {
  for (Node* child : children_) if (child->name_ == name) return child;
  return nullptr;
}

Scene* Node::getScene() const {
  const Node* n = this;
  while (n->parent_) n = n->parent_;
  // Null when the topmost node is not a Scene, as in a tree that has not been attached to one.
  return dynamic_cast<Scene*>(const_cast<Node*>(n));
}

void Node::setLocalZOrder(int z) {
  if (z == localZOrder_) return;
  localZOrder_ = z;
  // Only marks the list; the parent sorts it at its next sortAllChildren().
  if (parent_) parent_->childrenOrderDirty_ = true;
}

void Node::sortAllChildren() {
  if (!childrenOrderDirty_) return;
  // Insertion sort: stable, allocation-free, and fast on nearly sorted lists (z changed a little).
  for (size_t i = 1; i < children_.size(); ++i) {
    Node* v = children_[i];
    size_t j = i;
    // Larger elements move one place right until v's place is found. For z values 0, 2, 1 the last
    // step shifts 2, stops at 0 and gives 0, 1, 2.
    while (j > 0) {
      Node* p = children_[j - 1];
      if (p->localZOrder_ < v->localZOrder_ ||
          (p->localZOrder_ == v->localZOrder_ && p->arrivalOrder_ < v->arrivalOrder_))
        break;
      children_[j] = p;
      --j;
    }
    children_[j] = v;
  }
  childrenOrderDirty_ = false;
}

// ---------- transform ----------

void Node::setPosition(const Vec2& p) {
  position_ = p;
  moved();
}
void Node::setAnchorPoint(const Vec2& anchor) {
  anchorPoint_ = anchor;
  moved();
}
void Node::setIgnoreAnchorPointForPosition(bool ignore) {
  ignoreAnchorPointForPosition_ = ignore;
  moved();
}
void Node::setContentSize(const Size& size) {
  contentSize_ = size;
  moved();
}
void Node::setScale(float scale) {
  scaleX_ = scaleY_ = scale;
  moved();
}
void Node::setScale(float scaleX, float scaleY) { setScaleX(scaleX); setScaleY(scaleY); }
void Node::setScaleX(float scaleX) {
  scaleX_ = scaleX;
  moved();
}
void Node::setScaleY(float scaleY) {
  scaleY_ = scaleY;
  moved();
}
void Node::setRotation(float degrees) {
  rotation_ = degrees;
  moved();
}

Vec2 Node::getAnchorPointInPoints() const {
  // The anchor is a fraction of the size: (0.5, 0.5) on a 200 by 100 node is the point (100, 50).
  return {anchorPoint_.x * contentSize_.width, anchorPoint_.y * contentSize_.height};
}

AffineTransform Node::getNodeToParentTransform() const {
  const Vec2 anchor = getAnchorPointInPoints();
  float x = position_.x;
  float y = position_.y;
  // Here the position means the unscaled, unrotated node's bottom-left corner. Moving it by the
  // anchor keeps the anchor as the pivot.
  if (ignoreAnchorPointForPosition_) {
    x += anchor.x;
    y += anchor.y;
  }
  return placement(Vec2(x, y), anchor, scaleX_, scaleY_, rotation_);
}

// Scales, then rotates about the anchor, and puts the anchor at position.
AffineTransform Node::placement(Vec2 position, Vec2 anchor, float scaleX, float scaleY, float rotation) {
  float cosR = 1.f, sinR = 0.f;
  // Unrotated nodes skip the trigonometry and keep an exact cosine of 1 and sine of 0.
  if (rotation != 0.f) {
    const float rad = -rotation * kPi / 180.f;  // clockwise
    cosR = std::cos(rad);
    sinR = std::sin(rad);
  }
  AffineTransform t;
  t.a = cosR * scaleX;
  t.b = sinR * scaleX;
  t.c = -sinR * scaleY;
  t.d = cosR * scaleY;
  // Chosen so that the anchor lands on position. With scale 2, no rotation, anchor x 10 and
  // position x 100, tx is 100 - 20 = 80, and the anchor maps to 80 + 2 * 10 = 100.
  t.tx = position.x - (t.a * anchor.x + t.c * anchor.y);
  t.ty = position.y - (t.b * anchor.x + t.d * anchor.y);
  return t;
}

AffineTransform Node::getNodeToWorldTransform() const {
  AffineTransform t = getNodeToParentTransform();
  // Each parent multiplies from the left, so the node's own transform applies first and the root's
  // last. Nothing is cached: the cost grows with the depth.
  for (const Node* p = parent_; p; p = p->parent_) t = p->getNodeToParentTransform() * t;
  return t;
}

AffineTransform Node::getWorldToNodeTransform() const { return getNodeToWorldTransform().inverse(); }

Vec2 Node::convertToNodeSpace(const Vec2& worldPoint) const { return getWorldToNodeTransform().apply(worldPoint); }
Vec2 Node::convertToWorldSpace(const Vec2& nodePoint) const { return getNodeToWorldTransform().apply(nodePoint); }
Vec2 Node::convertToNodeSpaceAR(const Vec2& worldPoint) const {
  // Measured from the anchor: a world point lying on the anchor gives (0, 0).
  return convertToNodeSpace(worldPoint) - getAnchorPointInPoints();
}
Vec2 Node::convertToWorldSpaceAR(const Vec2& nodePoint) const {
  return convertToWorldSpace(nodePoint + getAnchorPointInPoints());
}

Rect Node::getBoundingBox() const {
  return getNodeToParentTransform().applyToRect(Rect(0, 0, contentSize_.width, contentSize_.height));
}

// ---------- look ----------

void Node::setOpacity(uint8_t opacity) {
  opacity_ = opacity;
  // The parent's displayed opacity already includes its ancestors' as far as they cascade, so one
  // level up is enough.
  updateDisplayedOpacity(parent_ && parent_->cascadeOpacity_ ? parent_->displayedOpacity_ : 255);
}

void Node::updateDisplayedOpacity(uint8_t parentOpacity) {
  // The product is an int, so it cannot overflow, and the division rounds down: 128 under 128
  // gives 16384 / 255 = 64.
  displayedOpacity_ = static_cast<uint8_t>(opacity_ * parentOpacity / 255);
  // Without cascading the walk stops here, since the children's values do not depend on this
  // node's.
  if (cascadeOpacity_) {
    for (Node* child : children_) child->updateDisplayedOpacity(displayedOpacity_);
  }
}

void Node::setColor(const Color3B& color) {
  color_ = color;
  updateDisplayedColor(parent_ && parent_->cascadeColor_ ? parent_->displayedColor_ : Color3B::WHITE);
}

void Node::updateDisplayedColor(const Color3B& parentColor) {
  // Each channel is scaled like opacity: 200 under 100 gives 20000 / 255 = 78.
  displayedColor_ = Color3B(static_cast<uint8_t>(color_.r * parentColor.r / 255),
                            static_cast<uint8_t>(color_.g * parentColor.g / 255),
                            static_cast<uint8_t>(color_.b * parentColor.b / 255));
  if (cascadeColor_) {
    for (Node* child : children_) child->updateDisplayedColor(displayedColor_);
  }
}

void Node::setCascadeOpacityEnabled(bool enabled) {
  if (cascadeOpacity_ == enabled) return;
  cascadeOpacity_ = enabled;
  // Switching off passes the neutral 255, which returns the children to their own opacity.
  const uint8_t pass = enabled ? displayedOpacity_ : 255;
  for (Node* child : children_) child->updateDisplayedOpacity(pass);
}

void Node::setCascadeColorEnabled(bool enabled) {
  if (cascadeColor_ == enabled) return;
  cascadeColor_ = enabled;
  const Color3B pass = enabled ? displayedColor_ : Color3B::WHITE;
  for (Node* child : children_) child->updateDisplayedColor(pass);
}

// ---------- life ----------

void Node::applyPauseState() {
  Director* d = Director::getInstance();
  // Both conditions must hold. resume() on a node outside a running scene therefore leaves its
  // timers and actions paused until onEnter(), and a paused node stays paused when it enters.
  if (running_ && !paused_) {
    d->getScheduler()->resumeTarget(this);
    d->getActionManager()->resumeTarget(this);
  } else {
    d->getScheduler()->pauseTarget(this);
    d->getActionManager()->pauseTarget(this);
  }
}

void Node::onEnter() {
  // Set before the children are walked, so that a child added by a handler meanwhile is entered by
  // insertChild().
  running_ = true;
  applyPauseState();
  // A child's onEnter may change the list; walk a retained copy.
  std::vector<Node*> copy = children_;
  for (Node* c : copy) c->retain();
  for (Node* c : copy) {
    // A sibling's onEnter() may have removed this child, or removed and added it again, which has
    // already entered it. The test prevents entering it outside this node or twice.
    if (c->parent_ == this && !c->running_) c->onEnter();
  }
  for (Node* c : copy) c->release();
}

void Node::onExit() {
  running_ = false;
  applyPauseState();
  // Retained for the same reason as in onEnter(): an onExit() may remove siblings, which must stay
  // valid until the loop has passed them.
  std::vector<Node*> copy = children_;
  for (Node* c : copy) c->retain();
  for (Node* c : copy) {
    if (c->parent_ == this && c->running_) c->onExit();
  }
  for (Node* c : copy) c->release();
}

void Node::cleanup() {
  // Drops actions, timers and listeners for good, here and in the whole subtree, whereas onExit()
  // only pauses the first two. A node removed without cleanup can therefore go on with them when
  // it is added again.
  stopAllActions();
  unscheduleAllCallbacks();
  Director::getInstance()->getEventDispatcher()->removeEventListenersForTarget(this);
  std::vector<Node*> copy = children_;
  for (Node* c : copy) c->retain();
  for (Node* c : copy) c->cleanup();
  for (Node* c : copy) c->release();
}

void Node::pause() {
  // Affects this node alone: the children keep their own paused_ and go on running.
  paused_ = true;
  applyPauseState();
}

void Node::resume() {
  paused_ = false;
  applyPauseState();
}

// ---------- actions ----------

Action* Node::runAction(Action* action) {
  if (!action) return nullptr;
  // On a node that is not running or is paused, the action is added paused; applyPauseState() lets
  // it go later.
  Director::getInstance()->getActionManager()->addAction(action, this, !running_ || paused_);
  return action;
}

void Node::stopAllActions() { Director::getInstance()->getActionManager()->removeAllActionsFromTarget(this); }
void Node::stopAction(Action* action) { Director::getInstance()->getActionManager()->removeAction(action); }
void Node::stopActionByTag(int tag) { Director::getInstance()->getActionManager()->removeActionByTag(tag, this); }
// Asked every frame for every look that waits while unseen, most of which lie still: a walk up that
// only compares stamps is then all it costs.
bool Node::isSeen() const {
  // The node's own flags are read afresh each time, before any cached answer is used.
  if (!running_ || !visible_) return false;
  const Size screen = Director::getInstance()->getWinSize();
  // A seenAt_ of 0 means that no answer has been worked out yet. A change of window size also
  // discards the old one.
  if (seenAt_ != 0 && screen == seenScreen_) {
    const Node* n = this;
    while (n && n->movedAt_ <= seenAt_) n = n->parent_;
    // The walk passed the root, so neither this node nor an ancestor has a stamp newer than the
    // answer. With seenAt_ 40, a parent stamped 41 stops the walk and the answer is worked out
    // again.
    if (!n) return seen_;
  }
  seenAt_ = placementClock_;
  seenScreen_ = screen;
  seen_ = worksOutSeen(screen);
  return seen_;
}

// One walk up carries the box into world space, shifting and scaling it where a node is neither
// turned nor mirrored (most are), else through the node's whole transform.
bool Node::worksOutSeen(const Size& screen) const {
  // Starts as the node's content box in its own space; each turn of the loop carries it into the
  // space one level up.
  Rect box(Vec2(), contentSize_);
  for (const Node* n = this; n; n = n->parent_) {
    // A hidden ancestor hides everything below it, wherever the box lies.
    if (!n->visible_) return false;
    // A negative scale would give the shortcut a box of negative size, so mirrored nodes take the
    // general path.
    if (n->rotation_ == 0.f && n->scaleX_ >= 0.f && n->scaleY_ >= 0.f) {
      const Vec2 anchor = n->getAnchorPointInPoints();
      const Vec2 at = n->ignoreAnchorPointForPosition_ ? n->position_ + anchor : n->position_;
      // The same mapping as placement() without rotation. With at.x 200, scale 2, anchor x 50 and
      // a box from 0 to 100, the left edge is 200 + 2 * (0 - 50) = 100 and the width 200.
      box = Rect(at.x + n->scaleX_ * (box.origin.x - anchor.x), at.y + n->scaleY_ * (box.origin.y - anchor.y),
                 n->scaleX_ * box.size.width, n->scaleY_ * box.size.height);
    } else {
      box = n->getNodeToParentTransform().applyToRect(box);
    }
  }
  return box.intersectsRect(Rect(0, 0, screen.width, screen.height));
}

Action* Node::getActionByTag(int tag) const { return Director::getInstance()->getActionManager()->getActionByTag(tag, this); }
int Node::getNumberOfRunningActions() const {
  return Director::getInstance()->getActionManager()->getNumberOfRunningActionsInTarget(this);
}

// ---------- scheduling ----------

void Node::scheduleUpdateWithPriority(int priority) {
  // The lambda holds a bare this, so the update must be unscheduled before the node dies; the
  // destructor does so while a director exists.
  Director::getInstance()->getScheduler()->scheduleUpdate(this, priority, !running_ || paused_,
                                                          [this](float dt) { update(dt); });
}

void Node::unscheduleUpdate() { Director::getInstance()->getScheduler()->unscheduleUpdate(this); }

void Node::update(float) {}

void Node::schedule(TimerCallback callback, float interval, unsigned repeat, float delay, const std::string& key) {
  Director::getInstance()->getScheduler()->schedule(std::move(callback), this, key, interval, repeat, delay,
                                                    !running_ || paused_);
}

void Node::schedule(TimerCallback callback, float interval, const std::string& key) {
  schedule(std::move(callback), interval, REPEAT_FOREVER, 0.f, key);
}

void Node::scheduleOnce(TimerCallback callback, float delay, const std::string& key) {
  schedule(std::move(callback), 0.f, 0, delay, key);
}

void Node::unschedule(const std::string& key) { Director::getInstance()->getScheduler()->unschedule(key, this); }
bool Node::isScheduled(const std::string& key) const { return Director::getInstance()->getScheduler()->isScheduled(key, this); }
void Node::unscheduleAllCallbacks() { Director::getInstance()->getScheduler()->unscheduleAllForTarget(this); }

// ---------- drawing ----------

void Node::visit(Renderer& renderer, const AffineTransform& parentToWorld) {
  // Skips the whole subtree; its pending sort waits until the node is visited while visible.
  if (!visible_) return;
  sortAllChildren();
  // Handed down, so each visited node multiplies one matrix instead of walking up to the root.
  const AffineTransform toWorld = parentToWorld * getNodeToParentTransform();
  size_t i = 0;
  // Relies on the sort above: children with negative z are drawn first, behind this node, and i
  // carries on from there. With z values -1, 0 and 3 the order is -1, this node, 0, 3.
  for (; i < children_.size() && children_[i]->localZOrder_ < 0; ++i) children_[i]->visit(renderer, toWorld);
  draw(renderer, toWorld);
  for (; i < children_.size(); ++i) children_[i]->visit(renderer, toWorld);
}

void Node::draw(Renderer&, const AffineTransform&) {}

void Node::quadCorners(const AffineTransform& t, const Rect& r, Vec2 out[4]) const {
  // Bottom-left, bottom-right, top-left, top-right: the order the renderer's quads expect, row by
  // row and not around the edge.
  out[0] = t.apply({r.getMinX(), r.getMinY()});
  out[1] = t.apply({r.getMaxX(), r.getMinY()});
  out[2] = t.apply({r.getMinX(), r.getMaxY()});
  out[3] = t.apply({r.getMaxX(), r.getMaxY()});
}

}  // namespace engine
