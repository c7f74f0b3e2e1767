// Setting a battle up: the board's starting values, the ground, the stage row of the wave, and the
// opening field of each kind of battle.
#include <algorithm>
#include <cmath>

#include "battle/BattleBoard.h"
#include "engine/base/Create.h"
#include "engine/sheets/SpriteFrameCache.h"
#include "engine/util/Random.h"
#include "model/data/DataManager.h"
#include "model/data/StateMapTables.h"
#include "model/display/FrameNames.h"
#include "model/display/NodeParts.h"
#include "model/player/UserData.h"
#include "model/player/UserDataStageIndex.h"
#include "model/units/UnitNumbers.h"

namespace {

constexpr int kOpeningSpawns = 5;
constexpr int kBossBattleEnemyCount = 300;
// Used for boss and sub-event battles in place of the stage row's own enemy count.
constexpr int kBigMap = 16;   // the mines' ground
constexpr int kBossMap = 17;  // the boss and sub-event ground

// Tower hit points of an arena battle by the player's league.
double arenaTowerHitPoints(int league) {
  switch (league) {
    case 1: return 250000;
    case 2: return 750000;
    case 3: return 2500000;
    case 4: return 100000000;
    // Any league outside 1 to 4 gets the lowest value.
    default: return 100000;
  }
}

// The side-object picture of a map: maps 7 and 9 borrow those of 5 and 10; 14 and above 15 have none.
int sideObjectOfMap(int map) {
  if (map == 7) return 5;
  if (map == 9) return 10;
  return map;
}

}  // namespace

bool BattleBoard::init() {
  if (!engine::Layer::init()) return false;

  dataManager = DataManager::getInstance();
  userData = UserData::getInstance();
  dataManager->battleSeconds = 0;
  counts.joinedOwnCount = 0;
  view.viewOrigin = Vec2(-300, -300);
  tickGate = 0;
  budgets.particleCount = 0;
  budgets.soundCount = 0;
  budgets.soundBudget = 3;
  view.viewOffset = Vec2(0, 0);
  nextBoardUnitId = 1;
  // Ten minutes in battle seconds. oneSecondEvent counts them down, but only for battle types
  // above kBattleStage.
  wave.timeLeft = 600;
  view.idleSeconds = 0;
  counts.ownSkeletonCount = counts.ownMachineCount = counts.enemySkeletonCount = counts.enemyMachineCount = 0;
  counts.aliveOwnCount = counts.aliveEnemyCount = 0;
  // Provisional totals until reloadEnemyData or placeDeposits writes the real ones. An arena
  // battle keeps them, as its end test looks only at towers and time.
  wave.enemyTotal = wave.enemiesLeft = 10000;
  wave.enemiesSpawned = 0;
  ether.etherPool = ether.displayedEther = ether.enemyEtherPool = 0;
  ether.etherCapacity = dataManager->BattleType == kBattleArena ? 3000 : userData->baseEtherCapacity;
  enemyFrontY = 1400;
  // No scene is attached yet, which is why the frame and tick code test this pointer before using
  // it.
  battleScene = nullptr;
  view.scrollMode = 0;
  battleState = kBattleRunning;
  view.autoFocusActive = wave.bossPending = wave.allSpawned = false;
  wave.stageKey.clear();
  wave.enemyLevel = wave.waveReward = wave.waveBossKind = wave.waveBossLevel = 0;
  ownTower.reset();
  enemyTower.reset();
  tileSprites.clear();
  itemBoxes.clear();
  // This must come before the set-up below, which fills units and subBosses again.
  dropPieceLists();
  teamDamage.teamDpsSamples.clear();
  teamDamage.teamSecondDamage = teamDamage.teamBestDps = teamDamage.teamDps = 0;
  for (auto& row : globalSkills.globalSkillPower) row.fill(0);
  for (auto& row : globalSkills.globalSkillOwnerCount) row.fill(0);

  auto* frames = engine::SpriteFrameCache::getInstance();
  frames->addSpriteFramesWithFile("unit/unit_simpleAni.plist");
  // Outside a stage-battle screen the board exists but runs nothing.
  if (userData->SceneMode != 1) return true;

  frames->addSpriteFramesWithFile("ui/battleScene.plist");
  frames->addSpriteFramesWithFile("ui/battleObject.plist");
  if (engine::Sprite* gradient = engine::Sprite::createWithSpriteFrameName("map_gradtion.png")) {
    gradient->setPosition(-64, 800);
    gradient->setAnchorPoint(Vec2(0, 0));
    gradient->setScale(20);
    addChild(gradient, 10);
  }

  const int type = dataManager->BattleType;
  // The range test relies on the mine types standing next to each other in the enum; a new type
  // placed between them would get the mines' ground as well.
  if (type >= kBattleOrbMine && type <= kBattleMiningEvent) {
    createBattleMap(kBigMap);
  } else if (type == kBattleBoss || type == kBattleSubEvent) {
    createBattleMap(kBossMap);
  } else {
    createBattleMap(userData->currentState);
  }

  switch (type) {
    case kBattleOrbMine:
    case kBattleCrystalMine:
    case kBattleMiningEvent: placeDeposits(); break;
    case kBattleArena: {
      // Both towers get the same hit points, so the league changes how long a battle lasts but
      // gives neither side an edge.
      const double hp = arenaTowerHitPoints(userData->arenaLeague);
      ownTower = placeSetUpUnit(createWith(&Unit::initTowerUnit, 1, Vec2(625, 300), hp));
      enemyTower = placeSetUpUnit(createWith(&Unit::initTowerUnit, 2, Vec2(625, 1700), hp));
      break;
    }
    default: placeStageOpening(); break;
  }

  // Scheduling comes last, after the field is filled, so no callback is registered for a board
  // that is still incomplete.
  scheduleUpdate();
  // Half a second of real time; oneSecondEvent decides with tickGate whether a call counts as a
  // battle second.
  schedule([this](float dt) { oneSecondEvent(dt); }, 0.5f, "battleTick");
  schedule([this](float dt) { moveScreenUpdate(dt); }, 0.f, "moveScreen");
  schedule([this](float dt) { soundEvent(dt); }, 0.2f, "soundBudget");
  return true;
}

