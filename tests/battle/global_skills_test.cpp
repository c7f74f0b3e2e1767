// Global skills on the board: who owns and casts them, who is credited, and the miracle,
// earthquake, fire pillars and meteor on a quiet field.
#include <vector>

#include "engine/sheets/Sprite.h"
#include "engine/testing/ScriptedRandom.h"
#include "global_fixture.h"

namespace battle_test {
namespace {

using engine::Vec2;

constexpr int kMeteor = 71070;
constexpr int kEarthquake = 71068;
constexpr int kProminences = 71069;
constexpr int kDontMove = 15;

class GlobalSkillTest : public QuietFieldTest {
 protected:
  // Casts the fire pillars of side 1 on a seeded engine; returns the pulses drawn for the first
  // spread point. With a lone enemy that point is its own place, and the padding points lie farther
  // than a pulse reaches.
  int castPillarsCountingPulses(uint32_t seedValue) {
    engine::testing::ScriptedRandom random({}, seedValue);
    board->drawProminences(1);
    for (const auto& draw : random.draws()) {
      if (draw.low == 8 && draw.high == 12) return static_cast<int>(draw.result);
    }
    return 0;
  }
  // Lands a meteor of `side` at once, as its flight's end does.
  void landMeteor(int side) {
    engine::Sprite* meteor = engine::Sprite::create();
    board->addChild(meteor, 20000);
    board->drawMeteorEnd(side, meteor);
  }
};

TEST_F(GlobalSkillTest, OwnerIsTheStrongestLivingHolderOfItsHomeSide) {
  Unit* weak = still(1, 1, Vec2(500, 400));
  owns(weak, kMeteor, 100);
  Unit* strong = still(1, 1, Vec2(550, 400));
  owns(strong, kMeteor, 300);
  Unit* equal = still(1, 1, Vec2(600, 400));  // as strong, but later in the list
  owns(equal, kMeteor, 300);
  Unit* switchedOff = still(1, 1, Vec2(650, 400));
  owns(switchedOff, kMeteor, 900);
  switchedOff->getSkillInfoFromSkillIndex(kMeteor)->enabled = false;
  Unit* fallen = still(1, 1, Vec2(700, 400));
  owns(fallen, kMeteor, 5000);
  fallen->isAlive = false;
  Unit* charmed = still(1, 1, Vec2(750, 400));  // fights for side 2, still owns for side 1
  owns(charmed, kMeteor, 200);
  charmed->currentSide = 2;
  Unit* enemy = still(51, 2, Vec2(600, 1200));
  owns(enemy, kMeteor, 2000);

  EXPECT_EQ(board->getHaveGlobalSkillUnit(1, kMeteor), strong);
  EXPECT_EQ(board->getHaveGlobalSkillUnitCount(1, kMeteor), 4);
  EXPECT_EQ(board->getHaveGlobalSkillUnit(2, kMeteor), enemy);
  EXPECT_EQ(board->getHaveGlobalSkillUnitCount(2, kMeteor), 1);
  EXPECT_EQ(board->getHaveGlobalSkillUnit(1, kEarthquake), nullptr);

  // The main screen's bar writes the row of the side: the strongest value times the owner factor.
  board->globalSkills.globalSkillPower[0][4] = 77;  // a slot without owners keeps its value
  screen.reloadGlobalSkillIconList();
  screen.reloadGlobalSkillIconList_enemy();
  EXPECT_DOUBLE_EQ(board->globalSkills.globalSkillPower[0][7], 300 * 1.75);
  EXPECT_EQ(board->globalSkills.globalSkillOwnerCount[0][7], 4);
  EXPECT_DOUBLE_EQ(board->globalSkills.globalSkillPower[1][7], 2000 * 1.25);
  EXPECT_DOUBLE_EQ(board->globalSkills.globalSkillPower[0][4], 77);
}

TEST_F(GlobalSkillTest, AnOwnerWithoutAttackNeverWins) {
  Unit* unit = still(1, 1, Vec2(500, 400));
  owns(unit, kMeteor, 0);
  EXPECT_EQ(board->getHaveGlobalSkillUnit(1, kMeteor), nullptr);
  EXPECT_EQ(board->getHaveGlobalSkillUnitCount(1, kMeteor), 1);
}

TEST_F(GlobalSkillTest, EveryCasterOfTheSideItFightsForBooksTheWholeCost) {
  Unit* own = still(1, 1, Vec2(500, 400));
  owns(own, kEarthquake, 100);
  Unit* charmed = still(1, 1, Vec2(600, 400));
  owns(charmed, kEarthquake, 100);
  charmed->currentSide = 2;
  const double cost = own->getSkillInfoFromSkillIndex(kEarthquake)->etherCost;
  ASSERT_GT(cost, 0);

  board->toGlobalSkillAction(1, kEarthquake);
  EXPECT_DOUBLE_EQ(own->etherSpent, cost);
  EXPECT_DOUBLE_EQ(charmed->etherSpent, 0);
  board->toGlobalSkillAction(2, kEarthquake);
  EXPECT_DOUBLE_EQ(charmed->etherSpent, charmed->getSkillInfoFromSkillIndex(kEarthquake)->etherCost);
}

TEST_F(GlobalSkillTest, EveryMeteorOwnerIsCreditedWithEveryWholeHit) {
  std::vector<Unit*> owners;
  for (int i = 0; i < 3; ++i) {
    owners.push_back(still(1, 1, Vec2(500.f + 60.f * i, 350)));
    owns(owners.back(), kMeteor, 100);
  }
  Unit* victim = still(51, 2, Vec2(625, 1500));
  board->globalSkills.globalSkillPower[0][7] = 40;
  board->teamDamage.teamSecondDamage = 0;

  landMeteor(1);
  const double hit = lost(victim);
  EXPECT_GE(hit, 40 * 12.5 * 0.7 - 1e-6);
  EXPECT_LT(hit, 40 * 12.5 * 1.3);
  // The victim's hit points are single-precision steps away from the credited amount.
  for (const Unit* owner : owners) EXPECT_NEAR(owner->totalDamage, hit, 1e-6 * hit);
  EXPECT_NEAR(board->teamDamage.teamSecondDamage, 3 * owners[0]->totalDamage, 1e-9 * hit);
}

TEST_F(GlobalSkillTest, MeteorWithoutALivingOwnerStillHitsButLaysNoPatches) {
  Unit* owner = still(1, 1, Vec2(500, 350));
  owns(owner, kMeteor, 100);
  owner->isAlive = false;
  Unit* victim = still(51, 2, Vec2(625, 900));
  board->globalSkills.globalSkillPower[0][7] = 100;
  landMeteor(1);
  EXPECT_GT(lost(victim), 0);
  EXPECT_TRUE(board->groundEffects.empty());
}

TEST_F(GlobalSkillTest, MeteorFallsToTheFrontAndLandsAfterItsFlight) {
  Unit* victim = still(51, 2, Vec2(625, 1200));
  board->globalSkills.globalSkillPower[0][7] = 100;
  const int particles = board->budgets.particleCount;
  board->drawMeteor(1);
  EXPECT_EQ(board->budgets.particleCount, particles + 1);  // its tail, counted
  tick(4.0f);
  EXPECT_EQ(lost(victim), 0);
  tick(1.0f);
  EXPECT_GT(lost(victim), 0);
  tick(2.0f);
  EXPECT_EQ(board->budgets.particleCount, particles);  // tail, bursts and impact all given back
}

TEST_F(GlobalSkillTest, MeteorLandingAfterTheBattleEndedGivesItsTailBack) {
  Unit* victim = still(51, 2, Vec2(625, 1200));
  board->globalSkills.globalSkillPower[0][7] = 100;
  const int particles = board->budgets.particleCount;
  board->drawMeteor(1);
  tick(1.0f);
  board->battleState = kBattleStageCleared;
  screen.battleEndHold = true;  // keeps the board in its end state
  tick(4.0f);
  EXPECT_EQ(lost(victim), 0);
  EXPECT_EQ(board->budgets.particleCount, particles);
}

TEST_F(GlobalSkillTest, GroundHitReachesFortyFiveBoardUnits) {
  struct Case {
    Vec2 offset;
    bool hit;
  };
  // The vertical difference counts double.
  const Case cases[] = {{{44, 0}, true}, {{-45, 0}, true}, {{0, 22}, true}, {{0, 23}, false}, {{46, 0}, false}};
  const Vec2 at(600, 1000);
  std::vector<Unit*> victims;
  for (const Case& c : cases) victims.push_back(still(51, 2, Vec2(at.x + c.offset.x, at.y + c.offset.y)));
  Unit* own = still(1, 1, at);
  board->globalSkills.globalSkillPower[0][5] = 350;
  board->toAfterEarthDamage(1, at, kEarthquake);
  for (size_t i = 0; i < victims.size(); ++i) {
    EXPECT_EQ(lost(victims[i]) > 0, cases[i].hit) << i;
    if (cases[i].hit) {
      EXPECT_GE(lost(victims[i]), 100 * 0.7 - 1e-6) << i;  // P / 3.5
      EXPECT_LT(lost(victims[i]), 100 * 1.3) << i;
    }
  }
  EXPECT_EQ(lost(own), 0);
  board->battleState = kBattleStageCleared;
  board->toAfterEarthDamage(1, at, kEarthquake);
  EXPECT_LT(lost(victims[0]), 100 * 1.3);  // no second hit once the battle is over
}

TEST_F(GlobalSkillTest, EarthquakeStopsThoseAroundTheSpreadAndItsRocksFallInTurn) {
  Unit* victim = still(51, 2, Vec2(625, 1200));
  Unit* own = still(1, 1, Vec2(625, 400));
  board->globalSkills.globalSkillPower[0][5] = 350;
  board->drawEarthquake(1);
  EXPECT_TRUE(board->isBuffCheckUnit(victim, kDontMove, false));
  EXPECT_FALSE(board->isBuffCheckUnit(own, kDontMove, false));
  EXPECT_EQ(lost(victim), 0);  // the first rock lands after its wait and hop
  tick(0.25f);
  EXPECT_EQ(lost(victim), 0);
  tick(4.0f);
  // Six to ten rocks per spread point, each landing within 15 x 5 of it.
  EXPECT_GE(lost(victim), 100 * 0.7 * 6 - 1e-6);
  EXPECT_EQ(lost(own), 0);
}

TEST_F(GlobalSkillTest, EarthquakeChainsStopWhenTheBattleEnds) {
  Unit* victim = still(51, 2, Vec2(625, 1200));
  board->globalSkills.globalSkillPower[0][5] = 350;
  board->drawEarthquake(1);
  board->battleState = kBattleStageCleared;
  screen.battleEndHold = true;
  tick(5.0f);
  EXPECT_EQ(lost(victim), 0);
}

TEST_F(GlobalSkillTest, MeteorHitsEveryEnemyFighterAnywhereButMinesWithItsSidesRow) {
  Unit* owner = still(1, 1, Vec2(500, 350));
  owns(owner, kMeteor, 100);
  Unit* near = still(51, 2, Vec2(625, 900));
  Unit* far = still(52, 2, Vec2(900, 1900));
  Unit* own = still(2, 1, Vec2(700, 400));
  auto* mine = new Unit();
  ASSERT_TRUE(mine->initResourceUnit(93, Vec2(625, 1000), 1e6));
  mine->isJoined = mine->isOnBoard = true;
  board->addChild(mine, 1);
  board->units.pushBack(mine);
  mine->release();
  const double mineHp = mine->hp;

  board->globalSkills.globalSkillPower[0][7] = 100;
  board->globalSkills.globalSkillPower[1][7] = 0;
  landMeteor(1);
  for (const Unit* victim : {near, far}) {
    EXPECT_GE(lost(victim), 100 * 12.5 * 0.7 - 1e-6);
    EXPECT_LT(lost(victim), 100 * 12.5 * 1.3);
  }
  EXPECT_EQ(lost(own), 0);
  EXPECT_EQ(mine->hp, mineHp);
  // A fire patch under each victim, owned by the strongest owner.
  ASSERT_EQ(board->groundEffects.size(), 2u);
  for (const EffectObject* patch : board->groundEffects) EXPECT_EQ(patch->owner.get(), owner);

  // The opponent's meteor reads the opponent's row.
  board->globalSkills.globalSkillPower[1][7] = 8;
  landMeteor(2);
  EXPECT_GE(lost(own), 8 * 12.5 * 0.7 - 1e-6);
  EXPECT_LT(lost(own), 8 * 12.5 * 1.3);
}

TEST_F(GlobalSkillTest, FirePillarsPulseAndLeaveShortPatchesOfTheirOwner) {
  Unit* owner = still(1, 1, Vec2(500, 350));
  owns(owner, kProminences, 100);
  Unit* victim = still(51, 2, Vec2(625, 1200));
  board->globalSkills.globalSkillPower[0][6] = 250;
  board->drawProminences(1);
  ASSERT_FALSE(board->groundEffects.empty());
  for (const EffectObject* patch : board->groundEffects) {
    EXPECT_EQ(patch->owner.get(), owner);
    EXPECT_GE(patch->lifeTime, 1);
    EXPECT_LE(patch->lifeTime, 5);
  }
  tick(4.0f);
  EXPECT_GE(lost(victim), 100 * 0.7 - 1e-6);  // P / 2.5 per pulse
}

TEST_F(GlobalSkillTest, AtFastSpeedEveryPulseOfAPillarLandsBeforeItsMarkerGoes) {
  dataManager->battleSpeed = 0.5f;
  Unit* victim = still(51, 2, Vec2(625, 1200));
  board->globalSkills.globalSkillPower[0][6] = 0;  // every pulse deals the floor of 1
  const int pulses = castPillarsCountingPulses(5);  // a seed that draws 12 pulses
  ASSERT_EQ(pulses, 12);
  tick(6.0f);
  EXPECT_EQ(lost(victim), pulses);
}

TEST_F(GlobalSkillTest, AtNormalSpeedTakingTheMarkerAwayCutsALongChainShort) {
  Unit* victim = still(51, 2, Vec2(625, 1200));
  board->globalSkills.globalSkillPower[0][6] = 0;
  const int pulses = castPillarsCountingPulses(5);
  ASSERT_EQ(pulses, 12);
  tick(6.0f);
  EXPECT_GE(lost(victim), 1);
  EXPECT_LT(lost(victim), pulses);
}

TEST_F(GlobalSkillTest, MiracleHealsTheLivingAndRaisesTheFallenOfItsSide) {
  Unit* hurt = still(1, 1, Vec2(500, 400), 1000);
  hurt->hp = 10;
  Unit* fallen = still(2, 1, Vec2(600, 400), 1000);
  fallen->hp = 0;
  fallen->isAlive = false;
  Unit* enemy = still(51, 2, Vec2(600, 1200), 1000);
  enemy->hp = 10;
  board->miracleSkillImpact(1);
  EXPECT_EQ(hurt->hp, hurt->maxHp);
  EXPECT_TRUE(fallen->isAlive);
  EXPECT_EQ(enemy->hp, 10);
}

}  // namespace
}  // namespace battle_test
