// Healing, cures and support skills on hand-placed fighters.
#include <gtest/gtest.h>

#include "combat_fixture.h"
#include "engine/testing/ScriptedRandom.h"

namespace battle_test {
namespace {

using engine::Vec2;
using engine::testing::ScriptedRandom;

class HealingTest : public CombatTest {
 protected:
  // Healer and ally stand 40 apart on side 1, with the enemy on side 2. The ally starts at 10 hit
  // points, which leaves room for a heal to show in full instead of being cut at the maximum.
  void SetUp() override {
    CombatTest::SetUp();
    healer = fighter(5, 1, Vec2(600, 400), 10);
    ally = fighter(1, 1, Vec2(640, 400), 10);
    enemy = fighter(51, 2, Vec2(620, 600), 10);
    ally->hp = 10;
  }

  Unit* healer = nullptr;
  Unit* ally = nullptr;
  Unit* enemy = nullptr;
};

// With the passive on the healer, 10 + 20 gives 30. With it on the receiver the same heal counts
// twice, 30 + 40 = 70, while the healer's credit and the goal total grow by the plain 20 each
// time.
TEST_F(HealingTest, DoublingPassiveActsOnTheReceiverOnly) {
  healer->passiveSkills.push_back(73025);
  board->healingProcessUnit(healer, ally, 20);
  EXPECT_EQ(ally->hp, 30);
  EXPECT_EQ(healer->healingDone, 20);
  ally->passiveSkills.push_back(73025);
  board->healingProcessUnit(healer, ally, 20);
  EXPECT_EQ(ally->hp, 70);
  EXPECT_EQ(healer->healingDone, 40);  // the doubling is not credited
  EXPECT_DOUBLE_EQ(screen.goalTotal(12), 40);
}

TEST_F(HealingTest, PlagueBlocksTheHealButTheHealerIsCredited) {
  // Status 2 stops the hit points from rising, yet the credit is booked in full: 50 here and 5
  // more for the dead patient.
  board->drawBuffUnit(ally, 2, 10);
  board->healingProcessUnit(healer, ally, 50);
  EXPECT_EQ(ally->hp, 10);
  EXPECT_EQ(healer->healingDone, 50);
  // A dead patient still counts for the healer too.
  ally->isAlive = false;
  board->healingProcessUnit(healer, ally, 5);
  EXPECT_EQ(healer->healingDone, 55);
}

TEST_F(HealingTest, HealingThawsEvenWhenCapped) {
  ally->hp = ally->maxHp;
  board->drawBuffUnit(ally, 18, 20);
  // Without this check the test would also pass if the status had never been applied.
  ASSERT_TRUE(board->isBuffCheckUnit(ally, 18, false));
  board->healingUnit(ally, 100);
  EXPECT_FALSE(board->isBuffCheckUnit(ally, 18, false));
  EXPECT_EQ(ally->hp, ally->maxHp);
}

TEST_F(HealingTest, HealImpactRollsEachAllyOnTheCastersMagic) {
  // The order matters, since the one scripted value goes to the first ally rolled. The caster is
  // in its own list and is healed like any other ally.
  healer->inRangeTargets = {ally, enemy, healer};
  const double m = healer->getMagicDamageValue();
  // The fraction shows that a heal is cut to whole points: with m at 20 the draw is 16.75, the
  // heal is 16 and the ally ends at 26.
  ScriptedRandom random({0.8 * m + 0.75});  // the ally's heal; the rest from the fallback engine
  healer->hp = 1;
  board->healImpact(healer);
  EXPECT_EQ(ally->hp, 10 + std::max(1.0, std::trunc(0.8 * m + 0.75)));
  const auto ranges = random.ranges();
  // Counts the draws by their exact bounds, so other draws made along the way do not disturb the
  // result.
  const auto heals = std::count(ranges.begin(), ranges.end(), std::make_pair(0.8 * m, 1.4 * m));
  EXPECT_EQ(heals, 2);  // the ally and the caster; the enemy is skipped
  // Nobody in range: no heal, the sound still plays.
  healer->inRangeTargets.clear();
  board->healImpact(healer);
  EXPECT_EQ(lastSound(), "sound/se_heal.wav");
}

TEST_F(HealingTest, LightHealNeedsAnAllyThatCanAct) {
  healer->target = ally;
  ally->canAct = false;
  // A target that cannot act gets neither the heal nor status 26, but the sound plays all the
  // same.
  board->lightHealImpact(healer);
  EXPECT_EQ(ally->hp, 10);
  EXPECT_FALSE(board->isBuffCheckUnit(ally, 26, false));
  EXPECT_EQ(lastSound(), "sound/se_protect.wav");
  ally->canAct = true;
  board->lightHealImpact(healer);
  EXPECT_GT(ally->hp, 10);
  EXPECT_TRUE(board->isBuffCheckUnit(ally, 26, false));
}

TEST_F(HealingTest, SacrificeHealCostsTheCasterATenth) {
  // A round figure to take the price from: a tenth of 200 is 20, which leaves 180.
  healer->hp = 200;
  healer->inRangeTargets = {ally};
  board->sacrificeHealImpact(healer);
  EXPECT_EQ(healer->hp, 180);
  EXPECT_GT(ally->hp, 10);
}

TEST_F(HealingTest, CureEndsOnlyHarmfulStatuses) {
  board->drawBuffUnit(ally, 1, 10);  // poison
  board->drawBuffUnit(ally, 4, 10);  // attUp
  board->drawBuffUnit(ally, 6, 10);  // speedDown
  healer->target = ally;
  board->cureImpact(healer);
  // Statuses 1 and 6 are ended and 4 stays. The helper skips those marked as removed, so it does
  // not matter whether they are still in the unit's list.
  EXPECT_EQ(presentStatuses(ally), std::vector<int>{4});
}

TEST_F(HealingTest, CureAndHealReachesEveryAllyOfTheBoard) {
  board->drawBuffUnit(ally, 7, 10);
  // Neither a target nor a list of units in range is set, so the ally is found through the board
  // itself.
  board->cureAndHealImpact(healer);
  // Half the maximum is added and the sum is capped: a maximum of 100 would give 60. Status 9 then
  // stands in place of the harmful 7, and the enemy receives nothing.
  EXPECT_EQ(ally->hp, std::min(ally->maxHp, 10 + 0.5 * ally->maxHp));
  EXPECT_EQ(presentStatuses(ally), std::vector<int>{9});
  EXPECT_TRUE(presentStatuses(enemy).empty());
}

TEST_F(HealingTest, BulletChargeClimbsToFiveAndThenRefreshes) {
  for (int level = 1; level <= 5; ++level) {
    board->updatBulletCharge(healer);
    EXPECT_EQ(board->getCurrentBulletLevel(healer), level);
  }
  // A sixth charge does not pass level 5; it sets the remaining time of status 14 to 100.
  board->updatBulletCharge(healer);
  EXPECT_EQ(board->getCurrentBulletLevel(healer), 5);
  EXPECT_EQ(board->getBuffObject(healer, 14)->remainTime, 100);
}

TEST_F(HealingTest, ChanceDebuffLandsOnlyOnZero) {
  healer->target = enemy;
  {
    // The 10 given to the call is the upper end of the draw, and a 1 already misses. The block
    // ends this script before the next one is set up.
    ScriptedRandom random({1});
    board->rateBuffImpact(healer, 10, 7, 5);
    EXPECT_FALSE(board->isBuffCheckUnit(enemy, 7, false));
    EXPECT_EQ(random.ranges()[0], std::make_pair(0.0, 10.0));
  }
  ScriptedRandom random({0});
  board->rateBuffImpact(healer, 10, 7, 5);
  EXPECT_TRUE(board->isBuffCheckUnit(enemy, 7, false));
}

TEST_F(HealingTest, LureDrawsByBattleTypeAndSparesBosses) {
  healer->target = enemy;
  {
    ScriptedRandom random({1});
    board->lureImpact(healer, 71008);
    // In this battle type 71008 draws from 0 to 2, and again only 0 lands.
    EXPECT_EQ(random.ranges()[0], std::make_pair(0.0, 2.0));
    EXPECT_FALSE(board->isBuffCheckUnit(enemy, 28, false));
  }
  {
    ScriptedRandom random({0});
    board->lureImpact(healer, 71008);
    ASSERT_TRUE(board->isBuffCheckUnit(enemy, 28, false));
    EXPECT_EQ(board->getBuffObject(enemy, 28)->remainTime, 20);
  }
  Unit* boss = fighter(87, 2, Vec2(620, 700));
  boss->isBoss = true;
  healer->target = boss;
  // An empty script still records draws. Finding none shows that a boss is ruled out before the
  // chance is rolled, not merely spared by luck.
  ScriptedRandom none;
  board->lureImpact(healer, 71079);
  EXPECT_TRUE(none.draws().empty());
  // Changed only now, because the cases above rely on the earlier type. Here the draw is much
  // longer, from 0 to 10.
  dataManager->BattleType = kBattleArena;
  Unit* rival = fighter(1, 2, Vec2(620, 650));
  healer->target = rival;
  ScriptedRandom arena({3});
  board->lureImpact(healer, 71079);
  EXPECT_EQ(arena.ranges()[0], std::make_pair(0.0, 10.0));
}

// Sides are not compared: whoever is in the list receives status 29, the caster's own ally
// included.
TEST_F(HealingTest, InfectionTouchesAlliesInRangeToo) {
  healer->inRangeTargets = {ally, enemy};
  board->infectionImpact(healer, 71036);
  EXPECT_TRUE(board->isBuffCheckUnit(ally, 29, false));
  EXPECT_TRUE(board->isBuffCheckUnit(enemy, 29, false));
}

TEST_F(HealingTest, TurnUndeadReachesUnder1350AndPassesTheFormula) {
  // Both stand level with the healer, so the distance is the difference in x alone. 1349 is
  // reached and 1350 is not, so the limit itself lies outside.
  Unit* near = fighter(54, 2, Vec2(600 + 1349, 400));
  Unit* far = fighter(54, 2, Vec2(600 + 1350, 400));
  near->defence = {100, 100, 100, 100};
  near->classRank = healer->classRank;
  healer->critical = 0;
  board->turnUndeadImpact(healer, 71047);
  EXPECT_EQ(far->hp, far->maxHp);
  // Twice the maximum, less 95 % of it for the defence: the skeleton survives with about 90 %.
  EXPECT_TRUE(near->isAlive);
  EXPECT_LT(near->hp, near->maxHp);
}

TEST_F(HealingTest, EscapeGoesToTheHomeSidesBaseRow) {
  // Only the current side changes. The unit still flees to the row of side 2, where it belongs,
  // and not to that of the side it fights for.
  enemy->currentSide = 1;  // charmed
  enemy->hp = 1;
  ScriptedRandom random({-200, 50});
  board->escapeImpact(enemy);
  // The first draw shifts the place sideways: 625 - 200 = 425. The escape also restores some hit
  // points, as the next check shows.
  EXPECT_EQ(enemy->getPosition(), Vec2(425, 1750));
  EXPECT_GT(enemy->hp, 1);
  EXPECT_EQ(enemy->decisionState, 1);
}

TEST_F(HealingTest, UnlockingOpensTheBoxesAroundTheCaster) {
  board->dropItemBox(Vec2(650, 450), false);
  board->dropItemBox(Vec2(700, 450), false);
  ASSERT_EQ(board->itemBoxes.size(), 2u);
  // The boxes are moved by hand because the test depends on exact distances to the caster.
  board->itemBoxes.at(0)->setPosition(Vec2(650, 450));
  board->itemBoxes.at(1)->setPosition(Vec2(701, 450));
  healer->setPosition(Vec2(650, 400));  // on the first box's square's edge, 51 beside the second
  board->unlockBoxImpact(healer);
  // The first box is 0 across and 50 up, the second 51 across and 50 up. Each direction is
  // measured by itself, and 50 still counts as inside, so one box opens and one call is reported.
  EXPECT_EQ(board->itemBoxes.size(), 1u);
  EXPECT_EQ(questCalls(3), 1);
}

}  // namespace
}  // namespace battle_test
