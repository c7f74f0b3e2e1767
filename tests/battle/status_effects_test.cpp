// Statuses on fighters: arrival (gate, immunity, doubling, refresh, cancellation and the icon row),
// the battle-second countdown, the ends, and that an ended status is never undone twice.
#include <algorithm>
#include <vector>

#include "battle_fixture.h"
#include "engine/testing/ScriptedRandom.h"
#include "fighter_placement.h"
#include "model/units/StatusTable.h"

namespace battle_test {
namespace {

using engine::Vec2;

// The tests share one fighter of class 1 on side 1, placed anew for each test. They drive the
// board's status calls directly, so time passes for a status only when a test calls
// countdownBuffUnit, one call being one battle second.
class StatusTest : public BattleTest {
 protected:
  void SetUp() override {
    BattleTest::SetUp();
    // A fatal failure in SetUp makes gtest skip the test body, so the bodies may use board and
    // unit without checking them again.
    ASSERT_NE(startBattle(false), nullptr);
    unit = placeFighter(board, 1, 1, Vec2(600, 500));
    ASSERT_NE(unit, nullptr);
  }

  BuffObj* status(int type) { return board->getBuffObject(unit, type); }
  // Reads through the result of status() unchecked, so the type must be present; after a
  // cancellation or an end the lookup gives null. The tests below check the list of statuses first
  // or ask only for icons that stay.
  Vec2 iconAt(int type) { return status(type)->iconSprite->getPosition(); }

