// Deaths on the board: kill rewards, own losses, the revival ward, the once-only guards, leaving the
// field, the arena bench and revival.
#include <gtest/gtest.h>

#include "combat_fixture.h"
#include "engine/testing/ScriptedRandom.h"

namespace battle_test {
namespace {

using engine::Vec2;
using engine::testing::ScriptedRandom;

class DeathTest : public CombatTest {
 protected:
  // Kills a unit through the attackerless road and lets the board notice it.
  void kill(Unit* unit) {
    board->damageProcessUnit(unit, unit->hp + 1, 71999, false, false);
    ASSERT_FALSE(unit->isAlive);
  }
};

TEST_F(DeathTest, EnemyKillPaysEtherCoinsAndQuestsToTheKiller) {
  Unit* killer = fighter(1, 1, Vec2(600, 500), 5);
  Unit* enemy = fighter(51, 2, Vec2(600, 560), 5);
  enemy->classRank = 4;
  enemy->lastAttacker = killer;
  enemy->hp = 0;
  enemy->isAlive = false;
  board->wave.enemiesLeft = 7;
  board->wave.enemyTotal = 10;
  const int ether = board->ether.etherPool;
  ScriptedRandom random({0.5, 0, 0});  // ether f; the orb's offsets
  board->toDieProcess(enemy);
  const float expectedEther = 4.f * (0.45f + 0.8f * 0.5f);
  EXPECT_EQ(board->ether.etherPool, ether + static_cast<int>(expectedEther));
  EXPECT_EQ(board->wave.enemiesLeft, 6);
  EXPECT_EQ(screen.enemyCountLabel, "6/10");
  EXPECT_EQ(killer->battleKills, 1);
  EXPECT_EQ(killer->totalKills, 1);
  EXPECT_FLOAT_EQ(killer->etherGained, expectedEther);
  EXPECT_GT(killer->coinsEarned, 0);
  EXPECT_EQ(questCalls(1), 1);
  EXPECT_EQ(questCalls(6), 1);
  EXPECT_EQ(enemy->actionState, 3);
  // The non-boss box draw of 0..1000 is among the draws.
  const auto ranges = random.ranges();
  EXPECT_NE(std::find(ranges.begin(), ranges.end(), std::make_pair(0.0, 1000.0)), ranges.end());
  EXPECT_EQ(screen.count("giveExpForAllUnits"), 1);
}

TEST_F(DeathTest, SecondNoticeOfADeathPaysNothing) {
  Unit* enemy = fighter(51, 2, Vec2(600, 560));
  board->wave.enemiesLeft = 7;
  kill(enemy);  // the attackerless hit's reaction processes the death
  EXPECT_EQ(board->wave.enemiesLeft, 6);
  board->toDieProcess(enemy);
  EXPECT_EQ(board->wave.enemiesLeft, 6);
  EXPECT_EQ(questCalls(1), 1);
}

TEST_F(DeathTest, KillerThatIsGoneReadsAsNone) {
  Unit* killer = fighter(1, 1, Vec2(600, 500));
  Unit* enemy = fighter(51, 2, Vec2(600, 560));
  killer->critical = 0;
  board->damageProcessUnit(killer, enemy, 1, 70000, false);
  ASSERT_EQ(enemy->lastAttacker.get(), killer);
  // The killer leaves the board for good and is freed, as the body trim does.
  board->units.eraseObject(killer);
  killer->removeFromParent();
  EXPECT_FALSE(enemy->lastAttacker);
  board->wave.enemiesLeft = 3;
  kill(enemy);
  EXPECT_EQ(board->wave.enemiesLeft, 2);
  EXPECT_EQ(questCalls(1), 1);
  EXPECT_EQ(questCalls(6), 0);  // no kill statistics without a killer
}

TEST_F(DeathTest, OwnLossCostsConditionOnlyInStageBattlesFromStateThree) {
  struct Case {
    int state, battleType;
    int lifeLost;
  };
  const Case cases[] = {{1, 0, 0}, {2, 0, 0}, {3, 0, 1}, {5, 0, 1}, {5, 4, 0}};
  for (const Case& c : cases) {
    userData->currentState = c.state;
    dataManager->BattleType = c.battleType;
    Unit* own = fighter(1, 1, Vec2(600, 500));
    own->conditionLife = 6;
    kill(own);
    EXPECT_EQ(own->deaths, 1);
    EXPECT_EQ(own->conditionLife, 6 - c.lifeLost) << c.state << " " << c.battleType;
  }
}

TEST_F(DeathTest, RevivalWardBringsAnOwnUnitBackWithoutRewards) {
  Unit* own = fighter(1, 1, Vec2(600, 500));
  board->drawBuffUnit(own, 26, 10);
  // The hit's reaction notices the death at once, and the ward brings the unit straight back.
  board->damageProcessUnit(own, own->hp + 1, 71999, false, false);
  EXPECT_TRUE(own->isAlive);
  EXPECT_EQ(own->hp, own->maxHp);
  EXPECT_FALSE(board->isBuffCheckUnit(own, 26, true));
  EXPECT_EQ(own->deaths, 0);
  EXPECT_TRUE(own->justRevived);
}

TEST_F(DeathTest, RevivalWardOnAUnitThatCannotReviveLetsTheDeathCount) {
  // A charmed monster fights for the player and carries the ward; monsters never revive, so its
  // death is processed as any other and pays its kill.
  Unit* monster = fighter(51, 2, Vec2(600, 560));
  monster->currentSide = 1;
  board->drawBuffUnit(monster, 26, 10);
  ASSERT_TRUE(board->isBuffCheckUnit(monster, 26, false));
  board->wave.enemiesLeft = 4;
  kill(monster);
  EXPECT_FALSE(monster->isAlive);
  EXPECT_EQ(monster->actionState, 3);
  EXPECT_EQ(board->wave.enemiesLeft, 3);
  EXPECT_EQ(questCalls(1), 1);
}

TEST_F(DeathTest, ArenaKillsPayNothing) {
  dataManager->BattleType = kBattleArena;
  Unit* enemy = fighter(1, 2, Vec2(600, 560));
  board->wave.enemiesLeft = 4;
  const int ether = board->ether.etherPool;
  kill(enemy);
  EXPECT_EQ(board->wave.enemiesLeft, 4);
  EXPECT_EQ(board->ether.etherPool, ether);
  EXPECT_EQ(board->itemBoxes.size(), 0u);
}

TEST_F(DeathTest, GreatBossDropsEightBoxesAndEightPortions) {
  Unit* boss = fighter(87, 2, Vec2(600, 900));
  boss->isBoss = true;
  boss->bossPhase = 6;  // no phase boxes
  const double crystals = userData->getCrystal();
  kill(boss);
  EXPECT_EQ(board->itemBoxes.size(), 8u);
  EXPECT_GE(userData->getCrystal() - crystals, 2 * 50.0);
}

TEST_F(DeathTest, BossBoxesStopAtTheFreePlaces) {
  userData->itemList.resize(445);
  Unit* boss = fighter(88, 2, Vec2(600, 900));
  boss->isBoss = true;
  boss->bossPhase = 6;
  kill(boss);
  EXPECT_EQ(board->itemBoxes.size(), 5u);
}

TEST_F(DeathTest, DeathExplosionHurtsNeighboursThoughItsBearerFell) {
  Unit* bearer = fighter(1, 1, Vec2(600, 500), 20);
  Unit* near = fighter(51, 2, Vec2(650, 510));
  Unit* far = fighter(51, 2, Vec2(600, 560));  // board distance 120
  bearer->passiveSkills.push_back(73002);
  const double nearHp = near->hp;
  const double farHp = far->hp;
  kill(bearer);
  EXPECT_LT(near->hp, nearHp);
  EXPECT_EQ(far->hp, farHp);
}

TEST_F(DeathTest, ReviveSkillSparesSkeletonsMachinesSummonsAndMonsters) {
  Unit* caster = fighter(5, 1, Vec2(600, 500));
  struct Case {
    int classId;
    bool summoned, timed, revives;
  };
  const Case cases[] = {{1, false, false, true},  {54, false, false, false}, {55, false, false, false},
                        {31, false, false, false}, {2, true, false, false},  {2, false, true, false},
                        {51, false, false, false}};
  for (const Case& c : cases) {
    Unit* fallen = fighter(c.classId, 1, Vec2(620, 500));
    fallen->isSummoned = c.summoned;
    fallen->isTimed = c.timed;
    fallen->hp = 0;
    fallen->isAlive = false;
    caster->target = fallen;
    board->resurrectionImpact(caster);
    EXPECT_EQ(fallen->isAlive, c.revives) << c.classId;
  }
  EXPECT_EQ(caster->resurrections, 7);
}

TEST_F(DeathTest, RevivableBodiesNeverLeaveTheFieldForGood) {
  // Corpse explosions and raised skeletons ask the board to remove bodies of any side; only those
  // that would leave anyway go.
  Unit* own = fighter(1, 1, Vec2(600, 500));
  Unit* monster = fighter(51, 2, Vec2(600, 560));
  Unit* clone = fighter(1, 1, Vec2(640, 500));
  clone->isTimed = true;
  for (Unit* body : {own, monster, clone}) {
    body->hp = 0;
    body->isAlive = false;
    board->removeWaitAndHide(body);
  }
  EXPECT_TRUE(own->isOnBoard);
  EXPECT_FALSE(board->fallenUnits.contains(own));
  EXPECT_FALSE(monster->isOnBoard);
  EXPECT_TRUE(board->fallenUnits.contains(monster));
  EXPECT_FALSE(clone->isOnBoard);
  // The own body still revives later.
  EXPECT_TRUE(board->resurrectionUnit(own, false));
}

TEST_F(DeathTest, ArenaBenchRevivesAndParksTheUnit) {
  dataManager->BattleType = kBattleArena;
  Unit* own = fighter(1, 1, Vec2(600, 500));
  kill(own);
  board->removeWaitWithArena(own);
  EXPECT_TRUE(own->isAlive);
  EXPECT_FALSE(own->isJoined);
  EXPECT_EQ(own->getPosition(), Vec2(0, -10000));
}

TEST_F(DeathTest, CastleMachineFallsApartInSmokeOnceItsFormIsGone) {
  // The form's status ends with the others as the death is processed, taking the companion with it;
  // the smoke is decided before that, and the end of the fall finds no companion to touch.
  Unit* own = fighter(1, 1, Vec2(600, 500));
  board->makeCastleMachine(own);
  ASSERT_TRUE(own->isTransformed);
  ASSERT_TRUE(own->companion);
  kill(own);
  EXPECT_FALSE(own->companion);
  board->budgets.soundCount = 0;  // a fresh sound budget for the end of the fall
  const size_t before = sounds().size();
  frames(12);
  const std::vector<std::string> after = sounds();
  EXPECT_NE(std::find(after.begin() + static_cast<long>(before), after.end(), "sound/se_smoke.wav"), after.end());
}

TEST_F(DeathTest, FallingBodyTurnsGreyWhereItLies) {
  Unit* enemy = fighter(51, 2, Vec2(600, 560));
  enemy->facing = 2;
  kill(enemy);
  frames(12);
  EXPECT_EQ(enemy->getPosition(), Vec2(650, 560));
  EXPECT_EQ(enemy->getLocalZOrder(), 2800 - 560);
  ASSERT_NE(enemy->bodySprite, nullptr);
  EXPECT_EQ(enemy->bodySprite->getColor(), engine::Color3B(100, 100, 100));
}

}  // namespace
}  // namespace battle_test
