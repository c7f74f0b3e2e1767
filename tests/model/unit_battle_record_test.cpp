/*
 * Follows the figures a unit gathers in battle: hit points and damage taken, the revive countdown
 * set at death, the damage rate per second, and the statistics read by number. Damage reaches the
 * rate in two steps: setDpsDamageValue adds to the current second, then getCurDpsValue closes that
 * second as a sample and works out the rate.
 */
#include <gtest/gtest.h>

#include "unit_test_support.h"

namespace {

using UnitBattleRecordTest = model_test::UnitTest;

TEST_F(UnitBattleRecordTest, DamageHealingAndDeath) {
  auto unit = makeUnit(1, 0, 1);  // 1566.75 hit points
  unit->setDamage(500);
  EXPECT_EQ(unit->hp, 1066.75);
  EXPECT_EQ(unit->damageTaken, 500);

  // A negative amount heals: 1066.75 + 2000 would pass the maximum of 1566.75 and is cut there.
  unit->setDamage(-2000);
  EXPECT_EQ(unit->hp, unit->maxHp) << "healing stops at the maximum";
  EXPECT_EQ(unit->damageTaken, 500) << "healing is no damage taken";

  // A frozen unit that dies loses its ice overlay.
  auto* ice = engine::Sprite::create();
  ice->setOpacity(255);
  unit->addChild(ice, 2);
  unit->iceSprite = ice;
  unit->setDamage(1e9);
  EXPECT_EQ(ice->getOpacity(), 0);
  EXPECT_FALSE(unit->isAlive);
  EXPECT_EQ(unit->hp, 0);
  // The whole blow is counted, including the part beyond the hit points that were left.
  EXPECT_EQ(unit->damageTaken, 500 + 1e9);
}

TEST_F(UnitBattleRecordTest, ReviveCountdownBySideAndBattle) {
  struct Case {
    int homeSide;
    int battleType;
    int countdown;
  };
  // Side 2 comes back after 10, except in battle type 6, where it waits 60 as side 1 does.
  const Case cases[] = {{1, 0, 60}, {2, 0, 10}, {2, 4, 10}, {2, 6, 60}, {1, 6, 60}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "side " << c.homeSide << " battle " << c.battleType);
    dataManager->BattleType = c.battleType;
    auto unit = makeUnit(51, 0, 1, c.homeSide);
    // Damage equal to the remaining hit points is already deadly.
    unit->setDamage(unit->hp);
    EXPECT_FALSE(unit->isAlive);
    EXPECT_EQ(unit->reviveCountdown, c.countdown);
  }
}

TEST_F(UnitBattleRecordTest, DamagePerSecondWindow) {
  auto unit = makeUnit(1);
  // 22 samples of 1, 2, ... 22: the first falls out, 21 remain.
  for (int second = 1; second <= 22; ++second) {
    unit->setDpsDamageValue(second);
    unit->getCurDpsValue(10);
  }
  EXPECT_EQ(unit->dpsSamples.size(), 21u);
  EXPECT_EQ(unit->dpsSamples.front(), 2);
  // The samples 2 to 22 add up to 252, and the window of 10 only sets the divisor, giving 25.2.
  // The total still includes the dropped first sample: 253.
  EXPECT_EQ(unit->dps, (2 + 22) * 21 / 2 / 10.0);
  EXPECT_EQ(unit->secondsInBattle, 22);
  EXPECT_EQ(unit->totalDamage, 22 * 23 / 2);
  EXPECT_EQ(unit->recentDamage, 0);
  EXPECT_EQ(unit->bestDps, unit->dps);

  // Fewer samples than the window divide by their number; the best value stays.
  auto fresh = makeUnit(1);
  fresh->setDpsDamageValue(30);
  EXPECT_EQ(fresh->getCurDpsValue(10), 30);
  // No damage came in since the last call, so this second adds a sample of 0: (30 + 0) / 2 = 15.
  EXPECT_EQ(fresh->getCurDpsValue(10), 15);
  EXPECT_EQ(fresh->bestDps, 30);
  EXPECT_EQ(fresh->getCurDpsValue(0), 30) << "a window of 0 counts as 1: the sum 30 + 0 + 0 over 1";
}

TEST_F(UnitBattleRecordTest, StatisticsById) {
  auto unit = makeUnit(1);
  // The position in this list fixes the statistic's id, first entry 1, so the order must not
  // change. Each field gets its own value below, which exposes two swapped ids.
  double Unit::*const fields[] = {&Unit::battleKills,   &Unit::totalKills,   &Unit::dps,
                                  &Unit::bestDps,       &Unit::totalDamage,  &Unit::healingDone,
                                  &Unit::damageTaken,   &Unit::criticalHits, &Unit::totalExp,
                                  &Unit::resurrections, &Unit::etherSpent,   &Unit::etherGained,
                                  &Unit::coinsEarned,   &Unit::deaths,       &Unit::secondsInBattle};
  for (int i = 0; i < 15; ++i) (*unit).*fields[i] = 100 + i;
  unit->rebirthCount = 7;
  unit->classChangeCount = 3;
  for (int id = 1; id <= 15; ++id) EXPECT_EQ(unit->getAnalyticsValue(id), 99 + id) << id;
  EXPECT_EQ(unit->getAnalyticsValue(16), 7);
  EXPECT_EQ(unit->getAnalyticsValue(17), 3);
  EXPECT_EQ(unit->getAnalyticsValue(0), 0);
  EXPECT_EQ(unit->getAnalyticsValue(18), 0);
}

}  // namespace
