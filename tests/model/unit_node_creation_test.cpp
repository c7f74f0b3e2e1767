// Building fighters, previews, towers and mines: their display parts and the animations they hold.
#include <gtest/gtest.h>

#include "engine/base/WeakRef.h"
#include "engine/text/Label.h"
#include "model/display/NodeParts.h"
#include "unit_node_fixture.h"

namespace {

using model_test::UnitNodeTest;
using Tables = std::vector<Unit::AnimationBlocks Unit::*>;

// The state tables of a unit that hold any animation, in the order of the list below.
std::vector<std::string> builtStateTags(const Unit& unit) {
  // Pairs each tag with a pointer to the member table. The order here is the order of the result,
  // and callers compare whole vectors.
  const std::pair<const char*, Unit::AnimationBlocks Unit::*> tables[] = {
      {"idl", &Unit::idleAnimations}, {"mov", &Unit::moveAnimations},     {"att", &Unit::attackAnimations},
      {"die", &Unit::dieAnimations},  {"dmg", &Unit::damageAnimations},   {"thr", &Unit::throwAnimations},
      {"cha", &Unit::chargeAnimations},
  };
  std::vector<std::string> tags;
  for (const auto& [tag, table] : tables) {
    for (const auto& animation : unit.*table) {
      // One filled block is enough, and the break keeps a tag from appearing twice: a class 1
      // fighter has idle blocks 1 and 3 but reports "idl" once.
      if (animation) {
        tags.push_back(tag);
        break;
      }
    }
  }
  return tags;
}

TEST_F(UnitNodeTest, FighterGetsItsDisplayPartsAndStats) {
  // The overlay is read from a file, so the file must be in place before the fighter is built.
  addIceImage();
  auto unit = fighter(1);
  ASSERT_TRUE(unit);
  EXPECT_EQ(unit->getPosition(), engine::Vec2(300, 400));
  EXPECT_EQ(unit->homeSide, 1);
  EXPECT_EQ(unit->currentSide, 1);
  EXPECT_EQ(unit->unitId, kOwnId);
  EXPECT_FALSE(unit->isSimple);
  EXPECT_EQ(unit->sheetPlistName, "unit/unit_soldier.plist");
  EXPECT_EQ(unit->hp, unit->maxHp) << "the stats are computed";
  EXPECT_GT(unit->maxHp, 1000);

  ASSERT_TRUE(unit->shadowSprite);
  EXPECT_EQ(unit->shadowSprite->getLocalZOrder(), 1);
  EXPECT_EQ(unit->shadowSprite->getPosition(), engine::Vec2(0, 10));
  EXPECT_EQ(unit->shadowSprite->getOpacity(), 150);
  EXPECT_FLOAT_EQ(unit->shadowSprite->getScale(), 1.f);

  ASSERT_TRUE(unit->hpBarBackSprite);
  EXPECT_EQ(unit->hpBarBackSprite->getSpriteFrameName(), "hpBar_back.png");
  // Local z orders run shadow 1, ice 2, body 10, bar back 11, bar 12, so the bar is drawn over its
  // back and both over the body.
  EXPECT_EQ(unit->hpBarBackSprite->getLocalZOrder(), 11);
  EXPECT_EQ(unit->hpBarBackSprite->getAnchorPoint(), engine::Vec2(0, 0));
  // The bar frames are registered 20 wide, so with the lower left anchor the back spans x -10 to
  // 10, centred on the unit.
  EXPECT_EQ(unit->hpBarBackSprite->getPosition(), engine::Vec2(-10, 60));
  EXPECT_EQ(unit->hpBarBackSprite->getOpacity(), 180);
  ASSERT_TRUE(unit->hpBarSprite);
  EXPECT_EQ(unit->hpBarSprite->getSpriteFrameName(), "hpBar.png");
  EXPECT_EQ(unit->hpBarSprite->getLocalZOrder(), 12);
  EXPECT_EQ(unit->hpBarSprite->getPosition(), engine::Vec2(-10, 60));

  ASSERT_TRUE(unit->iceSprite);
  EXPECT_EQ(unit->iceSprite->getParent(), unit.get());
  EXPECT_EQ(unit->iceSprite->getLocalZOrder(), 2);
  EXPECT_EQ(unit->iceSprite->getPosition(), engine::Vec2(0, 24));
  EXPECT_EQ(unit->iceSprite->getBlendFunc(), engine::BlendFunc::ADDITIVE);
  EXPECT_EQ(unit->iceSprite->getOpacity(), 0);
  EXPECT_FLOAT_EQ(unit->iceSprite->getScale(), 0.5f);

  ASSERT_TRUE(unit->bodySprite);
  // The body starts on the first idle frame of block 1: 8 x 1 + 1 = 9.
  EXPECT_EQ(unit->bodySprite->getSpriteFrameName(), "unit_soldier_idl_09.png");
  EXPECT_EQ(unit->bodySprite->getLocalZOrder(), 10);
  EXPECT_EQ(unit->bodySprite->getPosition(), engine::Vec2(0, 24));
  EXPECT_EQ(unit->bodySprite->getColor(), engine::Color3B::WHITE);

  EXPECT_EQ(frameNames(unit->faceAnimation), std::vector<std::string>{"face_soldier.png"});
  // File names count conditions from 1, the array from 0.
  for (int c = 1; c <= 5; ++c) {
    EXPECT_EQ(frameNames(unit->conditionAnimations[c - 1]), numbered(formatName("condition%d_", c), 1, 16)) << c;
  }
  // The stand pose belongs to previews, and the label appears only on request.
  EXPECT_FALSE(unit->standAnimation);
  EXPECT_FALSE(unit->deathCallLabel);
}

// The class decides which state tables are filled; the tags left out of a case must be wholly
// empty, since the vectors are compared for equality.
TEST_F(UnitNodeTest, StateAnimationsByKindOfUnit) {
  struct Case {
    int classId;
    std::vector<std::string> tags;
  };
  const std::vector<std::string> all = {"idl", "mov", "att", "die", "dmg", "thr", "cha"};
  const std::vector<std::string> noThrow = {"idl", "mov", "att", "die", "dmg"};
  const Case cases[] = {
      {1, all},       {25, all},                                      // player classes
      {31, noThrow},  {32, noThrow},                                  // the machines
      {51, noThrow},  {86, noThrow},                                  // monsters
      {87, {"idl", "mov", "att", "die"}}, {90, {"idl", "mov", "att", "die"}},  // bosses
  };
  for (const Case& c : cases) {
    auto unit = fighter(c.classId, 2);
    EXPECT_EQ(builtStateTags(*unit), c.tags) << c.classId;
  }
}

// A sheet numbers its frames in five blocks of eight, so block b starts at 8 x b + 1. Idle fills
// blocks 1 and 3 only, giving frames 9 to 16 and 25 to 32.
TEST_F(UnitNodeTest, StateFramesPerDirectionBlock) {
  auto unit = fighter(1);
  EXPECT_FALSE(unit->idleAnimations[0]);
  EXPECT_EQ(frameNames(unit->idleAnimations[1]), numbered("unit_soldier_idl_", 9, 16));
  EXPECT_FALSE(unit->idleAnimations[2]);
  EXPECT_EQ(frameNames(unit->idleAnimations[3]), numbered("unit_soldier_idl_", 25, 32));
  EXPECT_FALSE(unit->idleAnimations[4]);
  for (int b = 0; b < 5; ++b) {
    EXPECT_EQ(frameNames(unit->moveAnimations[b]), numbered("unit_soldier_mov_", 8 * b + 1, 8 * b + 8)) << b;
    // Damage takes just the first three frames of each block: block 2 gives 17 to 19, not 17 to
    // 24.
    EXPECT_EQ(frameNames(unit->damageAnimations[b]), numbered("unit_soldier_dmg_", 8 * b + 1, 8 * b + 3)) << b;
    EXPECT_FLOAT_EQ(unit->throwAnimations[b]->getDelayPerUnit(), 0.064f);
  }
}

// Side and class both shape the look: side 2 changes the bar picture for the goblin, while the
// tint falls on a player class on that side.
TEST_F(UnitNodeTest, EnemyLook) {
  auto goblin = fighter(51, 2);
  EXPECT_EQ(goblin->hpBarSprite->getSpriteFrameName(), "hpBar_r.png");
  EXPECT_FLOAT_EQ(goblin->hpBarSprite->getPositionX(), -10.f);
  EXPECT_FLOAT_EQ(goblin->hpBarSprite->getPositionY(), 42.f);
  EXPECT_FLOAT_EQ(goblin->shadowSprite->getScale(), 0.7f);
  EXPECT_EQ(goblin->bodySprite->getColor(), engine::Color3B::WHITE) << "monsters keep their colours";
  EXPECT_EQ(goblin->bodySprite->getSpriteFrameName(), "unit_goblin_idl_09.png");

  auto opponent = fighter(1, 2);
  EXPECT_EQ(opponent->bodySprite->getColor(), engine::Color3B(255, 156, 0)) << "an arena opponent is tinted";
  // A different colour is set first, so that the check fails if setOriginalColor does nothing.
  opponent->bodySprite->setColor(engine::Color3B::RED);
  opponent->setOriginalColor();
  EXPECT_EQ(opponent->bodySprite->getColor(), engine::Color3B(255, 156, 0));
  // Only currentSide changes and homeSide stays 2, which shows that the colour follows the side
  // the unit is on now.
  opponent->currentSide = 1;  // charmed over
  opponent->setOriginalColor();
  EXPECT_EQ(opponent->bodySprite->getColor(), engine::Color3B::WHITE);
}

TEST_F(UnitNodeTest, BossesStandTallWithTheirShadows) {
  auto redDragon = fighter(87, 2);
  EXPECT_FLOAT_EQ(redDragon->bodySprite->getScale(), 2.f);
  EXPECT_FLOAT_EQ(redDragon->shadowSprite->getScale(), 6.f);
  // That is 100 above the height of 24 at which a soldier's body stands.
  EXPECT_EQ(redDragon->bodySprite->getPosition(), engine::Vec2(0, 124)) << "lifted by its yOffset";

  auto francia = fighter(89, 2);
  EXPECT_FLOAT_EQ(francia->bodySprite->getScale(), 2.f);
  EXPECT_FLOAT_EQ(francia->shadowSprite->getScale(), 2.f);
  EXPECT_FALSE(francia->faceAnimation) << "no face above class 32";
  EXPECT_FALSE(francia->conditionAnimations[0]);
}

TEST_F(UnitNodeTest, PreviewHasOnlyShadowBodyAndItsPoses) {
  // With the image present, a missing ice sprite below is due to the preview and not to a missing
  // file.
  addIceImage();
  auto healer = fighter(5, 1, true);
  ASSERT_TRUE(healer);
  EXPECT_TRUE(healer->isSimple);
  EXPECT_TRUE(healer->sheetPlistName.empty());
  EXPECT_EQ(healer->shadowSprite->getPosition(), engine::Vec2(0, -4));
  EXPECT_FLOAT_EQ(healer->shadowSprite->getScale(), 2.f);
  EXPECT_EQ(healer->bodySprite->getSpriteFrameName(), "simple_unit_healer_idl_09.png");
  EXPECT_EQ(healer->getChildrenCount(), 2u) << "shadow and body only";
  EXPECT_FALSE(healer->hpBarSprite);
  EXPECT_FALSE(healer->hpBarBackSprite);
  EXPECT_FALSE(healer->iceSprite);

  // The fixture registers only frames 9 to 16 for a preview's idle, which is block 1; block 3
  // therefore has to stay empty.
  EXPECT_EQ(frameNames(healer->idleAnimations[1]), numbered("simple_unit_healer_idl_", 9, 16));
  EXPECT_EQ(frameNames(healer->standAnimation), std::vector<std::string>{"simple_unit_healer_std_09.png"});
  // The stand pose is not among the tables builtStateTags looks at, so it is checked on its own
  // above.
  EXPECT_EQ(builtStateTags(*healer), std::vector<std::string>{"idl"});
  EXPECT_FALSE(healer->idleAnimations[3]);
  // Face and condition animations are held by a preview too, though it adds no child nodes for
  // them.
  EXPECT_TRUE(healer->faceAnimation);
  for (const auto& condition : healer->conditionAnimations) EXPECT_TRUE(condition);
}

// Skill animations are indexed by slot, then by direction block. Each filled slot is compared
// frame by frame in all five blocks, and the remaining slots must be empty.
TEST_F(UnitNodeTest, SkillAnimationsOfTheClassesThatHaveThem) {
  // Here set is the digit after "skl" in the frame name, while first and count choose a run of
  // frames inside each block of eight. Two slots can thus share one set.
  struct Slot {
    int slot;
    int set;
    int first;
    int count;
    float delay;
  };
  struct Case {
    int classId;
    std::vector<Slot> slots;  // every other slot stays empty
  };
  // Class 9 splits set 0 between slot 2 (frames 1 to 4) and slot 3 (frames 5 to 8). Class 21 cuts
  // the same eight into runs of 2, 1 and 5.
  const Case cases[] = {
      {3, {{0, 0, 1, 8, 0.064f}}},
      {9, {{1, 1, 1, 8, 0.064f}, {2, 0, 1, 4, 0.032f}, {3, 0, 5, 4, 0.064f}}},
      {12, {{0, 0, 1, 8, 0.032f}, {1, 1, 1, 8, 0.064f}}},
      {21, {{0, 0, 1, 2, 0.064f}, {1, 0, 3, 1, 0.064f}, {2, 0, 4, 5, 0.064f}}},
      {22, {{0, 0, 1, 2, 0.064f}, {1, 0, 3, 1, 0.064f}, {2, 0, 4, 5, 0.064f}, {3, 1, 1, 8, 0.064f}}},
      {65, {{0, 0, 1, 8, 0.064f}}},
      {76, {{2, 0, 1, 4, 0.032f}, {3, 0, 5, 4, 0.064f}}},
      {1, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "class " << c.classId);
    auto unit = fighter(c.classId);
    const std::string key = unit->unitKey;
    // The braces start all four flags at false, so a class with no slots, such as class 1, expects
    // every slot to be empty.
    std::array<bool, 4> expected{};
    for (const Slot& s : c.slots) {
      expected[s.slot] = true;
      for (int b = 0; b < 5; ++b) {
        const engine::Animation* animation = unit->skillAnimations[s.slot][b];
        ASSERT_TRUE(animation) << "slot " << s.slot << " block " << b;
        // The last number is inclusive, hence the -1. For class 9, slot 3, block 2 this gives 8 x
        // 2 + 5 = 21 to 21 + 4 - 1 = 24.
        EXPECT_EQ(frameNames(animation),
                  numbered(formatName("unit_%s_skl%d_", key.c_str(), s.set), 8 * b + s.first, 8 * b + s.first + s.count - 1))
            << "slot " << s.slot << " block " << b;
        EXPECT_FLOAT_EQ(animation->getDelayPerUnit(), s.delay) << "slot " << s.slot;
      }
    }
    // Block 0 stands for the whole slot here, as the filled slots have all five blocks.
    for (int slot = 0; slot < 4; ++slot) {
      if (!expected[slot]) {
        EXPECT_FALSE(unit->skillAnimations[slot][0]) << "slot " << slot;
      }
    }
  }
}

TEST_F(UnitNodeTest, PreviewsBuildNoSkillAnimations) {
  // Class 9 fills three slots as a fighter, so empty ones here can only come from its being a
  // preview.
  auto knight = fighter(9, 1, true);
  for (const auto& slot : knight->skillAnimations) {
    for (const auto& animation : slot) EXPECT_FALSE(animation);
  }
  knight->setInitSkillAnimation(0, 8);
  EXPECT_FALSE(knight->skillAnimations[0][0]) << "asked directly, a preview still builds none";
}

// Both sides share the body, the bar and the class id; what differs is the side stored and the
// cube's frames.
TEST_F(UnitNodeTest, TowersOfBothSides) {
  struct Case {
    int side;
    const char* cube;
  };
  for (const Case& c : {Case{1, "cube_"}, Case{2, "cube_blue_"}}) {
    SCOPED_TRACE(c.side);
    engine::RefPtr<Unit> tower = createWith<Unit>(&Unit::initTowerUnit, c.side, engine::Vec2(625, 300), 5000.0);
    ASSERT_TRUE(tower);
    EXPECT_EQ(tower->homeSide, c.side);
    EXPECT_EQ(tower->currentSide, c.side);
    EXPECT_EQ(tower->unitId, 50000);
    EXPECT_EQ(tower->classId, 92);
    EXPECT_EQ(tower->level, 1);
    // The last argument of initTowerUnit ends up in the current, maximum and base hit points
    // alike.
    EXPECT_EQ(tower->hp, 5000);
    EXPECT_EQ(tower->maxHp, 5000);
    EXPECT_EQ(tower->baseMaxHp, 5000);

    EXPECT_EQ(tower->bodySprite->getSpriteFrameName(), "towerSpr.png");
    EXPECT_EQ(tower->bodySprite->getPosition(), engine::Vec2(0, 24));
    EXPECT_EQ(tower->hpBarSprite->getSpriteFrameName(), "gaugeBar2_blue.png");
    EXPECT_EQ(tower->hpBarSprite->getPosition(), engine::Vec2(-40, 160));
    EXPECT_EQ(tower->hpBarSprite->getLocalZOrder(), 22);
    // The back lies one unit left of and below the bar, and one z order beneath it.
    EXPECT_EQ(tower->hpBarBackSprite->getPosition(), engine::Vec2(-41, 159));
    EXPECT_EQ(tower->hpBarBackSprite->getOpacity(), 180);
    EXPECT_EQ(tower->hpBarBackSprite->getLocalZOrder(), 21);

    ASSERT_TRUE(tower->towerHpLabel);
    EXPECT_EQ(tower->towerHpLabel->getString(), "5.00K/5.00K");
    EXPECT_EQ(tower->towerHpLabel->getFontFile(), "fonts/TrebuchetMSBoldItalic.ttf");
    EXPECT_EQ(tower->towerHpLabel->getTextColor(), engine::Color4B(0, 168, 255, 255));
    EXPECT_TRUE(tower->towerHpLabel->getShadow().enabled);
    EXPECT_EQ(tower->towerHpLabel->getShadow().offset, engine::Size(2, -2));
    // Anchored at its top centre, the label hangs down from y 158, just under the bar's position
    // at 160.
    EXPECT_EQ(tower->towerHpLabel->getAnchorPoint(), engine::Vec2(0.5f, 1));
    EXPECT_EQ(tower->towerHpLabel->getPosition(), engine::Vec2(0, 158));

    // The cube spins through its 48 frames once it is on screen.
    ASSERT_TRUE(tower->statusEffectSprite);
    EXPECT_EQ(tower->statusEffectSprite->getPosition(), engine::Vec2(0, 90));
    EXPECT_EQ(tower->statusEffectSprite->getLocalZOrder(), 11);
    scene()->addChild(tower);
    // One step starts the animation and shows its first frame, which fixes the starting point for
    // the timing below.
    frames(1);
    EXPECT_EQ(tower->statusEffectSprite->getSpriteFrameName(), std::string(c.cube) + "01.png");
    // Frame 48 comes 47 delays after frame 1: 47 x 0.064 = 3.008 seconds. The extra 0.01 steps
    // past the exact boundary, where rounding could leave frame 47 showing.
    tick(0.064f * 47 + 0.01f);
    EXPECT_EQ(tower->statusEffectSprite->getSpriteFrameName(), std::string(c.cube) + "48.png");
    // One more delay passes the end of the 48 frames, a full turn of 3.072 seconds, so the first
    // frame returns.
    tick(0.064f);
    EXPECT_EQ(tower->statusEffectSprite->getSpriteFrameName(), std::string(c.cube) + "01.png") << "it loops";
    // Taken off the scene so that the next side's tower runs there alone.
    tower->removeFromParent();
  }
}

// The class id picks the body picture; everything else checked is the same for both kinds.
TEST_F(UnitNodeTest, MinesOfBothKinds) {
  struct Case {
    int classId;
    const char* body;
  };
  for (const Case& c : {Case{93, "mine_orb.png"}, Case{94, "mine_crystal.png"}}) {
    engine::RefPtr<Unit> mine = createWith<Unit>(&Unit::initResourceUnit, c.classId, engine::Vec2(500, 900), 1200.0);
    ASSERT_TRUE(mine);
    EXPECT_EQ(mine->classId, c.classId);
    // No side is passed in: a mine is on side 2 from the start.
    EXPECT_EQ(mine->homeSide, 2);
    EXPECT_EQ(mine->currentSide, 2);
    EXPECT_EQ(mine->unitId, 50000);
    EXPECT_EQ(mine->hp, 1200);
    EXPECT_EQ(mine->bodySprite->getSpriteFrameName(), c.body);
    EXPECT_EQ(mine->shadowSprite->getPosition(), engine::Vec2(0, -10));
    EXPECT_FLOAT_EQ(mine->shadowSprite->getScale(), 2.f);
    EXPECT_EQ(mine->shadowSprite->getOpacity(), 180);
    // Although on side 2, a mine uses hpBar.png, coloured yellow, and not the hpBar_r.png of an
    // enemy fighter.
    EXPECT_EQ(mine->hpBarSprite->getSpriteFrameName(), "hpBar.png");
    EXPECT_EQ(mine->hpBarSprite->getColor(), engine::Color3B::YELLOW);
    EXPECT_EQ(mine->hpBarSprite->getPosition(), engine::Vec2(-10, 60));
    // Bar and back use the towers' z orders, 22 and 21, rather than the 12 and 11 of fighters.
    EXPECT_EQ(mine->hpBarSprite->getLocalZOrder(), 22);
    EXPECT_EQ(mine->hpBarBackSprite->getLocalZOrder(), 21);
    // The hit point text belongs to towers, so a mine shows its state by the bar alone.
    EXPECT_FALSE(mine->towerHpLabel);
  }
}

}  // namespace