Unit* BattleBoard::placeSetUpUnit(Unit* unit) {
  // A failed creation may be passed straight in: nothing is added and the caller gets null, which
  // the tower fields then hold.
  if (!unit) return nullptr;
  // Both flags are needed: updateUnits skips units that have not joined, and tickUnits skips those
  // not on the board.
  unit->isJoined = true;
  unit->isOnBoard = true;
  // A first depth only. updateUnits gives each acting unit 3000 - y on every frame; others keep
  // this value, such as 9700 at y 300.
  addChild(unit, static_cast<int>(10000 - unit->getPositionY()));
  units.pushBack(unit);
  Unit::noteSearchChange();
  return unit;
}

void BattleBoard::placeStageOpening() {
  if (userData->currentState == kDungeonState) {
    // The floors up to the next whole ten; a floor past the top counts as the top.
    const int32_t floor = std::clamp(userData->currentWave, 1, kTopDungeonFloor);
    // Floor 37 gives 40, and floor 40 stays 40. The sum is done in 64 bits so that adding 9 cannot
    // overflow.
    userData->stageWaveCount = static_cast<int32_t>((static_cast<int64_t>(floor) + 9) / 10 * 10);
  } else {
    const auto counts = StateMapTables::getStageCountByState(userData->currentState);
    const int index = userData->currentStage - 1;
    // A stage number outside the table gives 0 waves, so the first wave cleared counts as the
    // whole stage.
    userData->stageWaveCount = index >= 0 && index < static_cast<int>(counts.size()) ? counts[index] : 0;
  }
  // The order matters: the key selects the row, reloadEnemyData reads the monster kinds and level
  // from it, and the spawns below draw on both.
  getCurrentStageKey();
  reloadEnemyData();
  for (int i = 0; i < kOpeningSpawns; ++i) spawnFromMonsterKinds();
  ownTower = placeSetUpUnit(createWith(&Unit::initTowerUnit, 1, Vec2(625, 300),
                                       static_cast<double>(userData->towerHitPoints)));
}

