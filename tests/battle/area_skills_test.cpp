// Area and special skill actions: line pillars, the knife spiral, ground objects, the collection of
// units around a caster, ether gathering, the warp and the monster's passive change.
#include <cmath>

#include "battle/objects/EffectObject.h"
#include "battle/objects/BoltObject.h"
#include "battle/objects/EtherObject.h"
#include "battle/objects/HurricaneObject.h"
#include "battle/objects/KnifeObject.h"
#include "engine/effects/ParticleSystem.h"
#include "engine/testing/ScriptedRandom.h"
#include "skill_board_fixture.h"

namespace battle_test {
namespace {

using engine::Vec2;

// Each test starts with a side 1 fighter at (600, 500). The distances in the tests are in board
// units, where a step up or down counts double: 45 across is 45, but 67 up is 134. Allow for that
// when moving a fighter or an orb.
class AreaSkillTest : public SkillBoardTest {
 protected:
  void SetUp() override {
    SkillBoardTest::SetUp();
    caster = placeFighter(board, 4, 1, Vec2(600, 500));
    ASSERT_NE(caster, nullptr);
  }

  // The orb goes on the board and into its orb list, then the creating reference is dropped, so
  // those two hold it and the returned pointer is only borrowed. The init check is an EXPECT
  // because ASSERT cannot be used in a function that returns a value.
  EtherObject* layOrb(Vec2 point, int value) {
    auto* orb = new EtherObject();
    EXPECT_TRUE(orb->init(value, point));
    board->addChild(orb, 10);
    board->etherOrbs.pushBack(orb);
    orb->release();
    return orb;
  }

