// Hits on the board: both roads, the formula on real fighters, mines and towers, shields, freezing,
// boss boxes, experience, and that only dealt damage is credited.
#include <gtest/gtest.h>

#include "battle/BoardSceneServices.h"
#include "combat_fixture.h"
#include "engine/testing/ScriptedRandom.h"

namespace battle_test {
namespace {

using engine::Vec2;
using engine::testing::ScriptedRandom;

// Sends hits through the board's two roads, with and without an attacker, and through the steps
// beneath them, then compares hit points, credits, statuses and drops with exact numbers.
// ScriptedRandom feeds the draws in the order the board asks for them, so a test can also check
// which draws were made; a script may be shorter than the draws a hit needs. The shared pair
// stands on opposite sides with defence cleared and critical chance 0, so a test must set the
// status, rank or chance it wants before it hits.
class DamageHitsTest : public CombatTest {
 protected:
  void SetUp() override {
    CombatTest::SetUp();
    attacker = fighter(1, 1, Vec2(600, 500), 10);
    victim = fighter(51, 2, Vec2(600, 560), 10);
    ASSERT_NE(attacker, nullptr);
    ASSERT_NE(victim, nullptr);
    // With no critical chance, no defence and equal ranks the formula passes a plain amount
    // through: 500 of kind 0 stays 500 below.
    attacker->critical = 0;
    victim->defence = {};
    victim->classRank = attacker->classRank;
    victim->baseSpeed = 8;
  }