void BattleBoard::spawnFromMonsterKinds() {
  // A wave without monster kinds cannot spawn: it counts as fully spawned, so that it still ends.
  if (wave.monsterKinds.empty()) {
    wave.allSpawned = true;
    return;
  }
  // The list must not be empty here, or the upper bound would be -1. A kind named in two of the
  // row's columns is in the list twice and is drawn twice as often.
  const int kind = wave.monsterKinds[engine::Random::intInRange(0, static_cast<int>(wave.monsterKinds.size()) - 1)];
  addJoinEnemy(kind, wave.enemyLevel);
}

void BattleBoard::placeDeposits() {
  const int type = dataManager->BattleType;
  const int count = engine::Random::intInRange(60, 80);
  wave.enemiesSpawned = 0;
  wave.enemyTotal = wave.enemiesLeft = count;
  wave.waveReward = userData->currentSubBossLevel + 20;
  // Level 100 gives 350 hit points; the cap of 2000 is reached at level 760.
  const float hitPoints = std::min(2000.f, 2.5f * static_cast<float>(userData->currentSubBossLevel) + 100.f);
  for (int i = 0; i < count; ++i) {
    Vec2 point;
    do {
      point.x = static_cast<float>(625 + engine::Random::intInRange(-200, 200));
      point.y = static_cast<float>(engine::Random::intInRange(450, 1750));
    } while (isContainsResPos(point));
    int kind = type == kBattleCrystalMine ? 94 : 93;
    // In the mining event about one deposit in five is kind 94; the other mines use a single kind
    // throughout.
    if (type == kBattleMiningEvent) kind = engine::Random::intInRange(0, 4) == 0 ? 94 : 93;
    placeSetUpUnit(createWith(&Unit::initResourceUnit, kind, point, static_cast<double>(hitPoints)));
  }
}

void BattleBoard::createBattleMap(int map) {
  engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("ui/battleObject.plist");
  const std::string tile = formatName("tile_%02d.png", map);
  // Seven columns from 205 to 973 and 34 rows from 2000 down to -112. A missing picture leaves
  // gaps but stops nothing.
  for (int x = 205; x <= 973; x += 128) {
    for (int y = 2000; y >= -112; y -= 64) {
      engine::Sprite* sprite = engine::Sprite::createWithSpriteFrameName(tile);
      if (!sprite) continue;
      sprite->setPosition(static_cast<float>(x), static_cast<float>(y));
      addChild(sprite, 1);
      tileSprites.pushBack(sprite);
    }
  }
  // The mine ground 16 and the boss ground 17 end here, with tiles only.
  if (map == 14 || map > 15) return;
  const std::string side = formatName("mapSideObject_%02d.png", sideObjectOfMap(map));
  const float w = dataManager->designSize.width / 2 + 20;
  int depth = 10;
  // Four rows at y -100, 400, 900 and 1400 with depths 10 down to 7, so a nearer picture covers
  // the foot of the one behind it.
  for (int y = -100; y <= 1400; y += 500, --depth) {
    for (float x : {625 + w, 625 - w}) {
      engine::Sprite* sprite = engine::Sprite::createWithSpriteFrameName(side);
      if (!sprite) continue;
      sprite->setAnchorPoint(Vec2(0.5f, 0));
      sprite->setPosition(x, static_cast<float>(y));
      addChild(sprite, depth);
    }
  }
}

void BattleBoard::getCurrentStageKey() {
  if (userData->currentState == kDungeonState) {
    // The dungeon has 100 rows that repeat: wave 237 reads 15_01_037, and wave 200 has remainder 0
    // and reads 15_01_100.
    int floor = userData->currentWave % 100;
    if (floor == 0) floor = 100;
    wave.stageKey = formatName("15_01_%03d", floor);
  } else {
    wave.stageKey = DataManager::stageKey(userData->currentState, userData->currentStage, userData->currentWave);
  }
}

