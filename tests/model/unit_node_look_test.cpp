// Facing, poses, the hit point bar and the death-call count of a unit.
#include <gtest/gtest.h>

#include "engine/sheets/Animate.h"
#include "engine/text/Label.h"
#include "model/display/NodeParts.h"
#include "unit_node_fixture.h"

namespace {

using model_test::UnitNodeTest;

// Facing counts eight directions clockwise on screen from 0 for down, while the animation blocks
// run from 0 to 4. Facings 5 to 7 borrow block 8 - facing and mirror it, so facing 7 shows block 1
// with flipX set. setDirection returns the block rather than the facing, which is why its result
// is compared with animDirection.
TEST_F(UnitNodeTest, FacingTowardAPoint) {
  struct Case {
    float dx, dy;
    int facing;
    int animDirection;
    bool flipX;
  };
  // The last two rows pin the border between right and down-right: atan(45 / 100) is 24.2 degrees
  // and atan(40 / 100) is 21.8, so the switch has to fall between those two angles.
  const Case cases[] = {
      {0, -100, 0, 0, false},  // straight below: down
      {-80, -80, 1, 1, false}, // down-left
      {-100, 0, 2, 2, false},  // straight left on the same row
      {-80, 80, 3, 3, false},  // up-left
      {0, 100, 4, 4, false},   // straight above
      {80, 80, 5, 3, true},    // up-right: the up-left block mirrored
      {100, 0, 6, 2, true},    // straight right
      {80, -80, 7, 1, true},   // down-right
      {0, 0, 6, 2, true},      // on the unit itself
      {100, -45, 7, 1, true},  // g = 24.2: just inside down-right
      {100, -40, 6, 2, true},  // g = 21.8: still right
  };
  auto unit = fighter(1);
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "toward (" << c.dx << ", " << c.dy << ")");
    EXPECT_EQ(unit->setDirection(unit->getPosition() + engine::Vec2(c.dx, c.dy)), c.animDirection);
    EXPECT_EQ(unit->facing, c.facing);
    EXPECT_EQ(unit->animDirection, c.animDirection);
    EXPECT_EQ(unit->flipX, c.flipX);
  }
}

TEST_F(UnitNodeTest, StartPoseShowsTheNearestIdleBlockAtBattleSpeed) {
  dataManager->battleSpeed = 0.5f;
  struct Case {
    float dx, dy;
    int block;
    bool flipX;
    int firstFrame;
  };
  // Straight up, down and right have no start pose of their own in these rows and fall to a
  // diagonal block. Block 1 starts at frame 8 x 1 + 1 = 9 and block 3 at 8 x 3 + 1 = 25.
  const Case cases[] = {
      {0, 100, 3, false, 25},   // above: the up-left idle
      {0, -100, 1, false, 9},   // below: the down-left idle
      {100, 0, 1, true, 9},     // right: the left idle mirrored, shown as down-left
      {80, 80, 3, true, 25},    // up-right
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "toward (" << c.dx << ", " << c.dy << ")");
    auto unit = fighter(1);
    scene()->addChild(unit);
    // Any value but 0 would do: it lets the check below show that playStartAni itself resets the
    // state.
    unit->actionState = 2;
    unit->playStartAni(unit->getPosition() + engine::Vec2(c.dx, c.dy));
    EXPECT_EQ(unit->animDirection, c.block);
    EXPECT_EQ(unit->actionState, 0);
    EXPECT_EQ(unit->bodySprite->isFlippedX(), c.flipX);
    EXPECT_FLOAT_EQ(unit->idleAnimations[c.block]->getDelayPerUnit(), 0.032f);
    frames(1);
    EXPECT_EQ(unit->bodySprite->getSpriteFrameName(), formatName("unit_soldier_idl_%02d.png", c.firstFrame));
    // One pass of the block takes eight delays of 0.032, or 0.256 seconds. The extra 0.01 steps
    // past the wrap, so the first frame must be on show again.
    tick(0.032f * 8 + 0.01f);
    EXPECT_EQ(unit->bodySprite->getSpriteFrameName(), formatName("unit_soldier_idl_%02d.png", c.firstFrame))
        << "it loops";
    unit->removeFromParent();
  }
}

