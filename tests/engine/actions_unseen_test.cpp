// Looks that nobody sees do not run: a node animated only when seen waits while it, or a node
// above it, is hidden or while it lies wholly off the screen, and when seen again takes the missed
// time in one step, so that it shows what a twin that was never hidden shows.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/actions/Actions.h"
#include "engine/director/View.h"
#include "engine/scene/Node.h"
#include "engine/testing/EngineTest.h"

using namespace engine;
using engine::testing::EngineTest;

namespace {

class UnseenActionsTest : public EngineTest {
 protected:
  // A 10x10 node on the screen under its own parent, pulsing its opacity for ever.
  Node* pulsing(Node*& parent) {
    parent = Node::create();
    scene()->addChild(parent);
    Node* n = Node::create();
    n->setContentSize(Size(10, 10));
    n->setPosition(100, 100);
    n->setOpacity(255);
    n->runAction(RepeatForever::create(Sequence::create({FadeTo::create(1.f, 55), FadeTo::create(1.f, 255)})));
    parent->addChild(n);
    return n;
  }
};

struct WayOut {
  const char* name;
  std::function<void(Node& node, Node& parent)> hide, show;
};

const WayOut kWaysOut[] = {
    {"hidden", [](Node& n, Node&) { n.setVisible(false); }, [](Node& n, Node&) { n.setVisible(true); }},
    {"parent hidden", [](Node&, Node& p) { p.setVisible(false); }, [](Node&, Node& p) { p.setVisible(true); }},
    {"parked off the screen", [](Node&, Node& p) { p.setPosition(-2000, 0); }, [](Node&, Node& p) { p.setPosition(0, 0); }},
};

TEST_F(UnseenActionsTest, UnseenLooksWaitAndComeBackInTheirPhase) {
  for (const WayOut& way : kWaysOut) {
    SCOPED_TRACE(way.name);
    Node* twinParent = nullptr;
    Node* parent = nullptr;
    Node* twin = pulsing(twinParent);
    Node* node = pulsing(parent);
    node->setAnimatedOnlyWhenSeen(true);
    frames(20);
    ASSERT_EQ(node->getOpacity(), twin->getOpacity());
    way.hide(*node, *parent);
    EXPECT_FALSE(node->isSeen());
    const uint8_t left = node->getOpacity();
    frames(50);
    EXPECT_EQ(node->getOpacity(), left) << "ran while unseen";
    EXPECT_NE(twin->getOpacity(), left);
    way.show(*node, *parent);
    EXPECT_TRUE(node->isSeen());
    frames(1);
    EXPECT_NEAR(node->getOpacity(), twin->getOpacity(), 1);
    frames(37);
    EXPECT_NEAR(node->getOpacity(), twin->getOpacity(), 1);
    parent->removeFromParent();
    twinParent->removeFromParent();
  }
}

// Without the flag a hidden node's actions run as ever: game logic may hang on them.
TEST_F(UnseenActionsTest, OtherNodesRunWhileHidden) {
  Node* parent = nullptr;
  Node* node = pulsing(parent);
  node->setVisible(false);
  const uint8_t before = node->getOpacity();
  frames(30);
  EXPECT_NE(node->getOpacity(), before);
}

// A node partly on the screen counts as seen; a node not in the running scene never does.
TEST_F(UnseenActionsTest, SeenMeansRunningVisibleAndOnTheScreen) {
  Node* parent = nullptr;
  Node* node = pulsing(parent);
  const Size screen = director()->getWinSize();
  node->setPosition(-4, screen.height / 2);  // its anchor is its corner: 6 of its 10 points show
  EXPECT_TRUE(node->isSeen());
  node->setPosition(-11, screen.height / 2);
  EXPECT_FALSE(node->isSeen());
  node->setPosition(screen.width / 2, screen.height + 1);
  EXPECT_FALSE(node->isSeen());
  node->setPosition(100, 100);
  node->retain();
  node->removeFromParent();
  EXPECT_FALSE(node->isSeen());
  node->release();
}


// The seen check keeps its answer between frames: every change it depends on, to the node, to a
// node above it or to the screen, must be taken up at once, both ways.
struct SeenChange {
  const char* name;
  std::function<void(Node& node, Node& parent, Node& grandparent, Node& away)> change, undo;
};

const SeenChange kSeenChanges[] = {
    {"moved off", [](Node& n, Node&, Node&, Node&) { n.setPosition(-8, 100); },
     [](Node& n, Node&, Node&, Node&) { n.setPosition(-1, 100); }},
    {"parent moved off", [](Node&, Node& p, Node&, Node&) { p.setPositionX(-10); },
     [](Node&, Node& p, Node&, Node&) { p.setPositionX(-3); }},
    {"grandparent moved off", [](Node&, Node&, Node& g, Node&) { g.setPositionY(-500); },
     [](Node&, Node&, Node& g, Node&) { g.setPositionY(0); }},
    {"hidden", [](Node& n, Node&, Node&, Node&) { n.setVisible(false); },
     [](Node& n, Node&, Node&, Node&) { n.setVisible(true); }},
    {"grandparent hidden", [](Node&, Node&, Node& g, Node&) { g.setVisible(false); },
     [](Node&, Node&, Node& g, Node&) { g.setVisible(true); }},
    {"anchored at its right edge", [](Node& n, Node&, Node&, Node&) { n.setAnchorPoint(Vec2(1, 0)); },
     [](Node& n, Node&, Node&, Node&) { n.setAnchorPoint(Vec2(0, 0)); }},
    {"anchor ignored", [](Node& n, Node&, Node&, Node&) {
       n.setAnchorPoint(Vec2(1, 0));
       n.setIgnoreAnchorPointForPosition(true);
       n.setPositionX(-8);
     },
     [](Node& n, Node&, Node&, Node&) {
       n.setIgnoreAnchorPointForPosition(false);
       n.setAnchorPoint(Vec2(0, 0));
       n.setPositionX(-1);
     }},
    {"narrowed", [](Node& n, Node&, Node&, Node&) { n.setContentSize(Size(3, 10)); },
     [](Node& n, Node&, Node&, Node&) { n.setContentSize(Size(10, 10)); }},
    {"mirrored", [](Node& n, Node&, Node&, Node&) { n.setScaleX(-1); }, [](Node& n, Node&, Node&, Node&) { n.setScaleX(1); }},
    {"parent shrunk", [](Node&, Node& p, Node&, Node&) { p.setScale(0.3f); },
     [](Node&, Node& p, Node&, Node&) { p.setScale(1); }},
    {"flipped upside down", [](Node& n, Node&, Node&, Node&) {
       n.setPositionY(-1);
       EXPECT_TRUE(n.isSeen()) << "before the flip";
       n.setScaleY(-1);
     },
     [](Node& n, Node&, Node&, Node&) { n.setScaleY(1); n.setPositionY(100); }},
    {"turned", [](Node& n, Node&, Node&, Node&) { n.setRotation(180); }, [](Node& n, Node&, Node&, Node&) { n.setRotation(0); }},
    {"moved under a parked node",
     [](Node& n, Node&, Node&, Node& away) {
       n.retain();
       n.removeFromParent();
       away.addChild(&n);
       n.release();
     },
     [](Node& n, Node& p, Node&, Node&) {
       n.retain();
       n.removeFromParent();
       p.addChild(&n);
       n.release();
     }},
    {"the screen moved away", [](Node& n, Node&, Node&, Node&) {
       n.setPosition(600, 100);
       Director::getInstance()->getView()->setDesignResolutionSize(320, 568, ResolutionPolicy::SHOW_ALL);
     },
     [](Node&, Node&, Node&, Node&) {
       Director::getInstance()->getView()->setDesignResolutionSize(640, 1136, ResolutionPolicy::SHOW_ALL);
     }},
};

TEST_F(UnseenActionsTest, TheSeenCheckTakesUpEveryChangeAtOnce) {
  director()->setView(View::create("seen", Size(640, 1136)));
  director()->getView()->setDesignResolutionSize(640, 1136, ResolutionPolicy::SHOW_ALL);
  for (const SeenChange& way : kSeenChanges) {
    SCOPED_TRACE(way.name);
    Node* grandparent = Node::create();
    Node* parent = Node::create();
    Node* away = Node::create();
    away->setPosition(-3000, 0);
    Node* node = Node::create();
    node->setContentSize(Size(10, 10));
    parent->setPosition(-3, 0);
    node->setPosition(-1, 100);  // 6 of its 10 points show
    scene()->addChild(grandparent);
    scene()->addChild(away);
    grandparent->addChild(parent);
    parent->addChild(node);
    ASSERT_TRUE(node->isSeen());
    ASSERT_TRUE(node->isSeen()) << "asked again";
    way.change(*node, *parent, *grandparent, *away);
    EXPECT_FALSE(node->isSeen());
    EXPECT_FALSE(node->isSeen()) << "asked again";
    way.undo(*node, *parent, *grandparent, *away);
    EXPECT_TRUE(node->isSeen()) << "undone";
    grandparent->removeFromParent();
    away->removeFromParent();
  }
  director()->setView(nullptr);
}

}  // namespace
