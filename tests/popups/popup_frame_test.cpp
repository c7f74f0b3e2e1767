// The dialog frame: the slide-in, both closes and the delayed close frame by frame, dead buttons once
// a close has begun, the blocker swallowing touches, and the creators' null results.
#include <gtest/gtest.h>

#include "engine/base/WeakRef.h"
#include "engine/effects/ParticleSystem.h"
#include "engine/sheets/SpriteFrameCache.h"
#include "popups/PopupFrameSettings.h"
#include "popups_fixture.h"

namespace {

using engine::Vec2;

class PopupFrameTest : public PopupTest {
 protected:
  // A one-button message whose button counts its presses.
  PopupLayer* showCountingMessage(bool dim = true) {
    return show(PopupLayer::showPopLayer("Saved.", "OK", [this](engine::Ref*) { ++presses; }, dim));
  }
  int presses = 0;
};

TEST_F(PopupFrameTest, SlideInPassesTenBelowItsRestAndIsReadyWhenItEnds) {
  PopupLayer* dialog = showCountingMessage();
  struct Step {
    double at;
    float panelY;
    int blocker;
    bool ready;
  };
  // 1010 points down in 0.4 s, 10 back up in 0.1 s; the blocker dims to 120 in 0.4 s.
  const Step steps[] = {{0.0, 1000.f, 0, false},  {0.2, 495.f, 60, false}, {0.4, -10.f, 120, false},
                        {0.45, -5.f, 120, false}, {0.5, 0.f, 120, true},   {2.0, 0.f, 120, true}};
  for (const Step& s : steps) {
    advanceTo(s.at);
    SCOPED_TRACE(s.at);
    EXPECT_NEAR(panelAt(dialog).y, s.panelY, 0.01f);
    EXPECT_EQ(panelAt(dialog).x, 0.f);
    EXPECT_NEAR(dialog->blocker->getOpacity(), s.blocker, 1);
    EXPECT_EQ(dialog->isReady, s.ready);
  }
  EXPECT_EQ(dialog->getPosition(), Vec2(W / 2, H / 2));
  EXPECT_EQ(dialog->getLocalZOrder(), PopupDepth::kMainSlot);
}

TEST_F(PopupFrameTest, StandardCloseDipsThenLeavesUpwardsAndDetaches) {
  PopupLayer* dialog = showCountingMessage();
  advanceTo(1.0);
  engine::WeakRef<PopupLayer> alive(dialog);
  slot.close();
  EXPECT_FALSE(slot);  // emptied at once
  struct Step {
    double after;
    float panelY;
    int blocker;
  };
  const Step steps[] = {{0.05, -5.f, 90}, {0.1, -10.f, 60}, {0.2, 242.5f, 0}, {0.3, 495.f, 0}, {0.45, 873.75f, 0}};
  const double start = 1.0 + 1.0 / 60;  // the close's first step shows where it starts
  for (const Step& s : steps) {
    advanceTo(start + s.after);
    SCOPED_TRACE(s.after);
    ASSERT_TRUE(alive);
    EXPECT_NEAR(panelAt(dialog).y, s.panelY, 0.01f);
    EXPECT_NEAR(dialog->blocker->getOpacity(), s.blocker, 1);
  }
  advanceTo(start + 0.5);
  EXPECT_FALSE(alive);  // detached and destroyed
}

TEST_F(PopupFrameTest, ButtonsAreDeadOnceACloseBeginsAndASecondCloseIsIgnored) {
  PopupLayer* dialog = showCountingMessage();
  advanceTo(1.0);
  engine::testing::tap(button(dialog, 0));
  EXPECT_EQ(presses, 1);  // the dialog stays until its owner closes it
  EXPECT_EQ(dialog->getParent(), scene());

  engine::WeakRef<PopupLayer> alive(dialog);
  dialog->removePopLayer();
  engine::testing::tap(button(dialog, 0));
  EXPECT_EQ(presses, 1);
  advanceTo(1.3);
  dialog->removePopLayer();  // would restart the way out if it were heard
  dialog->removePopLayerToDelay(5.f, [] { ADD_FAILURE() << "a second close ran its action"; });
  advanceTo(1.5 + 1.0 / 60);
  EXPECT_FALSE(alive);
}

TEST_F(PopupFrameTest, APressHeldAcrossTheStartOfACloseDoesNotFire) {
  PopupLayer* dialog = showCountingMessage();
  advanceTo(1.0);
  const Vec2 at = button(dialog, 0)->convertToWorldSpaceAR(Vec2());
  engine::testing::touchBegan(at);
  dialog->removePopLayer();
  engine::testing::touchEnded(at);
  EXPECT_EQ(presses, 0);
}

TEST_F(PopupFrameTest, ACloseDuringTheSlideInLeavesFromWhereThePanelIs) {
  PopupLayer* dialog = showCountingMessage();
  advanceTo(0.2);
  ASSERT_NEAR(panelAt(dialog).y, 495.f, 0.01f);
  engine::WeakRef<PopupLayer> alive(dialog);
  slot.close();
  const double start = 0.2 + 1.0 / 60;
  advanceTo(start + 0.05);
  EXPECT_NEAR(panelAt(dialog).y, 242.5f, 0.01f);  // halfway from 495 down to the dip
  advanceTo(start + 0.1);
  EXPECT_NEAR(panelAt(dialog).y, -10.f, 0.01f);
  advanceTo(start + 0.4);  // past the slide-in's own end: it was stopped, so never ready
  EXPECT_FALSE(dialog->isReady);
  EXPECT_NEAR(panelAt(dialog).y, -10.f + 1010.f * 0.75f, 0.01f);
  EXPECT_EQ(dialog->blocker->getOpacity(), 0);
  advanceTo(start + 0.5);
  EXPECT_FALSE(alive);
}

TEST_F(PopupFrameTest, DelayedCloseHoldsThePanelThenRunsTheActionBeforeDetaching) {
  PopupLayer* dialog = showCountingMessage();
  advanceTo(1.0);
  engine::WeakRef<PopupLayer> alive(dialog);
  float panelYWhenActionRan = 0;
  bool attachedWhenActionRan = false;
  dialog->removePopLayerToDelay(2.5f, [&] {
    panelYWhenActionRan = dialog->panel->getPositionY();
    attachedWhenActionRan = dialog->getParent() != nullptr;
  });
  const double start = 1.0 + 1.0 / 60;
  advanceTo(start + 0.2);
  EXPECT_EQ(dialog->blocker->getOpacity(), 0);  // undimmed at once
  advanceTo(start + 2.5);
  EXPECT_NEAR(panelAt(dialog).y, 0.f, 0.01f);
  engine::testing::tap(button(dialog, 0));
  EXPECT_EQ(presses, 0);
  advanceTo(start + 2.6);
  EXPECT_NEAR(panelAt(dialog).y, -10.f, 0.01f);
  advanceTo(start + 2.99);
  ASSERT_TRUE(alive);
  EXPECT_FALSE(attachedWhenActionRan);
  advanceTo(start + 3.0);
  EXPECT_FALSE(alive);
  EXPECT_TRUE(attachedWhenActionRan);
  EXPECT_FLOAT_EQ(panelYWhenActionRan, PopupLayer::kPanelAboveY);
}

TEST_F(PopupFrameTest, TheBlockerSwallowsTouchesUntilTheDialogDetaches) {
  int* beneath = addButtonBeneath();
  engine::testing::tap(Vec2(50, 50));
  ASSERT_EQ(*beneath, 1);

  // Undimmed, the blocker is invisible and still takes every touch, on the panel's empty parts too.
  PopupLayer* dialog = showCountingMessage(false);
  advanceTo(1.0);
  EXPECT_EQ(dialog->blocker->getOpacity(), 0);
  engine::testing::tap(Vec2(50, 50));
  engine::testing::tap(Vec2(W / 2 - 150, H / 2 + 120));  // on the panel, away from its button
  EXPECT_EQ(*beneath, 1);
  EXPECT_EQ(presses, 0);

  slot.close();
  advanceTo(1.5);
  engine::testing::tap(Vec2(50, 50));
  EXPECT_EQ(*beneath, 1);
  advanceTo(1.55);
  engine::testing::tap(Vec2(50, 50));
  EXPECT_EQ(*beneath, 2);
}

TEST_F(PopupFrameTest, TheBackKeyClosesOnlyAReadyDialog) {
  PopupLayer* dialog = showCountingMessage();
  advanceTo(0.45);
  EXPECT_FALSE(slot.closeWhenReady());
  EXPECT_EQ(slot.get(), dialog);
  advanceTo(0.5);
  EXPECT_TRUE(slot.closeWhenReady());
  EXPECT_FALSE(slot);
  EXPECT_TRUE(dialog->isClosing());
}

TEST_F(PopupFrameTest, AFailedCreatorLeavesTheSlotEmpty) {
  // Without the dialog sheet no frame exists: every creator gives null and nothing is left over.
  engine::Files::instance().setSearchPaths({assetDir()});
  EXPECT_EQ(PopupLayer::showPopLayer("x", "OK", nullptr, true), nullptr);
  EXPECT_EQ(PopupLayer::showPopLayer("x", 1.f, engine::Color3B::WHITE), nullptr);
  EXPECT_EQ(PopupLayer::showBlankPop("x"), nullptr);
  EXPECT_EQ(PopupLayer::showDeepDarkExpPop(nullptr), nullptr);
  EXPECT_FALSE(slot.open(scene(), PopupLayer::showPopLayer("x", "a", "b", nullptr, nullptr, true, true)));
  EXPECT_FALSE(slot);
  EXPECT_EQ(scene()->getChildrenCount(), 0u);
  slot.close();  // an empty slot's close does nothing
}

TEST_F(PopupFrameTest, OpeningIntoAFullSlotSendsTheOldDialogAway) {
  PopupLayer* first = showCountingMessage();
  advanceTo(1.0);
  PopupLayer* second = PopupLayer::showPopLayer("Next", "OK", nullptr, true);
  ASSERT_TRUE(slot.open(scene(), second));
  EXPECT_EQ(slot.get(), second);
  EXPECT_TRUE(first->isClosing());
  // Both are on screen while the first one leaves.
  frames(10);
  EXPECT_EQ(first->getParent(), scene());
  EXPECT_EQ(second->getParent(), scene());
}

TEST_F(PopupFrameTest, EveryBlockerCoversTheScreenFromItsCentre) {
  engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(PopupLayer::kSheet);
  engine::SpriteFrame* frame = engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(PopupLayer::kBlockerFrame);
  ASSERT_NE(frame, nullptr);
  const engine::Size size = frame->getOriginalSize();
  for (int k = 0; k < kPopupKindCount; ++k) {
    const PopupFrameSettings& row = popupFrameSettings(static_cast<PopupKind>(k));
    EXPECT_EQ(static_cast<int>(row.kind), k);
    if (!row.hasBlocker) continue;
    for (const engine::Size design : {engine::Size(640, 1136), engine::Size(768, 1024), engine::Size(640, 960)}) {
      EXPECT_GE(size.width * row.blockerScaleX, design.width) << row.creator;
      EXPECT_GE(size.height * row.blockerScaleY, design.height) << row.creator;
    }
  }
}

TEST_F(PopupFrameTest, StopParticleEndsTheSystemAndTakesItOff) {
  PopupLayer::stopParticle(nullptr);
  engine::ParticleSystem* particles = engine::ParticleSystem::create("particle/none.plist");
  ASSERT_NE(particles, nullptr);
  scene()->addChild(particles);
  engine::WeakRef<engine::ParticleSystem> alive(particles);
  PopupLayer::stopParticle(particles);
  EXPECT_EQ(particles->getParent(), nullptr);
  EXPECT_FALSE(particles->isActive());
  frames(1);
  EXPECT_FALSE(alive);
}

}  // namespace