TEST_F(UnitNodeTest, IdleAndStandPoses) {
  auto unit = fighter(1);
  scene()->addChild(unit);
  // An attack animation is running before the idle pose starts. If playIdleAni did not stop it,
  // the count below would be 2.
  unit->bodySprite->runAction(engine::Animate::create(unit->attackAnimations[0]));
  unit->playIdleAni();
  EXPECT_EQ(unit->bodySprite->getNumberOfRunningActions(), 1) << "what ran before is stopped";
  frames(1);
  EXPECT_EQ(unit->bodySprite->getSpriteFrameName(), "unit_soldier_idl_09.png");
  // Three delays of 0.064 move the block three frames on, from 09 to 12.
  tick(0.064f * 3);
  EXPECT_EQ(unit->bodySprite->getSpriteFrameName(), "unit_soldier_idl_12.png");

  auto preview = fighter(1, 1, true);
  scene()->addChild(preview);
  preview->playStandAni();
  frames(1);
  EXPECT_EQ(preview->bodySprite->getSpriteFrameName(), "simple_unit_soldier_std_09.png");
  tick(1.f);
  EXPECT_EQ(preview->bodySprite->getNumberOfRunningActions(), 0) << "played once";
}

TEST_F(UnitNodeTest, HitPointBarFollowsDamageDeathAndLevels) {
  auto unit = fighter(1);
  // A quarter of the maximum is taken off, so the bar keeps 1 - 1/4 = 0.75 of its width.
  unit->setDamage(unit->maxHp / 4);
  EXPECT_FLOAT_EQ(unit->hpBarSprite->getScaleX(), 0.75f);
  EXPECT_TRUE(unit->hpBarSprite->isVisible());
  unit->setLevelUp(1);
  EXPECT_FLOAT_EQ(unit->hpBarSprite->getScaleX(), 1.f) << "a level-up heals to the new maximum";
  // Twice the maximum is more than the unit has left. The scale must stop at 0 instead of going
  // negative, and both bar sprites are hidden with the death.
  unit->setDamage(unit->maxHp * 2);
  EXPECT_FALSE(unit->isAlive);
  EXPECT_FALSE(unit->hpBarSprite->isVisible());
  EXPECT_FALSE(unit->hpBarBackSprite->isVisible());
  EXPECT_FLOAT_EQ(unit->hpBarSprite->getScaleX(), 0.f);

  unit->maxHp = 0;  // a unit without a maximum shows an empty bar, not a NaN scale
  unit->isAlive = true;
  unit->updateHpBar();
  // NaN compares unequal to everything, itself included, so this check would also fail on a NaN
  // scale.
  EXPECT_EQ(unit->hpBarSprite->getScaleX(), 0.f);
}

TEST_F(UnitNodeTest, TowerHitPointText) {
  // createWith is given initTowerUnit as the initialiser, and the 5000 passed here is the maximum
  // that the label prints as 5.00K.
  engine::RefPtr<Unit> tower = createWith<Unit>(&Unit::initTowerUnit, 1, engine::Vec2(625, 300), 5000.0);
  tower->setDamage(2500);
  EXPECT_EQ(tower->towerHpLabel->getString(), "2.50K/5.00K");
  EXPECT_FLOAT_EQ(tower->hpBarSprite->getScaleX(), 0.5f);
  tower->setDamage(2500);
  EXPECT_FALSE(tower->towerHpLabel->isVisible());
  // The text is brought up to date although the label is hidden, and zero is written without
  // decimals or a K.
  EXPECT_EQ(tower->towerHpLabel->getString(), "0/5.00K");
}

TEST_F(UnitNodeTest, DeathCallCount) {
  auto goblin = fighter(51, 2);
  goblin->addDeathcallLabel();
  engine::Label* label = goblin->deathCallLabel;
  ASSERT_TRUE(label);
  EXPECT_EQ(label->getParent(), goblin.get());
  EXPECT_EQ(label->getString(), "99");
  EXPECT_EQ(label->getTextColor(), engine::Color4B(255, 0, 0, 255));
  EXPECT_EQ(label->getShadow().offset, engine::Size(2, -2));
  EXPECT_EQ(label->getAnchorPoint(), engine::Vec2(0.5f, 0));
  EXPECT_FLOAT_EQ(label->getPositionY(), 0.7f * 60 + 30);
  EXPECT_EQ(label->getLocalZOrder(), 12);
  EXPECT_FALSE(label->isVisible()) << "the board shows it";

  // The count is taken while one label is attached. Replacing it must leave the number unchanged,
  // and removing it must give exactly one less.
  const size_t children = goblin->getChildrenCount();
  goblin->addDeathcallLabel();
  EXPECT_EQ(goblin->getChildrenCount(), children) << "a second count replaces the first";
  goblin->removeDeathcallLabel();
  EXPECT_FALSE(goblin->deathCallLabel);
  EXPECT_EQ(goblin->getChildrenCount(), children - 1);
  goblin->removeDeathcallLabel();  // nothing left to remove
}

}  // namespace
