/*
 * Checks how nodes behave in a tree: child order, entry and exit, ownership, transforms and
 * cascading opacity and colour. The engine fixture supplies the running scene, so a node attached
 * under scene() enters at once, while a tree built on a bare Node stays idle. LifeNode writes its
 * callbacks into a log owned by the test, and namesInOrder sorts before it reads. Tests that count
 * references step a frame first, as the pool still holds a newly created node.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/base/WeakRef.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Node.h"
#include "engine/testing/EngineTest.h"

using namespace engine;
using engine::testing::EngineTest;

namespace {

class NodeTreeTest : public EngineTest {};

// Records onEnter/onExit so the life order is visible.
class LifeNode : public Node {
 public:
  static LifeNode* create(std::vector<std::string>* log, std::string name) {
    auto* n = engine::create<LifeNode>();
    // Set only after creation, and onEnter uses it unchecked, so the node must not be attached to
    // a running tree before this.
    n->log_ = log;
    n->setName(std::move(name));
    return n;
  }
  void onEnter() override {
    // Logged before the base call, so that a parent's line precedes those its children write.
    log_->push_back("enter " + getName());
    Node::onEnter();
  }
  void onExit() override {
    log_->push_back("exit " + getName());
    Node::onExit();
  }

 private:
  // Not owned: the vector has to outlive the node's last onExit.
  std::vector<std::string>* log_ = nullptr;
};

std::vector<std::string> namesInOrder(Node* parent) {
  parent->sortAllChildren();
  std::vector<std::string> out;
  for (Node* c : parent->getChildren()) out.push_back(c->getName());
  return out;
}

}  // namespace

TEST_F(NodeTreeTest, ZOrderTiesKeepArrivalOrder) {
  Node* parent = Node::create();
  const std::pair<const char*, int> kids[] = {{"a", 2}, {"b", 1}, {"c", 2}, {"d", 1}, {"e", 0}};
  for (auto [name, z] : kids) parent->addChild(Node::create(), z, std::string(name));
  // z decides first: e at 0, b and d at 1, a and c at 2; within a pair the order of the addChild
  // calls holds.
  EXPECT_EQ(namesInOrder(parent), (std::vector<std::string>{"e", "b", "d", "a", "c"}));
  // Moving one to an equal z keeps its original arrival rank among equals.
  parent->getChildByName("a")->setLocalZOrder(1);
  EXPECT_EQ(namesInOrder(parent), (std::vector<std::string>{"e", "a", "b", "d", "c"}));
}

TEST_F(NodeTreeTest, EnterAndExitFollowTheRunningScene) {
  std::vector<std::string> log;
  LifeNode* parent = LifeNode::create(&log, "p");
  parent->addChild(LifeNode::create(&log, "c"));
  // Neither node is in the running scene yet, so joining them triggers no callback.
  EXPECT_TRUE(log.empty());
  scene()->addChild(parent);
  EXPECT_EQ(log, (std::vector<std::string>{"enter p", "enter c"}));
  parent->removeFromParent();
  EXPECT_EQ(log, (std::vector<std::string>{"enter p", "enter c", "exit p", "exit c"}));
}

TEST_F(NodeTreeTest, RemovalWithCleanupReleasesAndWeakRefsClear) {
  WeakRef<Node> weak;
  {
    Node* child = Node::create();
    weak = child;
    scene()->addChild(child);
  }
  frames(1);  // pool drained: the tree holds the only reference
  ASSERT_TRUE(weak);
  // This gives up the last reference, so the child is destroyed here and the weak reference turns
  // false.
  weak->removeFromParent();
  EXPECT_FALSE(weak);
}

TEST_F(NodeTreeTest, NullChildAndSecondParentAreIgnored) {
  Node* a = Node::create();
  Node* b = Node::create();
  Node* child = Node::create();
  a->addChild(nullptr);
  a->addChild(child);
  // The first parent wins: a second addChild does not move the child.
  b->addChild(child);
  EXPECT_EQ(child->getParent(), a);
  EXPECT_EQ(b->getChildrenCount(), 0u);
}

TEST_F(NodeTreeTest, TransformsComposeAnchorScaleRotationAndParents) {
  Node* parent = Node::create();
  parent->setPosition(100, 50);
  parent->setScale(2.f);
  Node* child = Node::create();
  child->setContentSize({10, 20});
  child->setAnchorPoint({0.5f, 0.5f});
  child->setPosition(10, 10);
  child->setRotation(90.f);  // clockwise
  parent->addChild(child);

  // The anchor lands on the position; a clockwise quarter turn maps local +x to parent -y.
  const Vec2 centre = child->convertToWorldSpace({5, 10});
  // {5, 10} is the anchor point, so it lands on (10, 10) in the parent, which doubles it and adds
  // (100, 50).
  EXPECT_NEAR(centre.x, 120.f, 1e-4);
  EXPECT_NEAR(centre.y, 70.f, 1e-4);
  const Vec2 right = child->convertToWorldSpace({6, 10});
  EXPECT_NEAR(right.x, 120.f, 1e-4);
  // One unit of local x is two in the world after the parent's scale: 70 - 2 = 68.
  EXPECT_NEAR(right.y, 68.f, 1e-4);
  const Vec2 back = child->convertToNodeSpace(right);
  EXPECT_NEAR(back.x, 6.f, 1e-4);
  EXPECT_NEAR(back.y, 10.f, 1e-4);

  // Bounding box in the parent's space: 20 wide, 10 high after the turn.
  const Rect box = child->getBoundingBox();
  EXPECT_NEAR(box.size.width, 20.f, 1e-4);
  EXPECT_NEAR(box.size.height, 10.f, 1e-4);
  EXPECT_NEAR(box.getMidX(), 10.f, 1e-4);
}

TEST_F(NodeTreeTest, NegativeScaleMirrorsAndLayersIgnoreTheirAnchor) {
  Layer* layer = Layer::create();
  layer->setPosition(30, 40);
  EXPECT_EQ(layer->convertToWorldSpace({0, 0}), Vec2(30, 40));
  // Scaling a layer pivots on its centre.
  layer->setScale(0.5f);
  const Size win = layer->getContentSize();
  const Vec2 centre = layer->convertToWorldSpace({win.width / 2, win.height / 2});
  // With the pivot in the centre, halving the layer leaves its centre where it was at full size.
  EXPECT_NEAR(centre.x, 30 + win.width / 2, 1e-3);

  Node* n = Node::create();
  n->setContentSize({10, 10});
  n->setScaleX(-1.f);
  EXPECT_NEAR(n->convertToWorldSpace({10, 0}).x, -10.f, 1e-5);
}

TEST_F(NodeTreeTest, OpacityAndColourCascadeOnlyWhenEnabled) {
  Node* parent = Node::create();
  Node* child = Node::create();
  parent->addChild(child);
  parent->setOpacity(128);
  EXPECT_EQ(child->getDisplayedOpacity(), 255);
  parent->setCascadeOpacityEnabled(true);
  EXPECT_EQ(child->getDisplayedOpacity(), 128);
  child->setOpacity(128);
  // Opacities multiply as fractions of 255: 128 * 128 / 255 is about 64.
  EXPECT_EQ(child->getDisplayedOpacity(), 64);
  parent->setCascadeColorEnabled(true);
  parent->setColor(Color3B::RED);
  EXPECT_EQ(child->getDisplayedColor(), Color3B::RED);
  parent->setCascadeOpacityEnabled(false);
  // Switching the cascade off gives the child its own 128 back.
  EXPECT_EQ(child->getDisplayedOpacity(), 128);
}

TEST_F(NodeTreeTest, RefPtrKeepsANodeAliveAfterRemoval) {
  RefPtr<Node> held = Node::create();
  scene()->addChild(held);
  frames(1);
  held->removeFromParent();
  // The frame drained the pool's reference and the removal dropped the tree's; the one left is
  // held's.
  EXPECT_EQ(held->getReferenceCount(), 1u);
  EXPECT_EQ(held->getParent(), nullptr);
}
