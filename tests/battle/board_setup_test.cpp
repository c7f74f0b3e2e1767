// Setting a battle up: the opening field of each battle type, the ground, the stage key and row.
#include <limits>
#include <set>

#include "battle_fixture.h"
#include "engine/testing/ScriptedRandom.h"
#include "model/player/UserDataStageIndex.h"

namespace battle_test {
namespace {

using BoardSetupTest = BattleTest;
using engine::testing::ScriptedRandom;

// Towers are units in the same list, and an arena's enemy tower is on side 2 as well, so the class
// has to be excluded to count fighters only.
int enemiesOnBoard(const BattleBoard* board) {
  int n = 0;
  for (const Unit* unit : board->units) n += unit->currentSide == 2 && unit->classId != BattleBoard::kTowerClass;
  return n;
}

TEST_F(BoardSetupTest, BuildsABoardForTheNewGamesStageBattle) {
  ASSERT_NE(startBattle(), nullptr);
  EXPECT_EQ(board->battleState, kBattleRunning);
  EXPECT_EQ(board->wave.stageKey, "1_01_001");
  EXPECT_EQ(board->ether.etherCapacity, userData->baseEtherCapacity);
  ASSERT_TRUE(board->ownTower);
  EXPECT_EQ(board->ownTower->getPosition(), engine::Vec2(625, 300));
  EXPECT_EQ(board->ownTower->hp, userData->towerHitPoints);
  EXPECT_EQ(enemiesOnBoard(board), 5);
  EXPECT_EQ(board->wave.enemiesSpawned, 5);
  EXPECT_EQ(board->getUnitCount(), static_cast<int>(userData->unitList.size()));
  // The ground is 7 columns by 34 rows, 238 tiles.
  EXPECT_EQ(board->tileSprites.size(), 7u * 34u);
  // Two frames let the fighters update before the list of missing assets is read, so pictures
  // asked for after setup are covered too.
  frames(2);
  EXPECT_EQ(missingAssets(), "");
}

// Each opening spawn draws its kind first, then its place; nothing else draws in between (low
// effect keeps the magic circle from drawing).
TEST_F(BoardSetupTest, OpeningSpawnsDrawKindThenPlaceFiveTimes) {
  dataManager->isLowEffect = true;
  // Without a script it serves to record the ranges asked for. It has to exist before startBattle,
  // where the opening draws are made.
  ScriptedRandom random;
  startBattle(false);
  const size_t kinds = board->wave.monsterKinds.size();
  ASSERT_GT(kinds, 0u);
  const auto ranges = random.ranges();
  // Five spawns with three draws each. An extra draw anywhere in setup would change this count and
  // shift every later result.
  ASSERT_EQ(ranges.size(), 15u);
  for (size_t i = 0; i < 5; ++i) {
    // The upper bound is itself a possible draw, so it must be the last index, kinds - 1, and not
    // the size.
    EXPECT_EQ(ranges[3 * i], std::make_pair(0.0, static_cast<double>(kinds - 1))) << i;
    EXPECT_EQ(ranges[3 * i + 1], std::make_pair(-150.0, 150.0)) << i;
    EXPECT_EQ(ranges[3 * i + 2], std::make_pair(-250.0, 250.0)) << i;
  }
}

TEST_F(BoardSetupTest, OpeningSpawnTakesTheDrawnKindAndPlace) {
  dataManager->isLowEffect = true;
  // Two spawns are scripted as kind, x and y offset around (625, 1400): -150 and -250 give (475,
  // 1150), 150 and 250 give (775, 1650), the two corners of the spawn area.
  ScriptedRandom random({0, -150, -250, 0, 150, 250});
  startBattle(false);
  std::vector<const Unit*> enemies;
  for (const Unit* unit : board->units) {
    if (unit->currentSide == 2) enemies.push_back(unit);
  }
  ASSERT_GE(enemies.size(), 2u);
  EXPECT_EQ(enemies[0]->classId, board->wave.monsterKinds[0]);
  EXPECT_EQ(enemies[0]->getPosition(), engine::Vec2(475, 1150));
  EXPECT_EQ(enemies[1]->getPosition(), engine::Vec2(775, 1650));
  // Board ids start at 1 on a new board and follow the order of spawning.
  EXPECT_EQ(enemies[0]->unitId, 1);
  EXPECT_EQ(enemies[1]->unitId, 2);
  EXPECT_EQ(enemies[0]->getLocalZOrder(), 10000 - 1150);
}

// A stage key without a row spawns nothing and draws nothing out of range; the wave counts as
// fully spawned and so ends at once instead of never.
TEST_F(BoardSetupTest, StageWithoutMonsterKindsSpawnsNothingAndEnds) {
  // The row is removed before the start because setup looks it up by the stage key.
  dataManager->stageInfos.erase("1_01_001");
  ScriptedRandom random;
  startBattle();
  EXPECT_TRUE(board->wave.monsterKinds.empty());
  EXPECT_EQ(enemiesOnBoard(board), 0);
  EXPECT_TRUE(board->wave.allSpawned);
  EXPECT_EQ(board->wave.enemyTotal, 0);
  frames(1);
  EXPECT_EQ(board->battleState, kBattleNextWave);
}

TEST_F(BoardSetupTest, StageKeysOfTheMapAndTheDungeon) {
  userData->SceneMode = 2;  // probes that build nothing
  struct Case {
    int state, stage, wave;
    const char* key;
  };
  // The stage is padded to two digits and the wave to three. In state 15 the rows repeat every
  // hundred floors: 101 becomes 1 and 250 becomes 50, while 100 stays 100, since a plain remainder
  // would give a wave 0 that the keys do not use.
  for (const Case& c : {Case{1, 1, 1, "1_01_001"}, Case{3, 5, 12, "3_05_012"}, Case{15, 1, 100, "15_01_100"},
                        Case{15, 1, 101, "15_01_001"}, Case{15, 1, 250, "15_01_050"}}) {
    userData->currentState = c.state;
    userData->currentStage = c.stage;
    userData->currentWave = c.wave;
    engine::RefPtr<BattleBoard> probe(engine::create<BattleBoard>());
    // A probe is not set up by the fixture, so the one pointer the key is built from is handed
    // over by hand.
    probe->userData = userData;
    probe->getCurrentStageKey();
    EXPECT_EQ(probe->wave.stageKey, c.key) << c.state << " " << c.wave;
  }
}

TEST_F(BoardSetupTest, DungeonWaveCountRoundsUpToTenAndLevelsGrowPerHundred) {
  userData->currentState = 15;
  userData->currentStage = 1;
  // Floor 123 shows the three rules apart: the count rounds up to 130, the row is that of floor
  // 23, and the one full hundred already passed adds 1200 to the row's level and 1100 to its
  // reward.
  userData->currentWave = 123;
  startBattle();
  EXPECT_EQ(userData->stageWaveCount, 130);
  EXPECT_EQ(board->wave.stageKey, "15_01_023");
  const StageInfo* row = dataManager->findStageInfo("15_01_023");
  ASSERT_NE(row, nullptr);
  EXPECT_EQ(board->wave.enemyLevel, row->enemyLevel + 1200);
  EXPECT_EQ(board->wave.waveReward, row->rewardCoin + 1100);
  EXPECT_FALSE(board->wave.bossPending);
}

// At the top floor the waves still count to a whole ten, the level and reward hold at the int32
// top instead of wrapping, and a cleared stage stays on the top floor.
TEST_F(BoardSetupTest, TheTopDungeonFloorCountsAndSaturates) {
  userData->currentState = 15;
  userData->currentStage = 1;
  // The top floor is a multiple of ten, so rounding up must leave it unchanged; a rounding that
  // adds ten first would overflow here.
  userData->currentWave = kTopDungeonFloor;
  startBattle();
  EXPECT_EQ(userData->stageWaveCount, kTopDungeonFloor);
  EXPECT_EQ(board->wave.stageKey, "15_01_040");
  EXPECT_EQ(board->wave.enemyLevel, std::numeric_limits<int32_t>::max());
  EXPECT_EQ(board->wave.waveReward, std::numeric_limits<int32_t>::max());
  // The handler is called directly. Clearing a floor normally moves one up, which must not happen
  // here, while the best floor is still recorded.
  board->handleStageCleared();
  EXPECT_EQ(userData->currentWave, kTopDungeonFloor);
  EXPECT_EQ(userData->getLastDungeonCount(), kTopDungeonFloor);
}

TEST_F(BoardSetupTest, WaveBossOfTheRowIsPending) {
  // The row is edited before the start because the wave's boss is copied from it during setup.
  dataManager->stageInfos["1_01_001"].bossIndex = 87;
  dataManager->stageInfos["1_01_001"].bossLevel = 55;
  startBattle();
  EXPECT_TRUE(board->wave.bossPending);
  EXPECT_EQ(board->wave.waveBossKind, 87);
  EXPECT_EQ(board->wave.waveBossLevel, 55);
}

TEST_F(BoardSetupTest, MineDepositsAreSpacedAndCapped) {
  struct Case {
    int type;
    int subBossLevel;
    float hp;
  };
  // Hit points are 100 plus 2.5 per level: level 10 gives 125, level 3 gives 107.5, and level 760
  // gives 2000.
  for (const Case& c : {Case{kBattleOrbMine, 10, 125.f}, Case{kBattleCrystalMine, 760, 2000.f},
                        Case{kBattleMiningEvent, 3, 107.5f}}) {
    SCOPED_TRACE(c.type);
    dataManager->BattleType = c.type;
    userData->currentSubBossLevel = c.subBossLevel;
    startBattle(false);
    EXPECT_FALSE(board->ownTower);
    EXPECT_GE(board->wave.enemyTotal, 60);
    EXPECT_LE(board->wave.enemyTotal, 80);
    EXPECT_EQ(board->wave.enemiesLeft, board->wave.enemyTotal);
    EXPECT_EQ(board->wave.waveReward, c.subBossLevel + 20);
    // Every unit on the board is a deposit, since these battles place neither a tower nor the
    // roster here; the loops below can therefore check the whole list.
    ASSERT_EQ(static_cast<int>(board->units.size()), board->wave.enemyTotal);
    std::set<int> kinds;
    for (size_t i = 0; i < board->units.size(); ++i) {
      const Unit* a = board->units.at(i);
      kinds.insert(a->classId);
      EXPECT_FLOAT_EQ(static_cast<float>(a->maxHp), c.hp);
      EXPECT_GE(a->getPositionX(), 425);
      EXPECT_LE(a->getPositionX(), 825);
      for (size_t j = 0; j < i; ++j) {
        // Each deposit is measured against all earlier ones, so the spacing holds for every pair
        // and not just for neighbours in the list.
        EXPECT_GE(BattleBoard::boardDistance(a->getPosition(), board->units.at(j)->getPosition()), 100.f);
      }
    }
    // The event mixes both kinds and the sets must be equal, so each kind has to turn up at least
    // once among its 60 or more deposits.
    const std::set<int> expected = c.type == kBattleOrbMine       ? std::set<int>{93}
                                   : c.type == kBattleCrystalMine ? std::set<int>{94}
                                                                  : std::set<int>{93, 94};
    EXPECT_EQ(kinds, expected);
    releaseBoard();
  }
}

TEST_F(BoardSetupTest, ArenaTowersByLeague) {
  dataManager->BattleType = kBattleArena;
  // Leagues 1 to 4 have their own hit points; 0 and 9 lie on either side of that range and fall
  // back to 100000.
  for (const auto& [league, hp] : {std::pair{1, 250000.0}, std::pair{2, 750000.0}, std::pair{3, 2500000.0},
                                   std::pair{4, 100000000.0}, std::pair{0, 100000.0}, std::pair{9, 100000.0}}) {
    userData->arenaLeague = league;
    startBattle(false);
    ASSERT_TRUE(board->ownTower && board->enemyTower);
    EXPECT_EQ(board->ownTower->hp, hp) << league;
    EXPECT_EQ(board->enemyTower->hp, hp) << league;
    EXPECT_EQ(board->enemyTower->getPosition(), engine::Vec2(625, 1700));
    EXPECT_EQ(board->ether.etherCapacity, 3000);
    releaseBoard();
  }
}

TEST_F(BoardSetupTest, SubEventPlacesBothDragonsAsBosses) {
  dataManager->BattleType = kBattleSubEvent;
  userData->currentSubBossLevel = 4;
  // The code names the first of the pair: the second dragon takes the class after it, 88, and the
  // reward is ten times the code, 870.
  userData->currentSubBossCode = 87;
  startBattle(false);
  ASSERT_EQ(board->subBosses.size(), 2u);
  EXPECT_EQ(board->subBosses.at(0)->classId, 87);
  EXPECT_EQ(board->subBosses.at(0)->getPosition(), engine::Vec2(425, 1400));
  EXPECT_EQ(board->subBosses.at(1)->classId, 88);
  EXPECT_EQ(board->wave.enemyLevel, 1040);
  EXPECT_EQ(board->wave.waveReward, 10 * 87);
  EXPECT_EQ(board->wave.enemyTotal, 300);
  EXPECT_EQ(board->subBosses.at(0)->level, 1040);
}

TEST_F(BoardSetupTest, OutsideTheStageBattleScreenNothingIsBuilt) {
  userData->SceneMode = 2;
  startBattle(false);
  EXPECT_TRUE(board->units.empty());
  EXPECT_TRUE(board->tileSprites.empty());
  // The seconds are read before the tick because an idle board must leave the battle clock alone
  // too.
  const int seconds = dataManager->battleSeconds;
  tick(3);
  EXPECT_EQ(dataManager->battleSeconds, seconds);
}

TEST_F(BoardSetupTest, GroundSideObjectsByMap) {
  userData->SceneMode = 2;  // probes that lay only the ground they are asked for
  struct Case {
    int map;
    const char* side;  // empty: none
  };
  for (const Case& c : {Case{1, "mapSideObject_01.png"}, Case{7, "mapSideObject_05.png"}, Case{9, "mapSideObject_10.png"},
                        Case{14, ""}, Case{16, ""}}) {
    engine::RefPtr<BattleBoard> ground(engine::create<BattleBoard>());
    ground->dataManager = dataManager;
    ground->createBattleMap(c.map);
    int sides = 0;
    for (engine::Node* child : ground->getChildren()) {
      auto* sprite = dynamic_cast<engine::Sprite*>(child);
      // Searching backwards from position 0 can match only at the start of the name, so this picks
      // out side objects and skips the ground tiles.
      if (sprite && sprite->getSpriteFrameName().rfind("mapSideObject_", 0) == 0) {
        ++sides;
        EXPECT_EQ(sprite->getSpriteFrameName(), c.side);
      }
    }
    EXPECT_EQ(sides, *c.side ? 8 : 0) << c.map;
    EXPECT_EQ(ground->tileSprites.size(), 238u);
    // The first and last tile fix the whole grid: 205 + 6 * 128 = 973 across and 2000 - 33 * 64 =
    // -112 down, which fits 7 columns and 34 rows laid from the top left.
    EXPECT_EQ(ground->tileSprites.at(0)->getPosition(), engine::Vec2(205, 2000));
    EXPECT_EQ(ground->tileSprites.at(237)->getPosition(), engine::Vec2(973, -112));
  }
}

}  // namespace
}  // namespace battle_test
