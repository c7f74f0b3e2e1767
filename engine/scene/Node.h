#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/base/Color.h"
#include "engine/base/Create.h"
#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"

namespace engine {

class Action;
class Renderer;
class Scene;

// A scene-graph node: parent and ordered children, transform, look, life, actions and timers.
class Node : public Ref {
 public:
  static constexpr int INVALID_TAG = -1;

  static Node* create() { return engine::create<Node>(); }
  Node();
  // Nodes alive in the process, in a scene or not: a count that keeps rising from one screen to
  // the next is a leak.
  static size_t liveCount() { return liveCount_; }
  ~Node() override;
  virtual bool init() { return true; }

  // --- tree ---
  virtual void addChild(Node* child);
  virtual void addChild(Node* child, int localZOrder);
  virtual void addChild(Node* child, int localZOrder, int tag);
  virtual void addChild(Node* child, int localZOrder, const std::string& name);
  void removeFromParent() { removeFromParentAndCleanup(true); }
  void removeFromParentAndCleanup(bool cleanup);
  virtual void removeChild(Node* child, bool cleanup = true);
  void removeChildByTag(int tag, bool cleanup = true);
  void removeChildByName(const std::string& name, bool cleanup = true);
  virtual void removeAllChildren() { removeAllChildrenWithCleanup(true); }
  virtual void removeAllChildrenWithCleanup(bool cleanup);
  Node* getChildByTag(int tag) const;
  Node* getChildByName(const std::string& name) const;
  const std::vector<Node*>& getChildren() const { return children_; }
  size_t getChildrenCount() const { return children_.size(); }
  Node* getParent() const { return parent_; }
  // The scene this node is in, or null.
  Scene* getScene() const;

  virtual void setLocalZOrder(int z);
  int getLocalZOrder() const { return localZOrder_; }
  // Sorts children by z (ties keep arrival order); done lazily before drawing and dispatch.
  void sortAllChildren();
  uint64_t getArrivalOrder() const { return arrivalOrder_; }

  // --- transform ---
  virtual void setPosition(const Vec2& p);
  void setPosition(float x, float y) { setPosition(Vec2(x, y)); }
  const Vec2& getPosition() const { return position_; }
  void setPositionX(float x) { setPosition(Vec2(x, position_.y)); }
  void setPositionY(float y) { setPosition(Vec2(position_.x, y)); }
  float getPositionX() const { return position_.x; }
  float getPositionY() const { return position_.y; }
  virtual void setAnchorPoint(const Vec2& anchor);
  const Vec2& getAnchorPoint() const { return anchorPoint_; }
  Vec2 getAnchorPointInPoints() const;
  virtual void setIgnoreAnchorPointForPosition(bool ignore);
  bool isIgnoreAnchorPointForPosition() const { return ignoreAnchorPointForPosition_; }
  virtual void setContentSize(const Size& size);
  const Size& getContentSize() const { return contentSize_; }
  virtual void setScale(float scale);
  void setScale(float scaleX, float scaleY);
  virtual void setScaleX(float scaleX);
  virtual void setScaleY(float scaleY);
  float getScale() const { return scaleX_; }
  float getScaleX() const { return scaleX_; }
  float getScaleY() const { return scaleY_; }
  // Degrees, clockwise.
  virtual void setRotation(float degrees);
  float getRotation() const { return rotation_; }

  AffineTransform getNodeToParentTransform() const;
  // T(position) * R(clockwise degrees) * S * T(-anchor in points): how a node is placed in its
  // parent, also for things drawn in bulk without a node of their own.
  static AffineTransform placement(Vec2 position, Vec2 anchor, float scaleX, float scaleY, float rotation);
  AffineTransform getNodeToWorldTransform() const;
  AffineTransform getWorldToNodeTransform() const;
  Vec2 convertToNodeSpace(const Vec2& worldPoint) const;
  Vec2 convertToWorldSpace(const Vec2& nodePoint) const;
  // Relative to the anchor point rather than the lower-left corner.
  Vec2 convertToNodeSpaceAR(const Vec2& worldPoint) const;
  Vec2 convertToWorldSpaceAR(const Vec2& nodePoint) const;
  // The node's rectangle (0, 0, content size) in its parent's space.
  Rect getBoundingBox() const;

  // --- look ---
  virtual void setVisible(bool visible) {
    visible_ = visible;
    moved();
  }
  bool isVisible() const { return visible_; }
  virtual void setOpacity(uint8_t opacity);
  uint8_t getOpacity() const { return opacity_; }
  uint8_t getDisplayedOpacity() const { return displayedOpacity_; }
  virtual void setColor(const Color3B& color);
  const Color3B& getColor() const { return color_; }
  const Color3B& getDisplayedColor() const { return displayedColor_; }
  virtual void setCascadeOpacityEnabled(bool enabled);
  bool isCascadeOpacityEnabled() const { return cascadeOpacity_; }
  virtual void setCascadeColorEnabled(bool enabled);
  bool isCascadeColorEnabled() const { return cascadeColor_; }
  virtual void updateDisplayedOpacity(uint8_t parentOpacity);
  virtual void updateDisplayedColor(const Color3B& parentColor);