void BattleBoard::reloadEnemyData() {
  auto found = dataManager->stageInfos.find(wave.stageKey);
  // An unknown key gets a default row stored in the table, so the rest of the method has a row to
  // read and later lookups find it.
  if (found == dataManager->stageInfos.end()) {
    StageInfo zeros;
    zeros.stageKey = wave.stageKey;
    found = dataManager->stageInfos.emplace(wave.stageKey, zeros).first;
  }
  const StageInfo& row = found->second;
  auto readMonsterKinds = [&] {
    wave.monsterKinds.clear();
    for (int32_t kind : {row.monsterIndex1, row.monsterIndex2, row.monsterIndex3, row.monsterIndex4, row.monsterIndex5}) {
      // Zero or negative columns are unused slots. If all five are, the list stays empty and
      // spawnFromMonsterKinds marks the wave as fully spawned.
      if (kind > 0) wave.monsterKinds.push_back(kind);
    }
  };

  const int type = dataManager->BattleType;
  int count = row.enemyCount;
  if (type == kBattleBoss || type == kBattleSubEvent) {
    // Must be set before placeBoss, which creates the boss at wave.enemyLevel. Sub-boss level 5
    // gives 1050.
    wave.enemyLevel = userData->currentSubBossLevel * 10 + 1000;
    wave.waveReward = wave.enemyLevel / 100 * userData->currentSubBossCode;
    count = kBossBattleEnemyCount;
    readMonsterKinds();
    if (type == kBattleSubEvent) {
      placeBoss(87, Vec2(425, 1400));
      placeBoss(88, Vec2(825, 1400));
    } else if (userData->currentSubBossCode != 0) {
      placeBoss(userData->currentSubBossCode, Vec2(625, 1400));
    }
  } else if (userData->currentState == kDungeonState) {
    // Each full hundred floors raises the repeated rows: wave 237 uses row 37 with f = 2, which
    // adds 2400 to the level and 2200 to the reward.
    const int f = userData->currentWave / 100;
    wave.enemyLevel = saturatedSum(row.enemyLevel, saturatedProduct(1200, f));
    wave.waveReward = saturatedSum(row.rewardCoin, saturatedProduct(1100, f));
    readMonsterKinds();
  } else {
    wave.enemyLevel = row.enemyLevel;
    wave.waveReward = row.rewardCoin;
    if (row.bossIndex > 0) {
      wave.waveBossKind = row.bossIndex;
      wave.waveBossLevel = row.bossLevel;
      // The wave boss is only noted here; tickSpawns brings it in near the end of the wave.
      wave.bossPending = true;
    }
    readMonsterKinds();
  }

  wave.enemiesSpawned = 0;
  wave.enemyTotal = wave.enemiesLeft = count;
  // A first count for use before the next frame. It takes in summoned and timed units and towers,
  // which updateRunning leaves out when it counts again.
  counts.aliveOwnCount = counts.aliveEnemyCount = 0;
  for (Unit* unit : units) {
    if (!unit->isExistUnit() || !unit->isAlive) continue;
    ++(unit->currentSide == 1 ? counts.aliveOwnCount : counts.aliveEnemyCount);
  }
}

void BattleBoard::placeBoss(int classId, Vec2 point) {
  // The number is used up even if the creation fails, so no later unit from here gets the same
  // one.
  const int id = nextBoardUnitId++;
  // The cast picks one of the overloads of Unit::init, because a template cannot deduce the type
  // from an overloaded name.
  Unit* boss = createWith(static_cast<bool (Unit::*)(int, int, int, engine::Vec2, int, bool)>(&Unit::init), classId,
                          2, id, point, wave.enemyLevel, false);
  if (!boss) return;
  boss->playStartAni(Vec2(300, 300));
  boss->setBestMacro();
  placeSetUpUnit(boss);
  // The boss stands in two lists: units makes it act and take hits, and subBosses is what the end
  // test asks.
  subBosses.pushBack(boss);
  drawEffect(20012, point + Vec2(0, 50), 10, 2, 1, 1, 1, engine::Color3B::WHITE);
}