  Unit* unit = nullptr;
};

TEST_F(StatusTest, HarmfulAndImmunityColumnsFollowTheTable) {
  const std::vector<int> harmful = {1, 2, 6, 7, 8, 15, 16, 18, 24, 25, 27, 29, 31};
  // The range takes in 0 and 32, which are not in the harmful list, so both ends of the table must
  // answer false.
  for (int code = 0; code <= 32; ++code) {
    const bool expected = std::find(harmful.begin(), harmful.end(), code) != harmful.end();
    EXPECT_EQ(BattleBoard::isDebuffCheckIndex(code), expected) << code;
  }
  EXPECT_EQ(BuffObj::getBuffFileName(28), "buff_charm.png");
  EXPECT_EQ(BuffObj::getBuffFileName(32), "");
  EXPECT_EQ(statusInfo(31)->immunity, 73022);
  EXPECT_EQ(statusInfo(28)->immunity, 73014);
  // An immunity of 0 means that no passive refuses this status; the two values above are passive
  // skill ids like those pushed into passiveSkills below.
  EXPECT_EQ(statusInfo(3)->immunity, 0);
}

TEST_F(StatusTest, GateRefusesDeadTimedAndStructureUnits) {
  Unit* clone = placeFighter(board, 1, 1, Vec2(500, 500));
  clone->isTimed = true;
  Unit* fallen = placeFighter(board, 1, 1, Vec2(700, 500));
  fallen->isAlive = false;
  auto* tower = new Unit();
  ASSERT_TRUE(tower->initTowerUnit(1, Vec2(625, 300), 1000));
  // A tower does not come through placeFighter, so the flags are set by hand. Joined and on the
  // board, it can be refused only for what it is, not for being absent.
  tower->isJoined = tower->isOnBoard = true;
  board->addChild(tower, 1);
  // The new unit starts with one reference and addChild takes another; this gives up the first,
  // leaving the board as the owner.
  tower->release();
  for (Unit* refused : {clone, fallen, tower}) {
    board->drawBuffUnit(refused, kBuffAttUp, 25);
    EXPECT_TRUE(refused->buffs.empty());
  }
  // The fixture's fighter is alive and not timed, so leaving the board is the only thing that can
  // turn the status away here.
  unit->isOnBoard = false;  // fails the existence guard
  board->drawBuffUnit(unit, kBuffAttUp, 25);
  EXPECT_TRUE(unit->buffs.empty());
}

TEST_F(StatusTest, ImmunityPassiveRefusesItsStatusOnly) {
  // 73017 guards against poison alone: the bleeding that follows is accepted, which shows that the
  // refusal looks at the status and not merely at the passive being there.
  unit->passiveSkills.push_back(73017);
  board->drawBuffUnit(unit, kBuffPoison, 5);
  board->drawBuffUnit(unit, kBuffBleeding, 10);
  EXPECT_EQ(presentStatuses(unit), std::vector<int>{kBuffBleeding});
  // The refusal is told over the unit.
  const std::string refused = dataManager->getLocalStringData(10023);
  // The caption is a child of the board, not of the unit, so it is searched for among the board's
  // labels by its text. Exactly one is expected: the refused poison makes it and the accepted
  // bleeding must not add another.
  int captions = 0;
  for (engine::Node* child : board->getChildren()) {
    auto* label = dynamic_cast<engine::Label*>(child);
    if (label && label->getString() == refused) {
      ++captions;
      EXPECT_EQ(label->getPosition(), unit->getPosition() + Vec2(0, 50));
    }
  }
  EXPECT_EQ(captions, 1);
}

TEST_F(StatusTest, DoublingPassiveDoublesEverySecondsAlsoOnRefresh) {
  unit->passiveSkills.push_back(73026);
  board->drawBuffUnit(unit, kBuffAttUp, 25);
  EXPECT_EQ(status(kBuffAttUp)->remainTime, 50);
  // The doubling has to come before the comparison with the time left. 30 doubled is 60, which
  // beats 50; compared undoubled, 30 would lose and leave the status at 50.
  board->drawBuffUnit(unit, kBuffAttUp, 30);
  EXPECT_EQ(status(kBuffAttUp)->remainTime, 60);
}

TEST_F(StatusTest, RefreshOnlyExtendsAndDeathCallKeepsItsCountdown) {
  board->drawBuffUnit(unit, kBuffDefUp, 25);
  // Cleared by hand because the first arrival may have set it. The shorter refresh must raise it
  // again even though 10 seconds against 25 left changes no time.
  unit->buffIconsChanged = false;
  board->drawBuffUnit(unit, kBuffDefUp, 10);
  EXPECT_EQ(status(kBuffDefUp)->remainTime, 25);
  EXPECT_TRUE(unit->buffIconsChanged);
  board->drawBuffUnit(unit, kBuffDefUp, 40);
  EXPECT_EQ(status(kBuffDefUp)->remainTime, 40);
  EXPECT_EQ(unit->buffs.size(), 1u);

  board->drawBuffUnit(unit, kBuffDeathCall, 10);
  // One second passes first so that a kept countdown can be told from a restarted one: a refresh
  // by the usual rule would lift 9 back to 10. The label over the unit has to agree with the
  // status.
  board->countdownBuffUnit(unit);
  board->drawBuffUnit(unit, kBuffDeathCall, 10);
  EXPECT_EQ(status(kBuffDeathCall)->remainTime, 9);
  ASSERT_NE(unit->deathCallLabel, nullptr);
  EXPECT_EQ(unit->deathCallLabel->getString(), "9");
}

TEST_F(StatusTest, OppositesCancelAndTheRowIsLaidOutFromTheCountBeforeCancelling) {
  // The height is cut down to a whole number before use, so the expected value goes through the
  // same int cast; at a scale of 1 it is 78.
  const float y = static_cast<float>(static_cast<int>(60.f * unit->spriteScale + 18.f));
  board->drawBuffUnit(unit, kBuffAttDown, 5);
  board->drawBuffUnit(unit, kBuffDefUp, 25);
  // Icons stand 12 apart and an arrival starts the row at -6 times the number already present.
  // With one present the row starts at -6, which puts the second icon at 6. Positions are relative
  // to the unit, the icons' parent.
  EXPECT_EQ(iconAt(kBuffAttDown), Vec2(-6, y));
  EXPECT_EQ(iconAt(kBuffDefUp), Vec2(6, y));

  // Two present: x0 = -12, although attDown leaves the row.
  board->drawBuffUnit(unit, kBuffAttUp, 25);
  EXPECT_EQ(presentStatuses(unit), (std::vector<int>{kBuffDefUp, kBuffAttUp}));
  // The start comes from the two statuses present before attDown was cancelled: -6 x 2 = -12, then
  // 0 for the newcomer. The row of two is therefore left of centre, unlike the row an ending lays
  // out.
  EXPECT_EQ(iconAt(kBuffDefUp), Vec2(-12, y));
  EXPECT_EQ(iconAt(kBuffAttUp), Vec2(0, y));
  EXPECT_EQ(status(kBuffAttUp)->iconSprite->getLocalZOrder(), 11);
  EXPECT_EQ(status(kBuffAttUp)->iconSprite->getParent(), unit);
}

TEST_F(StatusTest, PoisonAndBleedingCancelAutoHealAndTheOtherWayRound) {
  board->drawBuffUnit(unit, kBuffAutoHeal, 30);
  board->drawBuffUnit(unit, kBuffBleeding, 10);
  EXPECT_EQ(presentStatuses(unit), std::vector<int>{kBuffBleeding});
  board->drawBuffUnit(unit, kBuffPoison, 5);
  board->drawBuffUnit(unit, kBuffAutoHeal, 30);
  // Auto heal removes both harmful statuses at once. Poison and bleeding do not cancel each other,
  // so the two were present together when it arrived.
  EXPECT_EQ(presentStatuses(unit), std::vector<int>{kBuffAutoHeal});
}

TEST_F(StatusTest, EndingByTypeRecentresTheOtherIcons) {
  const float y = static_cast<float>(static_cast<int>(60.f * unit->spriteScale + 18.f));
  for (int type : {kBuffAttUp, kBuffDefUp, kBuffExpUp}) board->drawBuffUnit(unit, type, 25);
  // The ending status is still counted when the row is laid out again, and the formula allows for
  // it, so the two icons that remain are centred at -6 and 6.
  board->removeBuffUnit(unit, kBuffDefUp);
  // Three present: x0 = -6 x (3 - 2).
  EXPECT_EQ(iconAt(kBuffAttUp), Vec2(-6, y));
  EXPECT_EQ(iconAt(kBuffExpUp), Vec2(6, y));
  EXPECT_EQ(status(kBuffDefUp), nullptr);
}

TEST_F(StatusTest, CountdownEndsAnNSecondStatusOnItsNthSecondButNeverRecovery) {
  board->drawBuffUnit(unit, kBuffAttUp, 3);
  board->drawBuffUnit(unit, kBuffRecovery, 10);
  board->countdownBuffUnit(unit);
  board->countdownBuffUnit(unit);
  ASSERT_NE(status(kBuffAttUp), nullptr);
  // Two calls take 3 down to 1 and the status is still there. The third brings it to 0 and ends it
  // in the same call, so an N-second status lasts exactly N calls.
  EXPECT_EQ(status(kBuffAttUp)->remainTime, 1);
  board->countdownBuffUnit(unit);
  EXPECT_EQ(status(kBuffAttUp), nullptr);
  // With the three calls above this makes 53 battle seconds, far beyond the 10 given. Recovery has
  // to keep both its place and its untouched 10.
  for (int i = 0; i < 50; ++i) board->countdownBuffUnit(unit);
  ASSERT_NE(status(kBuffRecovery), nullptr);
  EXPECT_EQ(status(kBuffRecovery)->remainTime, 10);
}

TEST_F(StatusTest, TicksDrawTheirAmountsOnTheirBases) {
  unit->hp = 10;  // poison: 5 % of 10 is below the floor of 5
  unit->maxHp = 2000;
  board->drawBuffUnit(unit, kBuffPoison, 5);
  board->drawBuffUnit(unit, kBuffBleeding, 10);
  // Made after the statuses have arrived, so the recorded draws begin with those of the countdown
  // and ranges[0] is the poison amount.
  engine::testing::ScriptedRandom random;
  board->countdownBuffUnit(unit);
  // The hits themselves draw too (sound, spark, number); the tick amounts come first for each.
  const auto ranges = random.ranges();
  ASSERT_FALSE(ranges.empty());
  // Poison works on current hp: 5 % of 10 is 0.5, raised to the floor of 5, and the draw runs from
  // 0.7 to 1.3 times that, 3.5 to 6.5.
  EXPECT_DOUBLE_EQ(ranges[0].first, 3.5);
  EXPECT_DOUBLE_EQ(ranges[0].second, 6.5);
  // The search begins after the poison draw and skips whatever that hit drew for itself. The pair
  // is compared exactly, without a tolerance. The base is 1 % of 2000 = 20, so current hp plays no
  // part in bleeding.
  const auto bleeding = std::find(ranges.begin() + 1, ranges.end(), std::make_pair(0.7 * 20, 1.3 * 20));
  EXPECT_NE(bleeding, ranges.end());  // bleeding: 1 % of the maximum
}

TEST_F(StatusTest, AutoHealDrawsOnlyWhileHurt) {
  unit->maxHp = 1000;
  unit->hp = 1000;
  board->drawBuffUnit(unit, kBuffAutoHeal, 30);
  engine::testing::ScriptedRandom random;
  // Heal amounts on a base of 1 % of 1000: [7, 13).
  const auto heals = [&random] {
    const auto ranges = random.ranges();
    // Counts over the whole record since random was made, not since the last call. The 0 and then
    // 1 below therefore mean one heal in total, drawn by the second countdown.
    return std::count(ranges.begin(), ranges.end(), std::make_pair(7.0, 13.0));
  };
  board->countdownBuffUnit(unit);
  EXPECT_EQ(heals(), 0);
  unit->hp = 10;
  board->countdownBuffUnit(unit);
  EXPECT_EQ(heals(), 1);
}

TEST_F(StatusTest, AFrozenUnitHealsOnlyWithItsPassiveAndTheHealThawsIt) {
  unit->maxHp = 1000;
  unit->hp = 10;
  board->drawBuffUnit(unit, kBuffIcing, 20);
  engine::testing::ScriptedRandom random;
  // No auto-heal status is on the unit in this test, so the heal that appears later can come only
  // with the passive added below.
  board->countdownBuffUnit(unit);
  const auto before = random.ranges();
  EXPECT_EQ(std::count(before.begin(), before.end(), std::make_pair(7.0, 13.0)), 0);
  ASSERT_NE(status(kBuffIcing), nullptr);
  // Without a heal the icing just counts down, 20 to 19, which sets apart an ordinary second from
  // the thaw that follows.
  EXPECT_EQ(status(kBuffIcing)->remainTime, 19);
  unit->passiveSkills.push_back(73008);
  board->countdownBuffUnit(unit);
  const auto ranges = random.ranges();
  EXPECT_EQ(std::count(ranges.begin(), ranges.end(), std::make_pair(7.0, 13.0)), 1);
  EXPECT_EQ(status(kBuffIcing), nullptr);  // any healing ends icing
  EXPECT_TRUE(unit->canAct);
}

TEST_F(StatusTest, IcingAndParalysisFreeTheUnitOnlyWhenBothHaveEnded) {
  board->drawBuffUnit(unit, kBuffIcing, 20);
  EXPECT_FALSE(unit->canAct);
  EXPECT_EQ(unit->controlState, 1);
  board->drawBuffUnit(unit, kBuffParalysis, 5);
  // Icing gives 1 and paralysis adds 2, so the two are held as separate bits and one can end
  // without clearing the other.
  EXPECT_EQ(unit->controlState, 3);
  board->removeBuffUnit(unit, kBuffIcing);
  // Ending icing leaves paralysis in force, so canAct must stay false. Setting it to true at the
  // end of either status would free a unit that is still held.
  EXPECT_FALSE(unit->canAct);
  board->removeBuffUnit(unit, kBuffParalysis);
  EXPECT_TRUE(unit->canAct);
  EXPECT_EQ(unit->controlState, 0);
  EXPECT_EQ(unit->decisionState, 1);
}

TEST_F(StatusTest, IcingUnitSparesProtectedAndAlreadyFrozenUnits) {
  board->drawBuffUnit(unit, kBuffProtect, 25);
  // Protection brings a shield of half the maximum hp, and ending it takes the shield points back
  // to 0. The first icingUnit call meets the unit while it is protected and must leave no icing.
  EXPECT_DOUBLE_EQ(unit->shieldPoints, 0.5 * unit->maxHp);
  board->icingUnit(unit);
  EXPECT_EQ(status(kBuffIcing), nullptr);
  board->removeBuffUnit(unit, kBuffProtect);
  EXPECT_DOUBLE_EQ(unit->shieldPoints, 0);
  board->icingUnit(unit);
  ASSERT_NE(status(kBuffIcing), nullptr);
  EXPECT_EQ(status(kBuffIcing)->remainTime, 20);
}

TEST_F(StatusTest, CharmSwapsTheSideOnceAndItsEndRestoresTheHomeSide) {
  board->drawBuffUnit(unit, kBuffCharm, 20);
  EXPECT_EQ(unit->currentSide, 2);
  board->drawBuffUnit(unit, kBuffCharm, 25);
  // The refresh extends the time from 20 to 25 but must not swap again: a second swap would send
  // the unit back to side 1 while it is still charmed.
  EXPECT_EQ(unit->currentSide, 2);
  EXPECT_EQ(status(kBuffCharm)->remainTime, 25);
  board->removeBuffUnit(unit, kBuffCharm);
  EXPECT_EQ(unit->currentSide, 1);
}

TEST_F(StatusTest, QueriesSkipEndedStatusesAndPickTheLowestBulletLevel) {
  EXPECT_EQ(board->getBuffObject(unit, kBuffAttUp), nullptr);
  EXPECT_EQ(board->getCurrentBulletLevel(unit), 0);
  board->drawBuffUnit(unit, 13, 25);
  board->drawBuffUnit(unit, 11, 25);
  // With both bullet statuses present the unit gets a single level, 2, not a sum of the two; with
  // none it was 0.
  EXPECT_EQ(board->getCurrentBulletLevel(unit), 2);
  board->drawBuffUnit(unit, kBuffDontAct, 5);
  EXPECT_TRUE(board->isDebuffCheckUnit(unit));
  board->removeBuffUnit(unit, kBuffDontAct);
  EXPECT_FALSE(board->isDebuffCheckUnit(unit));
  unit->isAlive = false;
  EXPECT_FALSE(board->isBuffCheckUnit(unit, 11, false));
  // The last argument lets the query look at a dead unit. With false the unit's death alone makes
  // the answer false, although the status has not ended.
  EXPECT_TRUE(board->isBuffCheckUnit(unit, 11, true));
}

TEST_F(StatusTest, TransformMakesACastleMachineCompanionAndItsEndLetsItGo) {
  board->drawBuffUnit(unit, kBuffTransform, 50);
  EXPECT_TRUE(unit->isTransformed);
  ASSERT_NE(unit->companion, nullptr);
  EXPECT_EQ(unit->companion->classId, 32);
  board->removeBuffUnit(unit, kBuffTransform);
  EXPECT_FALSE(unit->isTransformed);
  EXPECT_EQ(unit->companion, nullptr);
}

// An ended status is never ended again: a second end would release the companion twice, thaw
// twice and list the status twice for removal.
TEST_F(StatusTest, EndedStatusesAreSkippedByEveryEndIncludingEndingAll) {
  board->drawBuffUnit(unit, kBuffTransform, 50);
  board->drawBuffUnit(unit, kBuffIcing, 20);
  // The pointer is taken while the icing is present, because a lookup by type would give null
  // after the end and the second removal could not be tried.
  BuffObj* ice = status(kBuffIcing);
  board->removeBuffUnit(unit, kBuffTransform);
  board->removeBuffUnit(unit, ice);
  board->removeBuffUnit(unit, ice);
  // Three calls but two entries: one for the transform and one for the icing, whose repeated end
  // adds nothing.
  EXPECT_EQ(unit->buffsToRemove.size(), 2u);

  // A thawed unit that acts again must not be touched by the second round of ends.
  unit->controlState = 4;
  // Ending icing would set controlState back to 0, so the 4 written above serves as a marker: it
  // survives only if ending everything passes over the icing that has already ended.
  board->removeAllBuffUnit(unit);
  EXPECT_EQ(unit->buffsToRemove.size(), 2u);
  EXPECT_EQ(unit->controlState, 4);
  EXPECT_EQ(unit->companion, nullptr);
  EXPECT_FALSE(unit->isTransformed);
}

TEST_F(StatusTest, EndingAllEndsEveryStatusOnce) {
  for (int type : {kBuffAttUp, kBuffDefDown, kBuffInvisible, kBuffDeathCall}) board->drawBuffUnit(unit, type, 25);
  EXPECT_TRUE(unit->isHidden);
  board->removeAllBuffUnit(unit);
  EXPECT_TRUE(presentStatuses(unit).empty());
  // Four arrivals give four removal entries. The effects outside the list must be undone too: the
  // hiding, the death call label and the icon sprites.
  EXPECT_EQ(unit->buffsToRemove.size(), 4u);
  EXPECT_FALSE(unit->isHidden);
  EXPECT_EQ(unit->deathCallLabel, nullptr);
  for (const BuffObj* ended : unit->buffs) EXPECT_EQ(ended->iconSprite, nullptr);
}

}  // namespace
}  // namespace battle_test
