// Choosing an action from the battle macro and starting it: entry order, cooldown and ether tests,
// the enemy's ether lottery, the summon caps, the charge thresholds and reach, paying for a skill,
// and what a vanished target or a rebuilt macro leaves behind.
#include "act_fixture.h"
#include "engine/testing/ScriptedRandom.h"

namespace battle_test {
namespace {

using ActionChoiceTest = ActTest;

constexpr int kSoldier = 1;
constexpr int kAlchemist = 11;
constexpr int kNecromancer = 14;
constexpr int kGoblin = 51;

TEST_F(ActionChoiceTest, TheFirstEntryThatFindsATargetIsTaken) {
  Unit* me = addFighter(kSoldier, 1, {625, 300});
  Unit* enemy = addFighter(kGoblin, 2, {625, 700});
  me->clearBattleMacroList();
  SkillInfo* revenge = me->addBattleMacroEntry(70000);
  revenge->enabled = true;
  revenge->targetCondition = 1602;  // the last attacker: there is none yet
  SkillInfo* attack = me->addBattleMacroEntry(70000);
  attack->enabled = true;
  board->searchingTargetProcess(me);
  EXPECT_EQ(me->currentSkill, attack);
  EXPECT_EQ(me->target.get(), enemy);
  EXPECT_EQ(me->actionCode, 70000);
  EXPECT_EQ(me->decisionState, 2);
}

TEST_F(ActionChoiceTest, SkillsWaitForCooldownAboveNeededAndForEther) {
  Unit* me = addFighter(kSoldier, 1, {625, 300});
  addFighter(kGoblin, 2, {625, 700});
  SkillInfo* skill = giveOnlySkill(me, 71001);
  skill->etherCost = 30;
  board->ether.etherPool = 30;
  skill->cooldownProgress = skill->cooldownNeeded;
  board->searchingTargetProcess(me);
  EXPECT_EQ(me->currentSkill, nullptr) << "reaching the cooldown is not enough";
  skill->cooldownProgress = skill->cooldownNeeded + 0.5f;
  board->ether.etherPool = 29;
  board->searchingTargetProcess(me);
  EXPECT_EQ(me->currentSkill, nullptr) << "the pool cannot pay";
  board->ether.etherPool = 30;
  board->searchingTargetProcess(me);
  EXPECT_EQ(me->currentSkill, skill);
  EXPECT_EQ(board->ether.etherPool, 30) << "choosing pays nothing";
}

// Increments of a whole number (speed 4 gives 3 a frame once a frame is short enough for the charge
// factor to be 1) land exactly on a cooldown of 3000. Growth goes on while the progress has not
// passed what is needed, and readiness asks for more than that, so the skill still comes round.
TEST_F(ActionChoiceTest, ACooldownThatLandsExactlyOnItsNeedStillBecomesReady) {
  Unit* me = addFighter(kSoldier, 1, {625, 300});
  Unit* enemy = addFighter(kGoblin, 2, {625, 320});
  enemy->canAct = false;
  SkillInfo* skill = giveOnlySkill(me, 71001);
  ASSERT_EQ(skill->cooldownNeeded, 3000.f);
  skill->cooldownProgress = 0;
  me->baseSpeed = 4;
  board->ether.etherPool = 1000;
  me->chargeTimer = 500;
  bool cast = false;
  for (int frame = 0; frame < 1010 && !cast; ++frame) {
    board->update(0.01f);
    cast = me->actionState == 7;
  }
  EXPECT_TRUE(cast);
  EXPECT_EQ(skill->cooldownProgress, 0.f);
}

TEST_F(ActionChoiceTest, EnemiesOutsideTheArenaCastByLotteryAndInTheArenaFromTheirPool) {
  Unit* enemy = addFighter(kGoblin, 2, {625, 1000});
  addFighter(kSoldier, 1, {625, 300});
  SkillInfo* skill = giveOnlySkill(enemy, 71001);
  skill->etherCost = 0;
  {
    engine::testing::ScriptedRandom random({-999, -1000});
    board->searchingTargetProcess(enemy);
    EXPECT_EQ(enemy->currentSkill, nullptr);
    board->searchingTargetProcess(enemy);
    EXPECT_EQ(enemy->currentSkill, skill);
    EXPECT_EQ(random.ranges(), (std::vector<std::pair<double, double>>{{-1000, 0}, {-1000, 0}}));
  }
  dataManager->BattleType = kBattleArena;
  skill->etherCost = 10;
  board->ether.enemyEtherPool = 9;
  engine::testing::ScriptedRandom random;
  board->searchingTargetProcess(enemy);
  EXPECT_EQ(enemy->currentSkill, nullptr);
  board->ether.enemyEtherPool = 10;
  board->searchingTargetProcess(enemy);
  EXPECT_EQ(enemy->currentSkill, skill);
  EXPECT_TRUE(random.draws().empty());
}

TEST_F(ActionChoiceTest, ASkillWhoseTargetHasItsStatusGivesWayToTheNextEntry) {
  Unit* me = addFighter(kSoldier, 1, {625, 300});
  Unit* enemy = addFighter(kGoblin, 2, {625, 700});
  me->clearBattleMacroList();
  SkillInfo* slow = me->addBattleMacroEntry(71071);  // lays speedDown (6) on the target
  slow->enabled = true;
  slow->etherCost = 0;
  slow->cooldownProgress = slow->cooldownNeeded + 1;
  SkillInfo* attack = me->addBattleMacroEntry(70000);
  attack->enabled = true;
  board->searchingTargetProcess(me);
  EXPECT_EQ(me->currentSkill, slow);
  board->drawBuffUnit(enemy, 6, 5);
  board->searchingTargetProcess(me);
  EXPECT_EQ(me->currentSkill, attack);
}

TEST_F(ActionChoiceTest, AnEnemyWithAggroDrawsTheEnemyFindersFirst) {
  Unit* me = addFighter(kSoldier, 1, {625, 300});
  Unit* nearEnemy = addFighter(kGoblin, 2, {625, 400});
  Unit* taunting = addFighter(kGoblin, 2, {625, 900});
  board->drawBuffUnit(taunting, 22, 25);
  EXPECT_EQ(board->getTargetByCondition(me, 1102, 0), taunting);
  EXPECT_EQ(board->getTargetByCondition(me, 1201, 0), taunting);
  EXPECT_EQ(board->getTargetByCondition(me, 1108, 0), nullptr) << "ally finders know no aggro";
  EXPECT_NE(nearEnemy, nullptr);
}

TEST_F(ActionChoiceTest, ASideWithTwentyFiveSkeletonsRaisesNoMore) {
  Unit* necromancer = addFighter(kNecromancer, 1, {625, 300});
  SkillInfo* raise = giveOnlySkill(necromancer, 71035);
  raise->etherCost = 0;
  raise->targetCondition = 1105;
  board->counts.ownSkeletonCount = 25;
  board->searchingTargetProcess(necromancer);
  EXPECT_EQ(necromancer->currentSkill, nullptr);
  board->counts.ownSkeletonCount = 24;
  board->counts.enemySkeletonCount = 25;  // the other side's count does not matter
  board->searchingTargetProcess(necromancer);
  EXPECT_EQ(necromancer->currentSkill, raise);
}

TEST_F(ActionChoiceTest, AlchemistsThrowAtTheNearestHurtAllyFirst) {
  Unit* alchemist = addFighter(kAlchemist, 1, {625, 300});
  Unit* hurt = addFighter(kSoldier, 1, {700, 300});
  Unit* enemy = addFighter(kGoblin, 2, {625, 700});
  alchemist->setResetMacro();
  board->searchingTargetProcess(alchemist);
  EXPECT_EQ(alchemist->target.get(), enemy);
  hurt->hp = hurt->maxHp * 0.9;
  board->searchingTargetProcess(alchemist);
  EXPECT_EQ(alchemist->target.get(), hurt);
}

// Charge thresholds: (9 - speed) x 8 up to speed 8, then 8; an alchemist always 70. A target at
// exactly the attack range is in reach.
TEST_F(ActionChoiceTest, BasicAttackStartsOnceChargedAndInReach) {
  struct Case {
    int classId, speed;
    float charge, distance;
    bool attacks;
  };
  const Case cases[] = {
      {kSoldier, 2, 60, 45, true},      {kSoldier, 1, 60, 45, false},      {kSoldier, 9, 8, 45, true},
      {kSoldier, 12, 7.9f, 45, false},  {kAlchemist, 9, 69.9f, 45, false}, {kAlchemist, 1, 70, 45, true},
      {kSoldier, 8, 100, 45.5f, false},
  };
  for (const Case& c : cases) {
    Unit* me = addFighter(c.classId, 1, {625, 300});
    Unit* enemy = addFighter(kGoblin, 2, {625 + c.distance, 300});
    me->setResetMacro();
    me->attackRange = 1;
    me->baseSpeed = c.speed;
    me->chargeTimer = c.charge;
    me->currentSkill = me->battleMacro.front().get();
    me->target = enemy;
    me->actionCode = 70000;
    me->decisionState = 2;
    board->actionDoingProcess(me);
    EXPECT_EQ(me->actionState == 2, c.attacks) << c.classId << " speed " << c.speed << " charge " << c.charge;
    EXPECT_EQ(me->decisionState, c.attacks ? 3 : 1);
    EXPECT_EQ(me->chargeTimer, c.attacks ? 0.f : c.charge) << "the attack step resets the charge";
    me->isAlive = enemy->isAlive = false;
  }
}

TEST_F(ActionChoiceTest, ADueSkillIsPaidCooledShownAndCast) {
  Unit* me = addFighter(kSoldier, 1, {625, 300});
  Unit* enemy = addFighter(kGoblin, 2, {625, 320});  // within the soldier's reach of 45
  SkillInfo* skill = giveOnlySkill(me, 71001);
  skill->etherCost = 40;
  board->ether.etherPool = 100;
  me->chargeTimer = 100;
  board->searchingTargetProcess(me);
  ASSERT_EQ(me->decisionState, 2);
  ASSERT_EQ(me->target.get(), enemy);
  const size_t children = board->getChildren().size();
  board->actionDoingProcess(me);
  EXPECT_EQ(board->ether.etherPool, 60);
  EXPECT_EQ(me->etherSpent, 40);
  EXPECT_EQ(skill->cooldownProgress, 0.f);
  EXPECT_EQ(me->decisionState, 3);
  EXPECT_EQ(me->actionState, 7);
  EXPECT_EQ(screen.goalTotal(8), 40);
  EXPECT_EQ(screen.goalTotal(24), 1);
  EXPECT_GT(board->getChildren().size(), children) << "the skill's name floats over the caster";
}

TEST_F(ActionChoiceTest, AnEnemyOutsideTheArenaPaysNothing) {
  Unit* enemy = addFighter(kGoblin, 2, {625, 320});
  Unit* me = addFighter(kSoldier, 1, {625, 300});
  SkillInfo* skill = giveOnlySkill(enemy, 71001);
  skill->etherCost = 40;
  enemy->chargeTimer = 100;
  enemy->currentSkill = skill;
  enemy->target = me;
  enemy->actionCode = 71001;
  enemy->decisionState = 2;
  board->actionDoingProcess(enemy);
  EXPECT_EQ(enemy->decisionState, 3);
  EXPECT_EQ(board->ether.enemyEtherPool, 0);
  EXPECT_TRUE(screen.questGoals.empty());
}

// A target that was released reads as missing: the unit idles and chooses again.
TEST_F(ActionChoiceTest, AReleasedTargetSendsTheUnitBackToChoosing) {
  Unit* me = addFighter(kSoldier, 1, {625, 300});
  Unit* enemy = addFighter(kGoblin, 2, {625, 700});
  me->setResetMacro();
  board->searchingTargetProcess(me);
  ASSERT_EQ(me->target.get(), enemy);
  board->units.eraseObject(enemy);
  enemy->removeFromParent();
  frames(1);  // the creation's autorelease goes with the frame
  EXPECT_EQ(me->target.get(), nullptr);
  board->actionDoingProcess(me);
  EXPECT_EQ(me->decisionState, 1);
  EXPECT_EQ(me->actionState, 0);
}

// Rebuilding the macro (a rebirth, a skill page) deletes the chosen entry with it.
TEST_F(ActionChoiceTest, ARebuiltMacroClearsTheChosenEntry) {
  Unit* me = addFighter(kSoldier, 1, {625, 300});
  addFighter(kGoblin, 2, {625, 700});
  me->setResetMacro();
  board->searchingTargetProcess(me);
  ASSERT_EQ(me->decisionState, 2);
  me->setBestMacro();
  EXPECT_EQ(me->currentSkill, nullptr);
  EXPECT_EQ(me->decisionState, 1);
  me->decisionState = 2;  // even if something put it back
  board->actionDoingProcess(me);
  EXPECT_EQ(me->decisionState, 1);
}

TEST_F(ActionChoiceTest, NothingHappensOutsideARunningBattle) {
  Unit* me = addFighter(kSoldier, 1, {625, 300});
  addFighter(kGoblin, 2, {625, 700});
  me->setResetMacro();
  board->battleState = kBattleStageCleared;
  board->searchingTargetProcess(me);
  EXPECT_EQ(me->decisionState, 1);
  EXPECT_EQ(me->target.get(), nullptr);
}

}  // namespace
}  // namespace battle_test