  Unit* attacker = nullptr;
  Unit* victim = nullptr;
};

TEST_F(DamageHitsTest, FormulaReadsTheFightersStatuses) {
  board->drawBuffUnit(attacker, 4, 25);  // attUp: 2
  board->drawBuffUnit(attacker, 20, 25);  // berserker: + 2
  {
    ScriptedRandom random({0});  // the critical draw: attacker's chance 0 never hits
    EXPECT_EQ(board->defSubDamage(attacker, victim, 100, 70000), 400.0);
  }
  board->drawBuffUnit(victim, 22, 25);  // aggro: 10 % off
  ScriptedRandom random({2999});
  // The literal is the float 0.1 widened to double; a plain 0.1 would be off by about 6e-7, more
  // than EXPECT_DOUBLE_EQ allows.
  EXPECT_DOUBLE_EQ(board->defSubDamage(attacker, victim, 100, 70000), 400.0 - 400.0 * 0.10000000149011612);
}

TEST_F(DamageHitsTest, DamageKindComesFromTheMacroEntryAndImmunityTakesOne) {
  victim->passiveSkills.push_back(73004);  // immune to bows
  attacker->attackKind = 2;
  {
    ScriptedRandom random;
    EXPECT_EQ(board->defSubDamage(attacker, victim, 500, 70000), 1.0);
    // Immunity answers 1 before the critical draw, so nothing is drawn at all.
    EXPECT_TRUE(random.draws().empty());
  }
  // A skill the attacker lacks has kind 0 and skips the immunity test.
  ScriptedRandom random({2999});
  EXPECT_EQ(board->defSubDamage(attacker, victim, 500, 71002), 500.0);
  // Codes outside the formula's range give nothing.
  EXPECT_EQ(board->defSubDamage(attacker, victim, 500, 71085), 0.0);
  EXPECT_EQ(board->defSubDamage(attacker, victim, 500, 0), 0.0);
}

TEST_F(DamageHitsTest, HitCreditsTheOwnerAndTheTeam) {
  Unit* summon = fighter(54, 1, Vec2(620, 500));
  summon->ownerUnit = attacker;
  summon->critical = 0;
  summon->classRank = victim->classRank;
  ScriptedRandom random({2999});
  board->damageProcessUnit(summon, victim, 30, 70000, false);
  // The victim remembers the owner, who then counts as the killer, while the damage total stays
  // with the summon that struck.
  EXPECT_EQ(victim->lastAttacker.get(), attacker);
  EXPECT_EQ(summon->totalDamage, 30.0);
  EXPECT_EQ(board->teamDamage.teamSecondDamage, 30.0);
  EXPECT_EQ(questCalls(11), 1);
  EXPECT_EQ(victim->hp, victim->maxHp - 30);
}

TEST_F(DamageHitsTest, FallenAttackersBlowIsNeitherDealtNorCredited) {
  // A missile of an archer who fell while it flew: the hit would be refused, so nothing is counted.
  attacker->isAlive = false;
  const double before = victim->hp;
  ScriptedRandom random;
  board->damageProcessUnit(attacker, victim, 30, 70000, true);
  EXPECT_EQ(victim->hp, before);
  EXPECT_EQ(attacker->totalDamage, 0.0);
  EXPECT_EQ(board->teamDamage.teamSecondDamage, 0.0);
  EXPECT_EQ(questCalls(11), 0);
  // The refusal comes before the formula: not even the critical draw is made.
  EXPECT_TRUE(random.draws().empty());
  EXPECT_FALSE(victim->lastAttacker);
}

TEST_F(DamageHitsTest, TrueDamageOnAMineAppliesTheRawAmountAndCreditsTheMineRule) {
  Unit* mine = structure(93, Vec2(600, 700), 1000);
  // Mine: ether draw 0 (nothing), orb chance 5 (none), then the 1..4 result 3; the hit's own draws follow.
  ScriptedRandom random({0, 5, 3});
  board->damageProcessUnit(attacker, mine, 50, 71999, false);
  // True damage takes the raw 50 from the mine, 1000 to 950, yet the attacker is credited only
  // with the mine rule's 3.
  EXPECT_EQ(mine->hp, 950);
  EXPECT_EQ(attacker->totalDamage, 3.0);
  const auto ranges = random.ranges();
  ASSERT_GE(ranges.size(), 3u);
  EXPECT_EQ(ranges[0], std::make_pair(0.0, 12.0));
  EXPECT_EQ(ranges[1], std::make_pair(0.0, 10.0));
  EXPECT_EQ(ranges[2], std::make_pair(1.0, 4.0));
}

TEST_F(DamageHitsTest, MinePaysEtherAndOrbsAndLosesOneToFour) {
  Unit* mine = structure(93, Vec2(600, 700), 1000);
  // A full orb storage: the ether is credited without an orb, so no orb draws come in between.
  while (board->etherOrbs.size() < 30) board->etherOrbs.pushBack(engine::create<EtherObject>(1, Vec2()));
  const int etherBefore = board->ether.etherPool;
  // Ether 9, orb chance 0 (wins), f 0.5, the orbs' offsets; the orbs' own draws and the result follow.
  ScriptedRandom random({9, 0, 0.5, 0, 0});
  const double lost = board->checkResourceObjDamage(nullptr, mine, 500, 70000);
  // Only the bounds are checked, since the orbs make draws of their own between the script and the
  // 1..4 result.
  EXPECT_GE(lost, 1.0);
  EXPECT_LE(lost, 4.0);
  EXPECT_EQ(board->ether.etherPool, etherBefore + 9);
  // With f at 0.5 the factor is 0.6 + 2.95 = 3.55, so 35.5 is expected.
  EXPECT_FLOAT_EQ(screen.minedOrbs, 10.f * (0.6f + 5.9f * 0.5f));
}

TEST_F(DamageHitsTest, MineLuckGivesASecondChanceOnlyToAQualifiedAttacker) {
  Unit* mine = structure(94, Vec2(600, 700), 1000);
  {
    // Ether 0 and a lost orb chance put the next draw at index 2, and its range tells which rule
    // made it: 1..4 is the result, 0..6 the second chance.
    ScriptedRandom random({0, 1});
    board->checkResourceObjDamage(attacker, mine, 10, 70000);
    EXPECT_EQ(random.ranges()[2], std::make_pair(1.0, 4.0));  // no second chance
  }
  attacker->isTransformed = true;
  ScriptedRandom random({0, 1, 3});
  board->checkResourceObjDamage(attacker, mine, 10, 70000);
  EXPECT_EQ(random.ranges()[2], std::make_pair(0.0, 6.0));
}

TEST_F(DamageHitsTest, FallenMineIsNeitherHitNorCountedAgain) {
  Unit* mine = structure(93, Vec2(600, 700), 1);
  board->wave.enemiesLeft = 5;
  board->damageProcessUnit(mine, 10, 71999, false, false);
  ASSERT_FALSE(mine->isAlive);
  board->toDieProcess(mine);
  EXPECT_EQ(board->wave.enemiesLeft, 4);
  // A knife passing over the ruin pays no more ether and a second notice counts nothing.
  const int ether = board->ether.etherPool;
  ScriptedRandom random;
  board->damageProcessUnit(attacker, mine, 50, 71999, false);
  board->toDieProcess(mine);
  EXPECT_EQ(board->ether.etherPool, ether);
  EXPECT_EQ(board->wave.enemiesLeft, 4);
  // No draw means the mine rule was not entered, so the ruin neither pays ether nor yields a
  // result to credit.
  EXPECT_TRUE(random.draws().empty());
  EXPECT_EQ(attacker->totalDamage, 0.0);
}

TEST_F(DamageHitsTest, TrueDamageOnABodyNeitherRestartsItsWaitNorCounts) {
  // The body is made by hand instead of by a killing hit, so the countdown of 4 is the test's own
  // value and a restart would show.
  victim->hp = 0;
  victim->isAlive = false;
  victim->reviveCountdown = 4;
  board->damageProcessUnit(attacker, victim, 50, 71999, false);
  EXPECT_EQ(victim->reviveCountdown, 4);
  EXPECT_EQ(attacker->totalDamage, 0.0);
  EXPECT_EQ(questCalls(11), 0);
}

TEST_F(DamageHitsTest, CriticalStrikeIsCountedAndCaptioned) {
  attacker->critical = 3000;
  ScriptedRandom random({0});
  // A draw of 0 lies under the chance of 3000 and turns 100 into 250, a factor of 2.5. The formula
  // itself counts and captions the strike; no hit is dealt here.
  EXPECT_EQ(board->defSubDamage(attacker, victim, 100, 70000), 250.0);
  EXPECT_EQ(attacker->criticalHits, 1);
  bool captioned = false;
  for (engine::Node* child : board->getChildren()) {
    if (auto* label = dynamic_cast<engine::Label*>(child)) captioned |= label->getString() == "Critical!!";
  }
  EXPECT_TRUE(captioned);
}

TEST_F(DamageHitsTest, ShieldTakesWholeHits) {
  board->drawBuffUnit(victim, 17, 25);
  // Set after the status is drawn, so the shield starts at 40 whatever the status brought. The 30
  // leaves 10, and the 500 that follows breaks it without the other 490 reaching the victim.
  victim->shieldPoints = 40;
  const double hp = victim->hp;
  board->damageUnit(attacker, victim, 30, 70000, false);
  EXPECT_EQ(victim->hp, hp);
  EXPECT_EQ(victim->shieldPoints, 10);
  board->damageUnit(attacker, victim, 500, 70000, false);
  EXPECT_EQ(victim->hp, hp);
  EXPECT_FALSE(board->isBuffCheckUnit(victim, 17, false));
  EXPECT_EQ(screen.count("giveExpForUnit"), 0);
}

TEST_F(DamageHitsTest, FrozenVictimStaysAndSwitchesToFrozenAndHit) {
  victim->controlState = 1;
  victim->actionState = 0;
  victim->isBoss = true;
  victim->bossPhase = 2;
  // Losing half the hit points puts the boss far below this 95 % threshold, yet a frozen victim's
  // reaction drops no phase box.
  victim->bossPhaseHp = victim->maxHp * 0.95;
  board->damageUnit(attacker, victim, victim->maxHp * 0.5, 70000, false);
  EXPECT_EQ(victim->controlState, 2);
  EXPECT_EQ(victim->actionState, 0);
  EXPECT_EQ(board->itemBoxes.size(), 0u);
}

TEST_F(DamageHitsTest, BossDropsABoxAtEachPhaseThreshold) {
  victim->isBoss = true;
  victim->maxHp = victim->hp = 1000;
  victim->bossPhase = 2;
  victim->bossPhaseHp = 950;
  // Hit points run 960, 940, 640, 580, 390, 190, 90. The boxes come at 940, 580 and 390; the phase
  // then stands at 5 and the last two hits drop nothing. The boss stays alive throughout, so no
  // death boxes mix in.
  const std::pair<double, size_t> steps[] = {{40, 0}, {20, 1}, {300, 1}, {60, 2}, {190, 3}, {200, 3}, {100, 3}};
  for (const auto& [hit, boxes] : steps) {
    board->damageUnit(attacker, victim, hit, 70000, false);
    EXPECT_EQ(board->itemBoxes.size(), boxes) << victim->hp;
  }
  EXPECT_EQ(victim->bossPhase, 5);
}

TEST_F(DamageHitsTest, BossBoxesStopAtTheBoardAndInventoryLimits) {
  victim->isBoss = true;
  victim->maxHp = victim->hp = 1000;
  victim->bossPhase = 2;
  victim->bossPhaseHp = 950;
  // Items held and boxes on the board share 450 places, all taken here.
  userData->itemList.resize(450 - board->itemBoxes.size());
  board->damageUnit(attacker, victim, 100, 70000, false);
  EXPECT_EQ(board->itemBoxes.size(), 0u);
  // The phase advances though the box was withheld, so the threshold is used up.
  EXPECT_EQ(victim->bossPhase, 3);
}

TEST_F(DamageHitsTest, ZeroHitsStillPayExperienceAndShowNoNumber) {
  victim->lastAttacker = attacker;
  board->damageUnit(attacker, victim, 0, 70000, false);
  EXPECT_EQ(screen.count("giveExpForUnit 1"), 1);  // at least 1
  // The blood mark is the only decoration left on the board.
  ASSERT_NE(board->decorations, nullptr);
  EXPECT_EQ(board->decorations->markCount(), 1u);
  EXPECT_TRUE(board->decorations->shownNumbers().empty());
}

TEST_F(DamageHitsTest, AttackerlessHitIsHalvedUnderDefUpAndBreaksIce) {
  board->drawBuffUnit(victim, 5, 25);
  const double hp = victim->hp;
  board->damageProcessUnit(victim, 1, 71999, false, false);
  EXPECT_EQ(victim->hp, hp - 1);  // max(1, 0.5)
  board->damageProcessUnit(victim, 101, 71999, false, false);
  EXPECT_EQ(victim->hp, hp - 1 - 50.5);
  board->drawBuffUnit(victim, 18, 20);
  // Proves the ice is there first; otherwise its absence after the hit would say nothing.
  ASSERT_TRUE(board->isBuffCheckUnit(victim, 18, false));
  board->damageProcessUnit(victim, 10, 71999, false, false);
  EXPECT_FALSE(board->isBuffCheckUnit(victim, 18, false));
}

TEST_F(DamageHitsTest, DamageNumberColoursAndLowEffect) {
  const auto shownNumbers = [&] {
    // The board can be without decorations, which reads as an empty list here. The list is fetched
    // anew on each call because showDamageNum may add to it.
    return board->decorations ? board->decorations->shownNumbers() : std::vector<engine::Label*>();
  };
  board->showDamageNum(-250, Vec2(600, 500), 2);
  ASSERT_EQ(shownNumbers().size(), 1u);
  engine::Label* heal = shownNumbers().back();
  // A negative amount is a heal: the sign is dropped and green replaces the colour the last
  // argument gives a hit, orange for 1 and white for 2.
  EXPECT_EQ(heal->getString(), "250");
  EXPECT_EQ(heal->getTextColor(), engine::Color4B(engine::Color3B(30, 255, 0), 255));
  board->showDamageNum(250, Vec2(600, 500), 1);
  ASSERT_EQ(shownNumbers().size(), 2u);
  EXPECT_EQ(shownNumbers().back()->getTextColor(), engine::Color4B(engine::Color3B(255, 100, 0), 255));
  board->showDamageNum(250, Vec2(600, 500), 2);
  ASSERT_EQ(shownNumbers().size(), 3u);
  EXPECT_EQ(shownNumbers().back()->getTextColor(), engine::Color4B(engine::Color3B(255, 255, 255), 255));
  dataManager->isLowEffect = true;
  ScriptedRandom random;
  board->showDamageNum(250, Vec2(600, 500), 2);
  // Low effect adds no label, so the count stays at 3, and it spends no draw.
  EXPECT_EQ(shownNumbers().size(), 3u);
  EXPECT_TRUE(random.draws().empty());
}

}  // namespace
}  // namespace battle_test
