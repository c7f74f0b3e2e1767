// A frame that draws what the screen already shows is told apart from one that draws anything else:
// every change to the scene that changes pixels changes the fingerprint.
#include <functional>
#include <string>
#include <vector>

#include "engine/effects/ClippingNode.h"
#include "engine/scene/Layer.h"
#include "engine/sdl/FrameFingerprint.h"
#include "engine/sheets/Sprite.h"
#include "engine/sheets/SpriteFrame.h"
#include "engine/text/Label.h"
#include "sdl_fixture.h"

namespace engine::testing {
namespace {

// Builds a small scene, alters one thing at a time and asks FrameFingerprint whether the frame is
// still the one last taken. Pixels read back from a software canvas confirm that each listed
// change can really be seen. The fingerprint keeps state: unchanged() compares with the previous
// take and stores the new one even when it answers false, so the order and number of calls matter.
// A draw has to come before the takes that should match, because uploading textures and texts
// changes what they see.
constexpr const char* kFont = "fonts/TrebuchetMSBoldItalic.ttf";

// Plain pointers into the scene, through which a Change reaches its target. They are good only
// until removeAllChildren, so each pass builds a new Board.
struct Board {
  Node* group;
  Sprite* back;
  Sprite* front;
  Label* label;
  ClippingNode* clip;
  LayerColor* clipStencil;
  Sprite* clipped;
  Texture2D* other;
};

// One visible alteration; what names it in the trace when a check fails.
struct Change {
  const char* what;
  std::function<void(Board&)> apply;
};

class FrameFingerprintTest : public SdlSceneTest {
 protected:
  Board build() {
    Board b{};
    b.group = Node::create();
    scene()->addChild(b.group);
    Texture2D* red = texture("red", quarters(16, 16));
    b.other = texture("green", solid(16, 16, Color4B(0, 200, 0, 255)));
    b.back = Sprite::createWithTexture(red);
    b.back->setPosition(40, 60);
    b.group->addChild(b.back, 0);
    b.front = Sprite::createWithTexture(b.other);
    // Both sprites are 16 points wide and 6 apart, so they overlap by 10 points; without the
    // overlap, swapping their z order would change no pixel.
    b.front->setPosition(46, 60);
    b.group->addChild(b.front, 1);
    b.label = Label::createWithTTF("Kestor", kFont, 20.f);
    b.label->setPosition(80, 150);
    // The shadow is on from the start, so that moving, recolouring, blurring and removing it each
    // have something to alter.
    b.label->enableShadow(Color4B(200, 0, 0, 255), Size(2, -2));
    b.group->addChild(b.label);
    b.clipStencil = LayerColor::create(Color4B::WHITE, 40, 40);
    b.clipStencil->setPosition(100, 20);
    // 100 of 255 is about 0.39, so raising the threshold to 0.5 rejects the whole stencil and the
    // clipped sprite's picture changes.
    b.clipStencil->setOpacity(100);  // marks while every stencil pixel counts, not at a threshold of 0.5
    b.clip = ClippingNode::create(b.clipStencil);
    b.clipped = Sprite::createWithTexture(red);
    // 16 points at scale 4 give 64, more than the stencil's 40, so the sprite reaches past the
    // stencil's edges and moving or inverting the clip shows.
    b.clipped->setScale(4.f);
    b.clipped->setPosition(120, 40);
    b.clip->addChild(b.clipped);
    scene()->addChild(b.clip);
    return b;
  }
};

// Each change has to be caught twice, by the fingerprint and by the pixels. Without the pixel
// check, an entry that alters nothing visible would pass as a correct report.
TEST_F(FrameFingerprintTest, EveryChangeThatShowsIsTakenAsAChangeAndNothingElseIs) {
  const std::vector<Change> changes = {
      {"a sprite moved by a point", [](Board& b) { b.back->setPosition(41, 60); }},
      {"a parent scaled", [](Board& b) { b.group->setScale(1.5f); }},
      {"a sprite's opacity", [](Board& b) { b.front->setOpacity(128); }},
      {"a sprite's colour", [](Board& b) { b.front->setColor(Color3B(255, 0, 0)); }},
      {"a sprite hidden", [](Board& b) { b.front->setVisible(false); }},
      {"the order of two that overlap", [](Board& b) { b.front->setLocalZOrder(-1); }},
      {"another region of the texture", [](Board& b) { b.back->setTextureRect(Rect(8, 0, 8, 8)); }},
      {"another texture", [](Board& b) { b.back->setSpriteFrame(SpriteFrame::create(b.other, Rect(0, 0, 16, 16))); }},
      {"flipped", [](Board& b) { b.back->setFlippedX(true); }},
      {"blended otherwise", [](Board& b) { b.front->setBlendFunc(BlendFunc::ADDITIVE); }},
      {"a sprite removed", [](Board& b) { b.front->removeFromParent(); }},
      {"a sprite added", [](Board& b) {
         Sprite* s = Sprite::createWithTexture(b.other);
         s->setPosition(20, 200);
         b.group->addChild(s);
       }},
      {"a label's text", [](Board& b) { b.label->setString("Kestors"); }},
      {"a label's text colour", [](Board& b) { b.label->setTextColor(Color4B(0, 0, 255, 255)); }},
      {"a label's shadow moved", [](Board& b) { b.label->enableShadow(Color4B(200, 0, 0, 255), Size(3, -3)); }},
      {"a label's shadow colour", [](Board& b) { b.label->enableShadow(Color4B(0, 200, 0, 255), Size(2, -2)); }},
      {"a label's shadow blurred", [](Board& b) { b.label->enableShadow(Color4B(200, 0, 0, 255), Size(2, -2), 2); }},
      {"a label's shadow gone", [](Board& b) { b.label->disableShadow(); }},
      {"a clip's stencil moved", [](Board& b) { b.clipStencil->setPosition(104, 20); }},
      {"a clip inverted", [](Board& b) { b.clip->setInverted(true); }},
      {"a clip's threshold", [](Board& b) { b.clip->setAlphaThreshold(0.5f); }},
      {"a clipped sprite faded", [](Board& b) { b.clipped->setOpacity(100); }},
  };
  auto canvas = OffscreenCanvas::create(int(W), int(H), OffscreenCanvas::Kind::Software);
  for (const Change& change : changes) {
    SCOPED_TRACE(change.what);
    // Drops the previous pass's nodes, so changes do not pile up and every one starts from the
    // same scene.
    scene()->removeAllChildren();
    Board board = build();
    FrameFingerprint shown;
    // The first takes see textures and texts not yet uploaded: after one draw they settle.
    canvas->renderer().drawFrame(*director());
    EXPECT_FALSE(shown.unchanged(*director(), int(W), int(H))) << "the first take has nothing to compare with";
    canvas->renderer().drawFrame(*director());
    // The answer is ignored, since the upload during the first draw may still count as a change.
    // This take only stores the settled state that the next one has to match.
    shown.unchanged(*director(), int(W), int(H));
    ASSERT_TRUE(shown.unchanged(*director(), int(W), int(H)));
    // Read from the second draw, with the scene exactly as the last take saw it.
    const Image before = canvas->readPixels();

    change.apply(board);
    // Asked before the changed scene is drawn, so the answer has to come from the scene itself and
    // not from a finished picture.
    EXPECT_FALSE(shown.unchanged(*director(), int(W), int(H)));
    canvas->renderer().drawFrame(*director());
    EXPECT_NE(canvas->readPixels().rgba, before.rgba) << "the change shows";
  }
}

TEST_F(FrameFingerprintTest, TheOutputSizeTheViewAndForgettingCountAsChanges) {
  build();
  auto canvas = OffscreenCanvas::create(int(W), int(H), OffscreenCanvas::Kind::Software);
  FrameFingerprint shown;
  canvas->renderer().drawFrame(*director());
  shown.unchanged(*director(), int(W), int(H));
  ASSERT_TRUE(shown.unchanged(*director(), int(W), int(H)));
  // Only the height differs. The false answer also stores the new size, which is why the same
  // question is true on the next line.
  EXPECT_FALSE(shown.unchanged(*director(), int(W), int(H) + 1));
  ASSERT_TRUE(shown.unchanged(*director(), int(W), int(H) + 1));
  // After forgetting, even an identical frame counts as changed once; the take that says so makes
  // the next one match again.
  shown.forget();
  EXPECT_FALSE(shown.unchanged(*director(), int(W), int(H) + 1));
  ASSERT_TRUE(shown.unchanged(*director(), int(W), int(H) + 1));
  // Scene and output size stay as they were in the last matching take, so only the view's mapping
  // can make the next answer false.
  director()->getView()->setDesignResolutionSize(W, H * 2, ResolutionPolicy::SHOW_ALL);
  EXPECT_FALSE(shown.unchanged(*director(), int(W), int(H) + 1));
}

}  // namespace
}  // namespace engine::testing