  // --- life ---
  virtual void onEnter();
  virtual void onExit();
  bool isRunning() const { return running_; }
  // Stops actions, timers and event listeners of this node and its children.
  virtual void cleanup();
  // Pauses this node's actions, timers and listeners (also done while it is not running).
  void pause();
  void resume();
  bool isPaused() const { return paused_; }

  // --- actions ---
  Action* runAction(Action* action);
  void stopAllActions();
  void stopAction(Action* action);
  void stopActionByTag(int tag);
  Action* getActionByTag(int tag) const;
  int getNumberOfRunningActions() const;
  // For actions that are only looks (a pulse, a shine, a glow): they wait while the node cannot be
  // seen and, seen again, take the time they missed in one step, so that they go on in their phase.
  void setAnimatedOnlyWhenSeen(bool on) { animatedOnlyWhenSeen_ = on; }
  bool isAnimatedOnlyWhenSeen() const { return animatedOnlyWhenSeen_; }
  // Running, visible with every ancestor, and its box (0, 0, content size) meets the screen.
  // The answer is kept until this node or an ancestor moves, turns, scales, changes size or
  // visibility or parent, or the screen changes size.
  bool isSeen() const;

  // --- scheduling ---
  using TimerCallback = std::function<void(float)>;
  void scheduleUpdate() { scheduleUpdateWithPriority(0); }
  void scheduleUpdateWithPriority(int priority);
  void unscheduleUpdate();
  virtual void update(float dt);
  // Keyed timers: scheduling a pending key again replaces it and restarts its countdown.
  // interval 0 means once per frame with the frame's dt; repeat is the number of calls after the first
  // (REPEAT_FOREVER for no end).
  static constexpr unsigned REPEAT_FOREVER = 0xfffffffeu;
  void schedule(TimerCallback callback, float interval, unsigned repeat, float delay, const std::string& key);
  void schedule(TimerCallback callback, float interval, const std::string& key);
  void schedule(TimerCallback callback, const std::string& key) { schedule(std::move(callback), 0.f, key); }
  void scheduleOnce(TimerCallback callback, float delay, const std::string& key);
  void unschedule(const std::string& key);
  bool isScheduled(const std::string& key) const;
  void unscheduleAllCallbacks();

  // --- identity ---
  void setTag(int tag) { tag_ = tag; }
  int getTag() const { return tag_; }
  void setName(const std::string& name) { name_ = name; }
  const std::string& getName() const { return name_; }
  void setUserData(void* data) { userData_ = data; }
  void* getUserData() const { return userData_; }

  // --- drawing ---
  // Visits children below 0, draws this node, then the rest; invisible nodes skip their subtree.
  virtual void visit(Renderer& renderer, const AffineTransform& parentToWorld);
  virtual void draw(Renderer& renderer, const AffineTransform& nodeToWorld);
  // The corners of (0, 0, content size) through a transform, in the renderer's order.
  void quadCorners(const AffineTransform& nodeToWorld, const Rect& local, Vec2 out[4]) const;

 protected:
  // Detaches a child; shared by removeChild and removeAllChildren.
  void detachChild(Node* child, size_t index, bool cleanup);
  void insertChild(Node* child, int z);
  bool childrenOrderDirty_ = false;

 private:
  static inline size_t liveCount_ = 0;  // main thread only, like the rest of the scene graph
  Node* parent_ = nullptr;
  std::vector<Node*> children_;  // each retained
  int localZOrder_ = 0;
  uint64_t arrivalOrder_ = 0;

  Vec2 position_;
  Vec2 anchorPoint_;
  Size contentSize_;
  float scaleX_ = 1.f;
  float scaleY_ = 1.f;
  float rotation_ = 0.f;
  bool ignoreAnchorPointForPosition_ = false;

  bool visible_ = true;
  uint8_t opacity_ = 255;
  uint8_t displayedOpacity_ = 255;
  Color3B color_ = Color3B::WHITE;
  Color3B displayedColor_ = Color3B::WHITE;
  bool cascadeOpacity_ = false;
  bool cascadeColor_ = false;

  bool running_ = false;
  bool paused_ = false;  // explicit pause()
  bool animatedOnlyWhenSeen_ = false;

  int tag_ = INVALID_TAG;
  std::string name_;
  void* userData_ = nullptr;

  void applyPauseState();

  // Every change to what isSeen reads of a node stamps it with a new tick of one clock, so that a
  // kept answer is fresh while no node on the way up carries a later stamp than the answer.
  static inline uint64_t placementClock_ = 0;  // main thread only
  void moved() { movedAt_ = ++placementClock_; }
  bool worksOutSeen(const Size& screen) const;
  uint64_t movedAt_ = ++placementClock_;
  mutable uint64_t seenAt_ = 0;  // the clock when the kept answer was worked out; 0 for none
  mutable Size seenScreen_;
  mutable bool seen_ = false;
};

}  // namespace engine