  Unit* caster = nullptr;
};

TEST_F(AreaSkillTest, FireWallRaisesTenPillarsOneAfterAnotherFarBehindANearTarget) {
  Unit* target = placeFighter(board, 60, 2, Vec2(645, 500));  // 45 board units away
  caster->target = target;
  const size_t before = board->getChildrenCount();
  board->drawFireWall(caster, 71019);
  ASSERT_EQ(board->getChildrenCount(), before + 10);
  // Held by reference, since the pillars leave the board during the run and are still asked for
  // their parent afterwards. The count has to be asserted first, or stepping back ten from the end
  // could pass the beginning.
  const std::vector<engine::RefPtr<engine::Node>> pillars(board->getChildren().end() - 10, board->getChildren().end());
  // The last pillar stands at 600 + 900 = 1500 although the target is only 45 away: the target
  // gives the direction, not the length.
  EXPECT_NEAR(pillars.back()->getPositionX(), 1500.f, 1e-2f);
  EXPECT_EQ(pillars.back()->getLocalZOrder(), static_cast<int>(3030.f - 500.f));
  // Each pillar waits 0.05 i, then plays 16 cells of 0.04: the last is gone after 1.14 s.
  run(1.1f);
  // At 1.1 s the last pillar has 0.04 s left, while the first, with i = 1, ended at 0.05 + 0.64 =
  // 0.69 s.
  EXPECT_NE(pillars.back()->getParent(), nullptr);
  EXPECT_EQ(pillars.front()->getParent(), nullptr);
  run(0.1f);
  EXPECT_EQ(pillars.back()->getParent(), nullptr);
}

TEST_F(AreaSkillTest, LineSkillsAimedAtTheCasterTakeTheNearestEnemy) {
  placeFighter(board, 60, 2, Vec2(600, 590));
  caster->target = caster;
  const size_t before = board->getChildrenCount();
  board->drawShining(caster, 71058);
  ASSERT_EQ(board->getChildrenCount(), before + 10);
  EXPECT_NEAR(board->getChildren().back()->getPositionY(), 500.f + 450.f, 1e-2f);  // 900 board units up
  caster->target.reset();
  board->drawShining(caster, 71058);
  // No time has passed, so the first ten pillars still stand, and an unchanged count means that
  // the call without a target added none.
  EXPECT_EQ(board->getChildrenCount(), before + 10);
}

TEST_F(AreaSkillTest, KnifeSpiralTakesTenPointSixNineRealSecondsAtBothSpeeds) {
  for (float speed : {1.0f, 0.5f}) {
    dataManager->battleSpeed = speed;
    board->drawKnifeAround(caster, 71043);
    ASSERT_EQ(board->knives.size(), 1u);
    // Keeps the knife past its removal from the board, so that its last position can be read. Each
    // pass must leave the list empty, because the next one expects exactly one knife in it.
    const engine::RefPtr<KnifeObject> knife(board->knives.at(0));
    EXPECT_EQ(knife->damage, static_cast<int>(std::floor(1.5f * static_cast<float>(caster->getAttackDamageValue(71043)))));
    run(10.6f);
    EXPECT_TRUE(knife->isActive) << speed;
    EXPECT_EQ(board->knives.size(), 1u);
    run(0.2f);
    EXPECT_FALSE(knife->isActive) << speed;
    EXPECT_TRUE(board->knives.empty());
    EXPECT_EQ(knife->getParent(), nullptr);
    // The flight ends 211.12 to the right and 107.59 below the start, at about (811.12, 392.41),
    // whatever the battle speed.
    EXPECT_NEAR(knife->getPositionX() - 600.f, 2.03f * 104.f, 1e-2f);
    EXPECT_NEAR(knife->getPositionY() - 500.f, 2.03f * -53.f, 1e-2f);
  }
}

TEST_F(AreaSkillTest, AFirePatchRenewsTheLastObjectWithinFifteenOfAnyKind) {
  board->makeBottleObject(Vec2(600, 600), EffectObject::HealingPool, 25, caster);
  board->makeBottleObject(Vec2(610, 610), EffectObject::PoisonPool, 25, caster);  // another kind: laid
  ASSERT_EQ(board->groundEffects.size(), 2u);
  // The point is 15 from the healing pool on each axis and 5 from the poison pool. Only the later
  // one goes from 25 to 40, and no patch is added.
  board->makeFireObject(Vec2(615, 615), 40, caster);
  ASSERT_EQ(board->groundEffects.size(), 2u);
  EXPECT_EQ(board->groundEffects.at(0)->lifeTime, 25);
  EXPECT_EQ(board->groundEffects.at(1)->lifeTime, 40);
  board->makeFireObject(Vec2(630, 600), 40, caster);  // 20 from the poison pool, 30 from the other
  ASSERT_EQ(board->groundEffects.size(), 3u);
  EXPECT_EQ(board->groundEffects.at(2)->kind, EffectObject::FirePatch);
  EXPECT_EQ(board->groundEffects.at(2)->getLocalZOrder(), static_cast<int>(3000.f - 600.f));
}

TEST_F(AreaSkillTest, APoolRenewsOnlyItsOwnKindWithinFiftyAndNothingIsLaidOnceTheBattleStops) {
  board->makeBottleObject(Vec2(600, 600), EffectObject::SpeedPool, 25, caster);
  // Lowered by hand so that the renewal shows; left at 25, the check below would pass without one.
  board->groundEffects.at(0)->lifeTime = 3;
  // This is 50 off on both axes, about 70.7 in a straight line, and still renews: the limit holds
  // per axis and includes 50. At 651, one step further across, a second pool is laid.
  board->makeBottleObject(Vec2(650, 550), EffectObject::SpeedPool, 25, caster);
  ASSERT_EQ(board->groundEffects.size(), 1u);
  EXPECT_EQ(board->groundEffects.at(0)->lifeTime, 25);
  board->makeBottleObject(Vec2(651, 600), EffectObject::SpeedPool, 25, caster);
  EXPECT_EQ(board->groundEffects.size(), 2u);
  board->battleState = kBattleStageCleared;
  board->makeBottleObject(Vec2(900, 900), EffectObject::ExpPool, 25, caster);
  board->makeFireObject(Vec2(900, 900), 25, caster);
  EXPECT_EQ(board->groundEffects.size(), 2u);
}

TEST_F(AreaSkillTest, AroundUseSkillTakesAlliesOrVisibleEnemiesWithinTheRange) {
  Unit* ally = placeFighter(board, 1, 1, Vec2(600, 567));     // 134 board units: inside 3 x 45
  Unit* farAlly = placeFighter(board, 1, 1, Vec2(600, 568));  // 136: outside
  Unit* enemy = placeFighter(board, 60, 2, Vec2(700, 500));
  Unit* hidden = placeFighter(board, 60, 2, Vec2(650, 500));
  hidden->isHidden = true;
  Unit* fallen = placeFighter(board, 1, 1, Vec2(610, 500));
  fallen->isAlive = false;

  board->aroundUseSkill(caster, 3, true, true);
  ASSERT_EQ(caster->inRangeTargets.size(), 2u);
  // The order is checked too: the caster comes after the ally although it was placed first.
  EXPECT_EQ(caster->inRangeTargets[0].get(), ally);
  EXPECT_EQ(caster->inRangeTargets[1].get(), caster);

  board->aroundUseSkill(caster, 3, false, false);
  // The second call replaces the earlier list instead of adding to it. The enemy 100 away is
  // taken, and the hidden one is left out although it is nearer, at 50.
  ASSERT_EQ(caster->inRangeTargets.size(), 1u);
  EXPECT_EQ(caster->inRangeTargets[0].get(), enemy);
  (void)farAlly;
}

TEST_F(AreaSkillTest, GatheringTakesOrbsUnder135BoardUnitsAndCreditsThemOnArrival) {
  caster->passiveSkills.push_back(73024);
  layOrb(Vec2(734, 500), 3);                    // 134 across: gathered
  EtherObject* edge = layOrb(Vec2(735, 500), 3);  // 135: left
  EtherObject* above = layOrb(Vec2(600, 570), 3);  // 70 up counts 140: left
  // The pool need not start at zero, so the checks compare with its value before the gathering.
  const int pool = board->ether.etherPool;
  board->etherGatherImpact(caster);
  EXPECT_TRUE(edge->isActive);
  EXPECT_TRUE(above->isActive);
  run(0.45f);
  EXPECT_EQ(board->ether.etherPool, pool);
  run(0.1f);
  EXPECT_EQ(board->ether.etherPool, pool + 6);  // doubled by the passive
  EXPECT_DOUBLE_EQ(caster->etherGained, 6);
  EXPECT_EQ(board->etherOrbs.size(), 2u);
  ASSERT_FALSE(screen.questGoals.empty());
  EXPECT_EQ(screen.questGoals.back(), std::make_pair(7, 6.0));
}

TEST_F(AreaSkillTest, TheArenaOpponentsGatheringFillsItsOwnPool) {
  dataManager->BattleType = kBattleArena;
  Unit* opponent = placeFighter(board, 4, 2, Vec2(600, 1200));
  layOrb(Vec2(620, 1200), 5);
  const int pool = board->ether.etherPool;
  board->etherGatherImpact(opponent);
  run(0.6f);
  EXPECT_EQ(board->ether.enemyEtherPool, 5);
  EXPECT_EQ(board->ether.etherPool, pool);
}

TEST_F(AreaSkillTest, AWarpAtANearTargetLandsBehindTheStart) {
  Unit* target = placeFighter(board, 60, 2, Vec2(610, 500));  // 10 board units
  caster->target = target;
  board->toWarpAttack(caster, 71023);
  // The landing point is 22.5 short of the target, 610 - 22.5 = 587.5. The caster stood only 10
  // away, so that point lies 12.5 behind it.
  EXPECT_NEAR(caster->getPositionX(), 587.5f, 1e-3f);
  EXPECT_EQ(caster->actionState, 7);

  caster->target.reset();
  // Both states are set to values other than the expected 0 and 1, so that the reset for a missing
  // target can be seen.
  caster->actionState = 2;
  caster->decisionState = 3;
  board->toWarpAttack(caster, 71023);
  EXPECT_EQ(caster->actionState, 0);
  EXPECT_EQ(caster->decisionState, 1);
}

TEST_F(AreaSkillTest, PassiveChangeLeavesOneOfFourPassivesAfterHalfASecond) {
  caster->passiveSkills = {73001, 73026};
  // The draws are used in order: 2 leaves 73005 after the first change, 0 leaves 73003 after the
  // second. The old list is emptied at once, and the new passive comes only later.
  engine::testing::ScriptedRandom random({2, 0});
  board->changePassiveImpact(caster);
  EXPECT_TRUE(caster->passiveSkills.empty());
  run(0.6f);
  EXPECT_EQ(caster->passiveSkills, std::vector<int32_t>{73005});
  board->changePassiveImpact(caster);
  run(0.6f);
  EXPECT_EQ(caster->passiveSkills, std::vector<int32_t>{73003});
}

// The charm effect is stopped through the budget, so it must also be counted in it: otherwise the
// budget would read one system fewer than there are.
TEST_F(AreaSkillTest, PassiveChangeCountsTheSystemItGivesBack) {
  engine::ParticleSystem* other = board->makeBudgetParticle("particle/shining.plist");
  ASSERT_NE(other, nullptr);
  board->addChild(other, 1);
  ASSERT_EQ(board->budgets.particleCount, 1);
  dataManager->maxParticleCount = 1;  // spent: the charm effect does not ask
  board->changePassiveImpact(caster);
  // The count passes the maximum of 1, which shows that the charm effect is counted even when the
  // budget is spent.
  EXPECT_EQ(board->budgets.particleCount, 2);
  run(0.6f);
  EXPECT_EQ(board->budgets.particleCount, 1);  // the other system is still alive
}

// Skill objects do not own the caster that made them: once it is gone for good their owner reads
// as missing, and nothing touches the freed fighter.
TEST_F(AreaSkillTest, ObjectsOutliveTheirOwnerWithoutHoldingIt) {
  Unit* target = placeFighter(board, 60, 2, Vec2(600, 700));
  target->hp = target->maxHp = 1e6;
  caster->target = target;
  caster->goalPoint = target->getPosition();
  board->drawKnifeAround(caster, 71043);
  board->drawMultiShot(caster, 71004);
  board->drawHurricane(caster, 71061);
  board->makeFireObject(Vec2(300, 300), 20, caster);
  const engine::RefPtr<KnifeObject> knife(board->knives.at(0));
  const engine::RefPtr<BoltObject> bolt(board->bolts.at(0));
  const engine::RefPtr<EffectObject> patch(board->groundEffects.at(0));
  // The hurricane is looked up among the board's children by its type, and the assertion after the
  // loop guards the later reads.
  HurricaneObject* hurricane = nullptr;
  for (engine::Node* child : board->getChildren()) {
    if (auto* h = dynamic_cast<HurricaneObject*>(child)) hurricane = h;
  }
  ASSERT_NE(hurricane, nullptr);
  const engine::RefPtr<HurricaneObject> heldHurricane(hurricane);

  // The fighter must leave both its parent and the unit list before it is freed, as each holds a
  // reference. The fixture's pointer is then cleared because it would dangle.
  caster->resetThisUnit();
  caster->removeFromParent();
  board->units.eraseObject(caster);  // the last reference: the fighter is freed
  caster = nullptr;
  EXPECT_EQ(knife->owner.get(), nullptr);
  EXPECT_EQ(bolt->owner.get(), nullptr);
  EXPECT_EQ(patch->owner.get(), nullptr);
  EXPECT_EQ(hurricane->owner.get(), nullptr);
  // Nothing is expected of this last stretch beyond getting through it: the objects go on being
  // updated with no owner to ask.
  run(2.f);
  board->oneSecondEvent(0.5f);
  board->oneSecondEvent(0.5f);
  run(0.5f);
}

}  // namespace
}  // namespace battle_test
