// Every kind of battle the board runs by itself, played headless for a while with a roster of
// every class and their skills and the global skills cast, fails on any sheet, frame or image that
// neither the assets nor the generated placeholder art provide.
#include "battle_fixture.h"
#include "model/units/SkillInfo.h"

namespace battle_test {
namespace {

using BattleAssetCoverageTest = BattleTest;

TEST_F(BattleAssetCoverageTest, EveryBattleTypeFindsItsArt) {
  for (int type = kBattleStage; type <= kBattleArena; ++type) {
    SCOPED_TRACE("battle type " + std::to_string(type));
    engine::clearMissingAssets();
    dataManager->BattleType = type;
    dataManager->isLowEffect = false;
    userData->SceneMode = 1;
    userData->currentState = 2;
    userData->currentStage = 3;
    userData->currentWave = 1;
    userData->currentSubBossCode = 89;
    setRichRoster(*userData, 250, 10);
    startBattle();
    if (type == kBattleArena) {
      for (int classId = 1; classId <= 25; classId += 3) {
        UnitDataInfo record = richRecord(*userData, classId, 250, 2);
        record.isJoined = true;
        board->addJoinUnit(record, 2, true, true);
      }
    }
    screen.reloadGlobalSkillIconList();
    screen.reloadGlobalSkillIconList_enemy();
    runToEnd(60 * 60, nullptr, [&](int second) {
      if (second % 5 != 0) return;
      const int id = SkillInfo::globalSkillIds[(second / 5) % 8];
      board->ether.etherPool = board->ether.etherCapacity;
      board->ether.enemyEtherPool = 5000;
      castGlobalSkill(*board, 1, id);
      if (type == kBattleArena) castGlobalSkill(*board, 2, id);
    });
    EXPECT_EQ(missingAssets(), "");
    releaseBoard();
    screen = RecordingScene();
  }
}

}  // namespace
}  // namespace battle_test
