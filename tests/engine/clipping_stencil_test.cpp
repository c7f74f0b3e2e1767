/*
 * Checks how a clipping node limits what its children show. A single world point is asked through
 * showsPoint(), while drawing goes through a renderer that receives beginClip and endClip around
 * the children if it implements ClippingRenderer. MaskingRecorder plays that backend and logs the
 * order of clips and quads; a plain recorder shows the unmasked fallback. The stencil is no child
 * of the node, yet it lies in the node's space and follows its enter, exit and cleanup. Clipping
 * affects drawing and showsPoint() but not touches.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "effects_fixture.h"
#include "engine/actions/Actions.h"
#include "engine/base/RefPtr.h"
#include "engine/effects/ClippingNode.h"
#include "engine/effects/ClippingRenderer.h"
#include "engine/menus/Menu.h"
#include "engine/menus/MenuItemSprite.h"
#include "engine/scene/Layer.h"
#include "engine/sheets/Sprite.h"
#include "engine/testing/InputHelpers.h"

using namespace engine;

namespace {

// Keeps the order of quads and clip calls, as a masking backend would see them.
class MaskingRecorder : public effects_test::RecordingRenderer, public ClippingRenderer {
 public:
  void beginClip(const ClippingNode& node, const AffineTransform& nodeToWorld) override {
    log.push_back("begin " + node.getName());
    beginTransform = nodeToWorld;
  }
  void endClip(const ClippingNode& node, const AffineTransform&) override {
    // What the backend draws into its stencil target.
    RecordingRenderer stencil;
    // A separate recorder takes the stencil, so its quads do not mix with the children's quads or
    // enter the log.
    node.visitStencil(stencil, beginTransform);
    // Overwritten by each endClip, so after nested clips it holds the stencil of the outermost
    // node, which ends last.
    stencilQuads = stencil.quads;
    log.push_back("end " + node.getName());
  }
  void drawColorQuad(const Vec2 corners[4], const Color4B& color, const BlendFunc& blend) override {
    // The base class still stores the quad, so tests can read its corners as well as the order in
    // the log.
    RecordingRenderer::drawColorQuad(corners, color, blend);
    log.push_back("quad");
  }
  std::vector<std::string> log;
  AffineTransform beginTransform;
  std::vector<Quad> stencilQuads;
};

class ClippingTest : public effects_test::EffectsTest {
 protected:
  // A coloured square of `side` points with its lower-left corner at `at`.
  static LayerColor* square(float side, const Vec2& at = Vec2()) {
    LayerColor* layer = LayerColor::create(Color4B::WHITE, side, side);
    layer->setPosition(at);
    return layer;
  }
  // A clipping node at (200, 300) with a 100-point square stencil at its origin.
  ClippingNode* clipAt200x300(Node* stencil = square(100)) {
    // The default argument is evaluated anew on each call, so two nodes made this way do not share
    // a stencil.
    ClippingNode* clip = ClippingNode::create(stencil);
    clip->setPosition(200, 300);
    scene()->addChild(clip);
    return clip;
  }
};

}  // namespace

TEST_F(ClippingTest, ShowsChildrenWhereTheStencilIsOrInvertedWhereItIsNot) {
  ClippingNode* clip = clipAt200x300();
  struct Case {
    Vec2 world;
    bool inside;
  };
  // Edges belong to the stencil: the corners (200, 300) and (300, 400) count as inside, while 199
  // and 401, one point further out, do not.
  const Case cases[] = {{{250, 350}, true}, {{200, 300}, true}, {{300, 400}, true},
                        {{199, 350}, false}, {{250, 401}, false}, {{0, 0}, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.world.x << "," << c.world.y);
    clip->setInverted(false);
    EXPECT_EQ(clip->showsPoint(c.world), c.inside);
    clip->setInverted(true);
    EXPECT_EQ(clip->showsPoint(c.world), !c.inside);
  }
}

TEST_F(ClippingTest, TheStencilLiesInTheClippingNodesSpace) {
  // The square reaches from -50 to 50 in the node's space, so its centre falls on the node's
  // position.
  ClippingNode* clip = clipAt200x300(square(100, Vec2(-50, -50)));
  clip->setScale(2.f);
  clip->setRotation(45.f);
  EXPECT_TRUE(clip->showsPoint({200, 300}));
  // The corner lies 50 times the square root of 2, about 70.7, from the centre. Scaled by 2 that
  // is about 141.4, so 140 is just inside.
  EXPECT_TRUE(clip->showsPoint({200, 300 + 140}));   // the square's corner, turned up, twice as far
  EXPECT_FALSE(clip->showsPoint({200 + 100, 300 + 100}));  // inside the unturned square, outside the turned one
  Node* holder = Node::create();
  // The holder's offset cancels the node's own (200, 300), which moves the stencil's centre to the
  // world origin.
  holder->setPosition(-200, -300);
  clip->removeFromParentAndCleanup(false);
  holder->addChild(clip);
  scene()->addChild(holder);
  EXPECT_TRUE(clip->showsPoint({0, 0})) << "it follows the clipping node's ancestors";
}

TEST_F(ClippingTest, WithoutAStencilOrWithAnInvisibleOneNothingOrEverythingIsCovered) {
  ClippingNode* open = ClippingNode::create();
  scene()->addChild(open);
  EXPECT_TRUE(open->showsPoint({5, 5}));
  open->setInverted(true);
  EXPECT_TRUE(open->showsPoint({5, 5})) << "no stencil clips nothing";

  ClippingNode* clip = clipAt200x300();
  // An invisible stencil is still a stencil, but it covers no point. So the node hides everything,
  // and inverted it shows everything, unlike a node without a stencil, which shows its children
  // either way.
  clip->getStencil()->setVisible(false);
  EXPECT_FALSE(clip->showsPoint({250, 350}));
  clip->setInverted(true);
  EXPECT_TRUE(clip->showsPoint({250, 350}));
}

TEST_F(ClippingTest, AlphaThresholdDecidesWhichStencilPixelsCount) {
  ClippingNode* clip = clipAt200x300();
  clip->getStencil()->setOpacity(100);  // alpha 0.39
  struct Case {
    float threshold;
    bool covered;
  };
  // Opacity 100 of 255 is an alpha of 0.39. A pixel counts when its alpha is above the threshold,
  // so 0.3 and 0 let it through and 0.5 does not. A threshold of 1 is the exception: it switches
  // the test off instead of refusing everything.
  for (const Case c : {Case{1.f, true}, Case{0.5f, false}, Case{0.3f, true}, Case{0.f, true}}) {
    SCOPED_TRACE(c.threshold);
    clip->setAlphaThreshold(c.threshold);
    EXPECT_EQ(clip->showsPoint({250, 350}), c.covered);
  }
  clip->getStencil()->setOpacity(0);
  clip->setAlphaThreshold(0.f);
  EXPECT_FALSE(clip->showsPoint({250, 350})) << "a transparent pixel is above no threshold";
  clip->setAlphaThreshold(1.f);
  EXPECT_TRUE(clip->showsPoint({250, 350})) << "at 1 every drawn pixel counts";
  EXPECT_TRUE(clip->passesAlpha(0.f));
}

TEST_F(ClippingTest, AMaskingBackendGetsTheClipAroundTheChildrenAndCanDrawTheStencil) {
  ClippingNode* outer = clipAt200x300();
  outer->setName("outer");
  outer->addChild(square(10));
  ClippingNode* inner = ClippingNode::create(square(5));
  inner->setName("inner");
  inner->addChild(square(3));
  outer->addChild(inner);
  MaskingRecorder recorder;
  scene()->visit(recorder, AffineTransform::identity());
  // The inner clip opens and closes inside the outer one, so a backend has to keep its clips as a
  // stack.
  const std::vector<std::string> expected = {"begin outer", "quad", "begin inner", "quad", "end inner", "end outer"};
  EXPECT_EQ(recorder.log, expected) << "stencils of their own are never drawn as children";
  ASSERT_EQ(recorder.stencilQuads.size(), 1u);
  // Corner 3 is the upper right in world coordinates: the node's (200, 300) plus the 100-point
  // side.
  EXPECT_EQ(recorder.stencilQuads[0].corners[3], Vec2(300, 400));

  effects_test::RecordingRenderer plain;
  // This recorder does not implement ClippingRenderer. The two quads are the 10-point and 3-point
  // children; neither stencil is among them.
  scene()->visit(plain, AffineTransform::identity());
  EXPECT_EQ(plain.quads.size(), 2u) << "a backend that cannot mask draws the children unclipped";
}

TEST_F(ClippingTest, AStencilThatIsAlsoAChildIsDrawnAndClippedLikeTheOthers) {
  LayerColor* mask = square(100);
  ClippingNode* clip = clipAt200x300(mask);
  clip->setInverted(true);
  clip->addChild(square(40), 1);
  clip->addChild(mask, 2);
  MaskingRecorder recorder;
  scene()->visit(recorder, AffineTransform::identity());
  // The 40-point square and the mask as a child. The mask's drawing as a stencil goes to the
  // recorder inside endClip and is not counted here.
  EXPECT_EQ(recorder.quads.size(), 2u);
  EXPECT_FALSE(clip->showsPoint({250, 350})) << "inverted, the mask hides itself and what it covers";
  EXPECT_TRUE(clip->showsPoint({350, 350}));
}

TEST_F(ClippingTest, AStencilOfItsOwnLivesWithTheClippingNode) {
  LayerColor* mask = square(100);
  // The reference keeps the node alive while it is out of the scene, so it can be added again
  // below.
  const RefPtr<ClippingNode> clip = ClippingNode::create(mask);
  mask->runAction(MoveBy::create(1.f, Vec2(0, 100)));
  tick(0.5f);
  EXPECT_EQ(mask->getPosition(), Vec2()) << "not running before the clipping node is";
  EXPECT_FALSE(mask->isRunning());
  scene()->addChild(clip.get());
  EXPECT_TRUE(mask->isRunning());
  tick(0.5f);
  // Half of a one-second move over 100 points is about 50; the bound of 40 leaves room for frame
  // steps.
  EXPECT_GT(mask->getPositionY(), 40.f);
  clip->removeFromParentAndCleanup(false);
  EXPECT_FALSE(mask->isRunning());
  // Removal without cleanup pauses the action but keeps it, so the position must stand still
  // during the next tick.
  const float y = mask->getPositionY();
  tick(0.2f);
  EXPECT_EQ(mask->getPositionY(), y);
  scene()->addChild(clip.get());
  clip->removeFromParentAndCleanup(true);
  EXPECT_EQ(mask->getNumberOfRunningActions(), 0) << "cleanup reaches the stencil";

  ClippingNode* running = clipAt200x300();
  Node* first = running->getStencil();
  Node* second = square(20);
  // Replacing the stencil of a running node hands the running state over at once: the old one
  // exits and the new one enters.
  running->setStencil(second);
  EXPECT_FALSE(first->isRunning());
  EXPECT_TRUE(second->isRunning());
}

TEST_F(ClippingTest, ClippingNeverChangesHitTests) {
  ClippingNode* clip = clipAt200x300();
  int presses = 0;
  Node* image = Node::create();
  image->setContentSize({60, 60});
  MenuItemSprite* item = MenuItemSprite::create(image, nullptr, [&presses](Ref*) { ++presses; });
  Menu* menu = Menu::create(item, nullptr);
  menu->setPosition(500, 600);  // far outside the stencil: the item is not seen
  clip->addChild(menu);
  // Guards the premise: if the item's centre were visible, the tap below would prove nothing about
  // clipping.
  ASSERT_FALSE(clip->showsPoint(item->convertToWorldSpace({30, 30})));
  engine::testing::tap(item);
  EXPECT_EQ(presses, 1);
}
