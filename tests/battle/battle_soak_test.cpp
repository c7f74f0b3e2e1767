// A storm of seeded battles: random states and stages, rosters of every class with all their
// skills, low effect on and off, fast and normal speed, wave bosses, mines, boss and sub-event
// battles and arena fights, with global skills cast all along. Each battle is bounded in frames.
// Nothing may crash or leak (the sanitizer build runs this too), the enemy count never goes below
// zero, the particle budget stays balanced with the systems alive, and the board goes when it is
// let go of.
#include <random>

#include "battle_fixture.h"
#include "engine/effects/ParticleSystem.h"
#include "model/data/StateMapTables.h"
#include "model/units/SkillInfo.h"

namespace battle_test {
namespace {

constexpr int kBattles = 20;
constexpr int kFramesPerBattle = 60 * 150;  // two and a half minutes of battle at most
constexpr int kSettleFrames = 60 * 3;

int liveParticleSystems(const engine::Node* node) {
  int n = dynamic_cast<const engine::ParticleSystem*>(node) ? 1 : 0;
  for (const engine::Node* child : node->getChildren()) n += liveParticleSystems(child);
  return n;
}

struct SoakSetup {
  int type;
  int state, stage, wave;
  bool lowEffect;
  float speed;
  int level;
  bool waveBoss;
  std::string describe() const {
    return "type " + std::to_string(type) + " stage " + std::to_string(state) + "-" + std::to_string(stage) + "-" +
           std::to_string(wave) + (lowEffect ? " low" : "") + (speed < 1 ? " fast" : "") + " level " +
           std::to_string(level) + (waveBoss ? " boss" : "");
  }
};

SoakSetup drawSetup(std::mt19937& rng, int index) {
  auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
  SoakSetup s{};
  // Mostly stage battles, every other kind a few times.
  static constexpr int kTypes[] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 2, 3, 4, 5, 6, 6, 0};
  s.type = kTypes[index % kBattles];
  s.state = pick(1, 15);
  const int stages = static_cast<int>(StateMapTables::getStageCountByState(s.state).size());
  s.stage = s.state == 15 ? 1 : pick(1, std::max(1, stages));
  s.wave = s.state == 15 ? pick(1, 100) : 1;
  s.lowEffect = pick(0, 1) == 1;
  s.speed = pick(0, 1) == 1 ? 0.5f : 1.0f;
  s.level = pick(30, 600);
  s.waveBoss = pick(0, 2) == 0;
  return s;
}

class BattleSoakTest : public BattleTest {
 protected:
  void prepare(const SoakSetup& s, std::mt19937& rng) {
    userData->SceneMode = 1;
    dataManager->BattleType = s.type;
    dataManager->isLowEffect = s.lowEffect;
    dataManager->battleSpeed = s.speed;
    userData->currentState = s.state;
    userData->currentStage = s.stage;
    userData->currentWave = s.wave;
    userData->currentSubBossLevel = std::uniform_int_distribution<int>(1, 40)(rng);
    userData->currentSubBossCode = s.type == kBattleBoss ? std::uniform_int_distribution<int>(87, 90)(rng) : 87;
    userData->arenaLeague = 1;
    userData->ArenaMatchType = 1;
    userData->resumeBattle = false;
    setRichRoster(*userData, s.level, 8);
    std::shuffle(userData->unitList.begin(), userData->unitList.end(), rng);
    if (s.waveBoss) {
      const std::string key = DataManager::stageKey(s.state, s.stage, s.wave);
      auto row = dataManager->stageInfos.find(key);
      if (row != dataManager->stageInfos.end()) {
        row->second.bossIndex = 87 + static_cast<int>(rng() % 4);
        row->second.bossLevel = s.level / 2 + 1;
        row->second.enemyCount = std::max(row->second.enemyCount, 12);
      }
    }
  }

  void placeArenaOpponent(std::mt19937& rng) {
    if (dataManager->BattleType != kBattleArena) return;
    for (int i = 0; i < 8; ++i) {
      UnitDataInfo record = richRecord(*userData, 1 + static_cast<int>(rng() % 25), 200, 3);
      record.isJoined = true;
      board->addJoinUnit(record, 2, true, true);
    }
  }

  // Casts one global skill of a side in turn, as the buttons would once ready.
  void castInTurn(int second) {
    if (second % 8 != 0) return;
    const int slot = (second / 8) % static_cast<int>(SkillInfo::globalSkillIds.size());
    board->ether.etherPool = board->ether.etherCapacity;
    castGlobalSkill(*board, 1, SkillInfo::globalSkillIds[slot]);
    if (dataManager->BattleType == kBattleArena) {
      board->ether.enemyEtherPool = 5000;
      castGlobalSkill(*board, 2, SkillInfo::globalSkillIds[(slot + 3) % 8]);
    }
  }
};

TEST_F(BattleSoakTest, TwentySeededBattlesHoldTogether) {
  std::mt19937 rng(20261227);
  for (int i = 0; i < kBattles; ++i) {
    const SoakSetup setup = drawSetup(rng, i);
    SCOPED_TRACE("battle " + std::to_string(i) + ": " + setup.describe());
    seed(1000 + i);
    prepare(setup, rng);
    startBattle();
    placeArenaOpponent(rng);
    screen.reloadGlobalSkillIconList();
    screen.reloadGlobalSkillIconList_enemy();
    const RunReport report = runToEnd(kFramesPerBattle, nullptr, [&](int second) { castInTurn(second); });
    EXPECT_GE(report.lowestEnemiesLeft, 0);
    EXPECT_GE(report.lowestParticleCount, 0);
    // Let what is in flight land, then the budget must match the systems still alive.
    for (int f = 0; f < kSettleFrames; ++f) frames(1);
    EXPECT_EQ(board->budgets.particleCount, liveParticleSystems(board));
    EXPECT_GE(board->budgets.soundCount, 0);
    EXPECT_LE(board->budgets.soundCount, 64);

    engine::WeakRef<BattleBoard> gone(board);
    releaseBoard();
    frames(1);
    EXPECT_FALSE(gone) << "the board outlived its removal";
    screen = RecordingScene();
    if (HasFatalFailure()) return;
  }
}

}  // namespace
}  // namespace battle_test
