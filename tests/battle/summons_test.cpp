// Summons and transformations: decoys, machines, raised skeletons and the summon cards.
#include <algorithm>
#include <cmath>

#include "engine/testing/ScriptedRandom.h"
#include "model/units/StatusTable.h"
#include "skill_board_fixture.h"

namespace battle_test {
namespace {

using engine::Vec2;
using SummonTest = SkillBoardTest;

TEST_F(SummonTest, DecoysStandOnAnEllipseAroundTheGuardAndLiveTwentySecondsWithoutStatuses) {
  Unit* guard = placeFighter(board, 15, 1, Vec2(600, 500), 7);
  ASSERT_NE(guard, nullptr);
  // Read before the cast, since the cast uses up ids: decoy k must get firstId + k.
  const int firstId = board->nextBoardUnitId;
  board->decoyAttack(guard);
  ASSERT_EQ(board->units.size(), 9u);
  // The order starts below the guard and goes round by the left. The ring reaches 60 sideways and
  // 30 up or down, and the points between are halfway: (-30, -15) lies midway between (0, -30) and
  // (-60, 0).
  const Vec2 offsets[] = {{0, -30}, {-30, -15}, {-60, 0}, {-30, 15}, {0, 30}, {30, 15}, {60, 0}, {30, -15}};
  for (size_t k = 0; k < 8; ++k) {
    Unit* clone = board->units.at(k + 1);
    EXPECT_EQ(clone->getPosition(), guard->getPosition() + offsets[k]);
    EXPECT_EQ(clone->unitId, firstId + static_cast<int>(k));
    // Being timed is what makes the status gate refuse the attack boost below. Decoys are not
    // marked as summoned, so code that looks for summons by isSummoned does not find them.
    EXPECT_TRUE(clone->isTimed);
    EXPECT_FALSE(clone->isSummoned);
    EXPECT_EQ(clone->reviveCountdown, 20);
    EXPECT_EQ(clone->ownerUnit.get(), guard);
    EXPECT_EQ(clone->classId, guard->classId);
    EXPECT_EQ(clone->level, 7);
    EXPECT_TRUE(clone->isExistUnit());
    board->drawBuffUnit(clone, kBuffAttUp, 25);
    EXPECT_TRUE(clone->buffs.empty());
  }
  // Between waves the cast must add nothing, so the count stays at the guard and its eight decoys.
  board->battleState = kBattleNextWave;
  board->decoyAttack(guard);
  EXPECT_EQ(board->units.size(), 9u);
}

TEST_F(SummonTest, BattleMachineStandsAtTheGoalPointAsASummonOfTheCastersSide) {
  Unit* meister = placeFighter(board, 20, 2, Vec2(600, 900));
  // Set apart from the caster's own position so that the test can tell which of the two the
  // machine takes.
  meister->goalPoint = Vec2(640, 880);
  board->makeBattleMachine(meister);
  ASSERT_EQ(board->units.size(), 2u);
  Unit* machine = board->units.at(1);
  EXPECT_EQ(machine->classId, 31);
  EXPECT_EQ(machine->getPosition(), Vec2(640, 880));
  EXPECT_EQ(machine->currentSide, 2);
  EXPECT_TRUE(machine->isSummoned);
  // The order falls as y rises, so units lower on the screen are drawn in front: here 3000 - 880 =
  // 2120.
  EXPECT_EQ(machine->getLocalZOrder(), static_cast<int>(3000.f - 880.f));
  meister->isAlive = false;
  board->makeBattleMachine(meister);
  EXPECT_EQ(board->units.size(), 2u);
}

TEST_F(SummonTest, CastleFormIsAFiftySecondTransformWithAMachineCompanion) {
  Unit* meister = placeFighter(board, 20, 1, Vec2(600, 500));
  board->makeCastleMachine(meister);
  BuffObj* form = board->getBuffObject(meister, kBuffTransform);
  ASSERT_NE(form, nullptr);
  // The form is an ordinary transform status, so its 50 seconds run down with the others and its
  // end is what lets the companion go.
  EXPECT_EQ(form->remainTime, 50);
  ASSERT_NE(meister->companion, nullptr);
  EXPECT_EQ(meister->companion->classId, 32);
  EXPECT_EQ(meister->decisionState, 1);
}

TEST_F(SummonTest, SkeletonsRiseFromAFallenBodyOnlyAndAnEnemyBodyLeaves) {
  Unit* necromancer = placeFighter(board, 22, 1, Vec2(600, 500));
  Unit* body = placeFighter(board, 60, 2, Vec2(650, 700));
  necromancer->target = body;
  // The body is still alive here, so the count stays at the necromancer and the body. The same
  // call succeeds once isAlive is false.
  board->recallMop(necromancer, 71035);
  EXPECT_EQ(board->units.size(), 2u);  // a living target raises nothing

  body->isAlive = false;
  board->recallMop(necromancer, 71035);
  // The two skeletons are appended and the body is not taken out of units, so 2 becomes 4 and the
  // skeletons sit at indices 2 and 3.
  ASSERT_EQ(board->units.size(), 4u);
  for (size_t i = 2; i < 4; ++i) {
    Unit* skeleton = board->units.at(i);
    EXPECT_EQ(skeleton->classId, 54);
    EXPECT_EQ(skeleton->getPosition(), Vec2(650, 700));
    EXPECT_TRUE(skeleton->isSummoned);
    // The skeletons fight for the side of the necromancer, not for side 2, from which the body
    // came.
    EXPECT_EQ(skeleton->currentSide, 1);
  }
  EXPECT_FALSE(body->isOnBoard);
  EXPECT_TRUE(board->fallenUnits.contains(body));
}

// A charmed necromancer raising skeletons from one of the player's own fallen fighters must not
// take that fighter off the board for good: it still waits for its revival.
TEST_F(SummonTest, RaisingFromAnOwnRevivableBodyLeavesTheBodyWaiting) {
  Unit* necromancer = placeFighter(board, 22, 1, Vec2(600, 500));
  // Changing only the current side stands in for a charm, without the status. The necromancer now
  // acts for side 2 while the fallen fighter belongs to side 1, yet the body must not be handled
  // as an enemy's that can leave.
  necromancer->currentSide = 2;
  Unit* fallen = placeFighter(board, 1, 1, Vec2(650, 400));
  fallen->isAlive = false;
  necromancer->target = fallen;
  board->recallMop(necromancer, 71035);
  EXPECT_EQ(board->units.size(), 4u);
  EXPECT_TRUE(fallen->isOnBoard);
  EXPECT_FALSE(board->fallenUnits.contains(fallen));
}

TEST_F(SummonTest, InTheArenaTheRaisedBodyIsBenched) {
  // In the arena the fallen fighter is neither left waiting nor merely taken off: it loses
  // isJoined and is moved to the bench row.
  dataManager->BattleType = kBattleArena;
  Unit* necromancer = placeFighter(board, 22, 2, Vec2(600, 900));
  Unit* fallen = placeFighter(board, 1, 1, Vec2(650, 400));
  fallen->isAlive = false;
  necromancer->target = fallen;
  board->recallMop(necromancer, 71035);
  EXPECT_FALSE(fallen->isJoined);
  EXPECT_FLOAT_EQ(fallen->getPositionY(), BattleBoard::kBenchY);
}

TEST_F(SummonTest, CardEffectStrikesHalfABattleSecondAfterTheCardAtBothSpeeds) {
  for (float speed : {1.0f, 0.5f}) {
    dataManager->battleSpeed = speed;
    // A new ally is needed for each speed, because the one from the first round still carries its
    // auto heal and would fail the check before the strike.
    Unit* ally = placeFighter(board, 1, 1, Vec2(600, 500));
    board->showSummonCardEffect(1, 71053, Vec2(625, 700));
    // battleSpeed multiplies the wait, so 0.5 halves it. At 1.0 the checks fall at 0.45 and 0.55
    // seconds, around the strike at 0.5; at 0.5 they fall at 0.2 and 0.3, around 0.25.
    run(0.5f * speed - 0.05f);
    EXPECT_EQ(board->getBuffObject(ally, kBuffAutoHeal), nullptr) << speed;
    run(0.1f);
    ASSERT_NE(board->getBuffObject(ally, kBuffAutoHeal), nullptr) << speed;
    EXPECT_EQ(board->getBuffObject(ally, kBuffAutoHeal)->remainTime, 30);
    run(1.f);
    EXPECT_TRUE(spritesShowing("summon_fairy.png").empty());
    EXPECT_TRUE(spritesShowing("summon_bg.png").empty());
  }
}

TEST_F(SummonTest, FairyHealsItsSideOnATwentyPercentBase) {
  Unit* ally = placeFighter(board, 1, 1, Vec2(600, 500));
  ally->maxHp = 1000;
  Unit* enemy = placeFighter(board, 60, 2, Vec2(600, 900));
  engine::testing::ScriptedRandom random;
  // Calls the strike directly, without the card or its wait. The base is 20 % of 1000 = 200 and
  // the draw runs from 0.8 to 1.4 times that, 160 to 280.
  board->endShowCardEffUnit(1, 71053, Vec2(625, 700));
  ASSERT_FALSE(random.ranges().empty());
  EXPECT_DOUBLE_EQ(random.ranges()[0].first, 160.0);
  EXPECT_DOUBLE_EQ(random.ranges()[0].second, 280.0);
  EXPECT_NE(board->getBuffObject(ally, kBuffAutoHeal), nullptr);
  EXPECT_EQ(board->getBuffObject(enemy, kBuffAutoHeal), nullptr);
}

// The card's own 0..2 draw of each victim: the last integer draw over [0, 2] after that victim's
// damage roll (the hit itself draws in between, a sound among them).
std::vector<double> thirds(const engine::testing::ScriptedRandom& random, std::pair<double, double> roll) {
  std::vector<double> results;
  bool inVictim = false;
  for (const auto& draw : random.draws()) {
    // The damage roll marks where a victim begins, so its bounds must equal the expected pair
    // exactly; 0..2 draws before the first such roll are ignored.
    if (draw.low == roll.first && draw.high == roll.second) {
      inVictim = true;
      // -1 stays if no 0..2 draw follows. It is neither 0 nor at least 1, so both callers then
      // expect no status on that victim.
      results.push_back(-1);
    } else if (inVictim && draw.kind == engine::testing::ScriptedRandom::Draw::Kind::Int && draw.low == 0 &&
               draw.high == 2) {
      // Overwrites rather than appends, so a later draw over the same range replaces an earlier
      // one and the last one counts.
      results.back() = draw.result;
    }
  }
  return results;
}

TEST_F(SummonTest, ShibaOrbsHitOnTwicePowerFreezeOnOneOrTwoAndGiveTheirParticlesBack) {
  // The first index is the side less one. Twice 100 gives a base of 200, rolled from 0.7 to 1.3
  // times that: 140 to 260.
  board->globalSkills.globalSkillPower[0][1] = 100;
  std::vector<Unit*> enemies;
  for (int i = 0; i < 6; ++i) enemies.push_back(placeFighter(board, 60, 2, Vec2(500 + 30.f * i, 900)));
  for (Unit* enemy : enemies) enemy->hp = enemy->maxHp = 1e6;  // the hits kill nobody
  dataManager->maxParticleCount = 0;  // the orbs do not ask the budget
  engine::testing::ScriptedRandom random({}, 1);
  board->endShowCardEffUnit(1, 71054, Vec2(625, 700));
  // One orb for each of the six enemies is counted although the limit is 0. The count has to be
  // back at 0 once they have hit.
  EXPECT_EQ(board->budgets.particleCount, 6);
  run(0.3f);
  EXPECT_EQ(board->budgets.particleCount, 0);
  const auto ranges = random.ranges();
  EXPECT_NE(std::find(ranges.begin(), ranges.end(), std::make_pair(140.0, 260.0)), ranges.end());
  const auto results = thirds(random, {140.0, 260.0});
  ASSERT_EQ(results.size(), enemies.size());
  ASSERT_NE(std::count(results.begin(), results.end(), 0.0), 0);  // the seed gives both outcomes
  // If the results were all alike, the loop below could pass with a rule that always freezes or
  // never does.
  ASSERT_NE(std::count(results.begin(), results.end(), 0.0), 6);
  for (size_t i = 0; i < enemies.size(); ++i) {
    // Relies on the victims being rolled in the order they were placed, since result i is matched
    // with enemy i.
    EXPECT_EQ(board->getBuffObject(enemies[i], kBuffIcing) != nullptr, results[i] >= 1) << i;
  }
  run(1.f);
  // A second look after the orbs are gone: giving a particle back twice would take the count below
  // 0.
  EXPECT_EQ(board->budgets.particleCount, 0);
}

TEST_F(SummonTest, KirinParalysesOnADrawOfZero) {
  board->globalSkills.globalSkillPower[1][2] = 10;
  std::vector<Unit*> enemies;
  for (int i = 0; i < 6; ++i) enemies.push_back(placeFighter(board, 1, 1, Vec2(500 + 30.f * i, 500)));
  for (Unit* enemy : enemies) enemy->hp = enemy->maxHp = 1e6;
  engine::testing::ScriptedRandom random({}, 3);
  board->endShowCardEffUnit(2, 71055, Vec2(625, 900));
  // A power of 10 gives a base of 35, rolled from 24.5 to 45.5. No time is run before reading the
  // draws, because these hits land within the call, unlike the orbs.
  const auto results = thirds(random, {24.5, 45.5});
  ASSERT_EQ(results.size(), enemies.size());
  ASSERT_NE(std::count(results.begin(), results.end(), 0.0), 0);  // the seed gives both outcomes
  ASSERT_NE(std::count(results.begin(), results.end(), 0.0), 6);
  for (size_t i = 0; i < enemies.size(); ++i) {
    // Paralysis takes one result in three, the 0, where the orbs' freezing takes the other two.
    EXPECT_EQ(board->getBuffObject(enemies[i], kBuffParalysis) != nullptr, results[i] == 0) << i;
  }
}

TEST_F(SummonTest, DragonFliesOverTheEnemyFront) {
  board->enemyFrontY = 700;  // a board without enemies
  board->endShowCardEffUnit(1, 71056, Vec2(625, 700));
  const auto dragons = spritesShowing("summon_dragon_01.png");
  ASSERT_EQ(dragons.size(), 1u);
  // With the front at 700 the dragon starts 400 above it.
  EXPECT_EQ(dragons[0]->getPosition(), Vec2(900, 1100));
  EXPECT_EQ(dragons[0]->getLocalZOrder(), 1100);
  run(2.f);
  int left = 0;
  for (engine::Node* child : board->getChildren()) {
    auto* sprite = dynamic_cast<engine::Sprite*>(child);
    // rfind with position 0 tests for the prefix, so a dragon left on any frame of its animation
    // is counted, not just one on the first.
    if (sprite && sprite->getSpriteFrameName().rfind("summon_dragon_", 0) == 0) ++left;
  }
  EXPECT_EQ(left, 0);
}

}  // namespace
}  // namespace battle_test
