// Looks that nobody sees do not run: a node animated only when seen waits while it, or a node
// above it, is hidden or while it lies wholly off the screen, and when seen again takes the missed
// time in one step, so that it shows what a twin that was never hidden shows.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/actions/Actions.h"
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

}  // namespace
