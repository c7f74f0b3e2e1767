// Fighters on the board: placing stored units (and resuming their battle state), benching, enemy
// spawns and their refusal, spread points, counts, look-ups and ranks.
#include "battle_fixture.h"
#include "engine/testing/ScriptedRandom.h"

namespace battle_test {
namespace {

using BoardFightersTest = BattleTest;

// A record marked with the empty unit id gives null and leaves the board's list as it was, so a
// free roster slot cannot turn into a fighter. The size is taken after startBattle because the
// opening field already fills the list.
TEST_F(BoardFightersTest, EmptyRecordPlacesNothing) {
  startBattle(false);
  UnitDataInfo empty;
  empty.unitId = UnitDataInfo::kEmptyUnitId;
  const size_t before = board->units.size();
  EXPECT_EQ(board->addJoinUnit(empty, 1, true, false), nullptr);
  EXPECT_EQ(board->units.size(), before);
}

// The two scripted draws are the x and then the y offset from (625, 300): 625 - 200 = 425 and 300
// + 50 = 350. They have to be the first two draws of the call, so any draw added ahead of
// placement would shift the result.
TEST_F(BoardFightersTest, StoredUnitIsPlacedAtTheDrawnPointBeforeItIsBuilt) {
  startBattle(false);
  engine::testing::ScriptedRandom random({-200, 50});
  Unit* unit = board->addJoinUnit(userData->unitList[0], 1, true, false);
  ASSERT_NE(unit, nullptr);
  EXPECT_EQ(unit->getPosition(), engine::Vec2(425, 350));
  // A freshly placed unit is layered by 10000 - y, here 9650, so of two such units the one lower
  // on the field is drawn in front.
  EXPECT_EQ(unit->getLocalZOrder(), 10000 - 350);
  EXPECT_TRUE(unit->isOnBoard);
  EXPECT_FALSE(unit->isSimple);
  EXPECT_EQ(board->units.back(), unit);
  EXPECT_EQ(random.ranges()[0], std::make_pair(-200.0, 200.0));
  EXPECT_EQ(random.ranges()[1], std::make_pair(-50.0, 50.0));
}

TEST_F(BoardFightersTest, ResumedBattleRestoresLifeBodiesAndStatuses) {
  userData->resumeBattle = true;
  // Each record contradicts itself on purpose, to show which field wins. Here the countdown of -1
  // overrides both isAlive = false and hp = 3.
  UnitDataInfo living = userData->unitList[0];
  living.reviveCountdown = -1;
  living.isAlive = false;
  living.hp = 3;
  UnitDataInfo fallen = userData->unitList[1];
  fallen.reviveCountdown = 42;
  fallen.isAlive = false;
  fallen.hp = 77;
  fallen.buffs = {{5, 12}};
  UnitDataInfo wounded = userData->unitList[2];
  wounded.reviveCountdown = 0;
  wounded.isAlive = true;
  wounded.hp = 9;
  startBattle(false);
  Unit* a = board->addJoinUnit(living, 1, true, false);
  Unit* b = board->addJoinUnit(fallen, 1, true, false);
  Unit* c = board->addJoinUnit(wounded, 1, true, false);
  // The same wounded record is placed twice. Only the last argument differs, and it decides
  // whether the stored 9 hit points are taken over.
  Unit* fresh = board->addJoinUnit(wounded, 1, true, true);
  ASSERT_TRUE(a && b && c && fresh);
  // A negative countdown means the unit was alive: it comes back whole.
  EXPECT_TRUE(a->isAlive);
  EXPECT_EQ(a->hp, a->maxHp);
  // A stored body lies grey below the fighters, its statuses laid on again.
  EXPECT_FALSE(b->isAlive);
  EXPECT_EQ(b->hp, 0);
  EXPECT_EQ(b->reviveCountdown, 42);
  // Living fighters get 3000 - y in the frame update, so a body at the same height sits 200 layers
  // lower.
  EXPECT_EQ(b->getLocalZOrder(), static_cast<int>(2800 - b->getPositionY()));
  ASSERT_NE(b->bodySprite, nullptr);
  EXPECT_EQ(b->bodySprite->getColor(), (engine::Color3B{100, 100, 100}));
  EXPECT_EQ(c->hp, 9);
  // A unit joining later starts fresh.
  EXPECT_EQ(fresh->hp, fresh->maxHp);
}

TEST_F(BoardFightersTest, BenchedUnitStaysListedButWaitsOffTheField) {
  UnitDataInfo benched = userData->unitList[0];
  // isJoined is cleared in the record before placement, because addJoinUnit chooses between the
  // field and the bench from it.
  benched.isJoined = false;
  startBattle(false);
  Unit* unit = board->addJoinUnit(benched, 1, true, true);
  ASSERT_NE(unit, nullptr);
  EXPECT_TRUE(board->units.contains(unit));
  EXPECT_EQ(unit->getPosition(), engine::Vec2(0, BattleBoard::kBenchY));
  // The goal already lies at or right of 425, the left edge of the drawn range (625 - 200),
  // although the unit itself waits at x = 0.
  EXPECT_GE(unit->goalPoint.x, 425);
  EXPECT_EQ(board->getUnitCount(), 1);
  EXPECT_EQ(board->getJoinedUnitCount(), 0);
}

// The count goes up before it is compared with the total. From 9 of 10 the first call makes 10 and
// is accepted without setting allSpawned; the second makes 11, returns null and sets it. The end
// test relies on that flag to finish a wave whose refused enemies can never fall.
TEST_F(BoardFightersTest, SpawnPastTheWavesTotalIsRefusedButCounted) {
  startBattle(false);
  board->wave.enemyTotal = 10;
  board->wave.enemiesSpawned = 9;
  EXPECT_NE(board->addJoinEnemy(51, 3), nullptr);
  EXPECT_FALSE(board->wave.allSpawned);
  EXPECT_EQ(board->addJoinEnemy(51, 3), nullptr);
  EXPECT_TRUE(board->wave.allSpawned);
  EXPECT_EQ(board->wave.enemiesSpawned, 11);
}

TEST_F(BoardFightersTest, SpawnedEnemyTakesTheNextBoardIdAndJoins) {
  startBattle(false);
  board->wave.enemyTotal = 100;
  // The id is read before the spawn because a successful addJoinEnemy uses it up and moves the
  // counter on.
  const int id = board->nextBoardUnitId;
  Unit* enemy = board->addJoinEnemy(53, 7);
  ASSERT_NE(enemy, nullptr);
  EXPECT_EQ(enemy->unitId, id);
  EXPECT_EQ(board->nextBoardUnitId, id + 1);
  EXPECT_EQ(enemy->currentSide, 2);
  EXPECT_EQ(enemy->level, 7);
  EXPECT_TRUE(enemy->isJoined && enemy->isOnBoard);
  EXPECT_TRUE(enemy->isExistUnit());
  // The bounds are 1400 - 250 and 1400 + 250, the range of the y draw for a spawn.
  EXPECT_GE(enemy->getPositionY(), 1150);
  EXPECT_LE(enemy->getPositionY(), 1650);
}

TEST_F(BoardFightersTest, SpreadPointsWithoutEnemiesAreElevenApartInTheField) {
  startBattle(false);
  // Every unit of side 2 is marked as fallen while the others keep their own flag, so the opening
  // enemies cannot influence the points.
  for (Unit* unit : board->units) unit->isAlive = unit->currentSide != 2 && unit->isAlive;
  const auto points = board->getEnemySpreadPos();
  ASSERT_EQ(points.size(), 11u);
  for (size_t i = 0; i < points.size(); ++i) {
    EXPECT_GE(points[i].x, 400);
    EXPECT_LE(points[i].x, 800);
    EXPECT_GE(points[i].y, 500);
    EXPECT_LE(points[i].y, 1600);
    // Comparing each point only with the earlier ones covers every pair once.
    for (size_t j = 0; j < i; ++j) EXPECT_GT(BattleBoard::boardDistance(points[i], points[j]), 54.f);
  }
}

TEST_F(BoardFightersTest, SpreadPointsStopAtTwentyOneEnemies) {
  startBattle(false);
  // The total has to be well above the 30 spawns below: a refused spawn returns null, and its
  // result is used at once to set the position.
  board->wave.enemyTotal = 1000;
  // Enemies in a column 60 apart: none near another.
  for (Unit* unit : board->units) unit->isAlive = unit->currentSide != 2 && unit->isAlive;
  for (int i = 0; i < 30; ++i) board->addJoinEnemy(51, 1)->setPosition(625, 100.f + 30.f * i);
  EXPECT_EQ(board->getEnemySpreadPos().size(), 21u);
}

TEST_F(BoardFightersTest, LookUpsCountOnlyOwnPlayerUnits) {
  startBattle();
  const int roster = static_cast<int>(userData->unitList.size());
  EXPECT_EQ(board->getUnitCount(), roster);
  EXPECT_EQ(board->getJoinedUnitCount(), roster);
  for (int i = 0; i < roster; ++i) EXPECT_EQ(board->getUnitFromIndex(i)->unitId, userData->unitList[i].unitId);
  // The board's list also holds enemies at this point, so null at the roster's size shows that the
  // index runs over own units alone and not over the whole list.
  EXPECT_EQ(board->getUnitFromIndex(roster), nullptr);
  EXPECT_EQ(board->getUnitFromIndex(-1), nullptr);
  EXPECT_EQ(board->getUnitFromIndex(1000), nullptr);
}

// A rank is one more than the number of own units with a strictly higher value. With 50, 50 and 10
// the first two have nobody above them and rank 1, and the third has two above it and ranks 3;
// rank 2 is left out.
TEST_F(BoardFightersTest, EqualValuesShareTheBetterRank) {
  startBattle();
  ASSERT_GE(board->getUnitCount(), 3);
  Unit* a = board->getUnitFromIndex(0);
  Unit* b = board->getUnitFromIndex(1);
  Unit* c = board->getUnitFromIndex(2);
  a->bestDps = 50;
  b->bestDps = 50;
  c->bestDps = 10;
  const int statistic = 4;  // best damage per second
  ASSERT_EQ(a->getAnalyticsValue(statistic), 50);
  EXPECT_EQ(board->getRankAnalytics(statistic, a), 1);
  EXPECT_EQ(board->getRankAnalytics(statistic, b), 1);
  EXPECT_EQ(board->getRankAnalytics(statistic, c), 3);
  // A unit that is not one of the own units ranks after them all.
  board->wave.enemyTotal = 100;
  Unit* enemy = board->addJoinEnemy(51, 1);
  ASSERT_NE(enemy, nullptr);
  enemy->bestDps = 7;
  EXPECT_EQ(board->getRankAnalytics(statistic, enemy), board->getUnitCount() + 1);
}

}  // namespace
}  // namespace battle_test
