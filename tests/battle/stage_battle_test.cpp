// Whole battles, headless: a stage of the new game and one of a rich roster run to their end through
// the recording main screen; on the real main screen the same seed plays the same battle, trace and
// save bytes, and the first stage's trace is kept as a golden file.
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "app/BattleExits.h"
#include "battle_fixture.h"
#include "engine/scene/Scene.h"
#include "engine/testing/Golden.h"
#include "scene/BattleScene.h"
#include "model/save/FileOperation.h"
#include "model/save/SaveFormat.h"

namespace battle_test {
namespace {

constexpr int kMinute = 60 * 60;  // frames

class StageBattleTest : public BattleTest {
 protected:
  void TearDown() override {
    dropMainScreen();
    BattleTest::TearDown();
  }

  // The running scene (and the main screen and board on it) goes before the player state does.
  void dropMainScreen() {
    if (!board) return;
    if (board->getParent() && board->getParent() != scene()) {
      // The main screen owns its board: both go with the scene, after a fade under way.
      for (int i = 0; i < 300 && director()->isInTransition(); ++i) frames(1);
      director()->replaceScene(engine::Scene::create());
      frames(1);
      board = nullptr;
      return;
    }
    releaseBoard();
    frames(1);
  }

  static std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }

  // Where two save files' deciphered values first differ, or -1.
  static int firstDifference(const std::string& a, const std::string& b) {
    auto x = decipherSaveFile(std::span<const char>(a.data(), a.size()));
    auto y = decipherSaveFile(std::span<const char>(b.data(), b.size()));
    if (!x || !y) return -2;
    for (size_t i = 0; i < std::min(x->size(), y->size()); ++i) {
      if ((*x)[i] != (*y)[i]) return static_cast<int>(i);
    }
    return x->size() == y->size() ? -1 : static_cast<int>(std::min(x->size(), y->size()));
  }

  // The stage battle on the real main screen, as the loading scene builds it for the stored mode;
  // its end leaves through the game's own exits.
  void startOnMainScreen() {
    BattleExitServices::install(&BattleExits::instance());
    engine::Scene* scene = BattleScene::createScene();
    ASSERT_EQ(scene->getChildrenCount(), 1u);
    auto* mainScreen = dynamic_cast<BattleScene*>(scene->getChildren().front());
    ASSERT_NE(mainScreen, nullptr);
    director()->replaceScene(scene);
    frames(1);
    board = mainScreen->board;
    ASSERT_NE(board, nullptr);
  }

  // A whole stage 1-1 of the new game on a seed, on the main screen: its trace, and the save it
  // leaves.
  std::pair<BattleTrace, std::string> newGameStage(uint32_t seedValue) {
    freshGame(seedValue);
    startOnMainScreen();
    BattleTrace trace;
    const RunReport report = runToEnd(20 * kMinute, &trace);
    EXPECT_TRUE(report.finished);
    EXPECT_GE(report.lowestEnemiesLeft, 0);
    return {trace, readFile(FileOperation::getFilePath(1))};
  }

  // Starts again from a new game in an empty data directory, made on a seed.
  void freshGame(uint32_t seedValue) {
    dropMainScreen();
    UserData::releaseInstance();
    std::remove(FileOperation::getFilePath(1).c_str());
    std::remove(FileOperation::getFilePath(2).c_str());
    DataManager::destroyInstance();
    dataManager = DataManager::getInstance();
    dataManager->isLowEffect = false;
    dataManager->battleSpeed = 1.0f;
    seed(seedValue);
    userData = UserData::getInstance();
    userData->SceneMode = 1;
    screen = RecordingScene();
  }
};

TEST_F(StageBattleTest, NewGameStageRunsToItsEndAndLeavesThroughTheLoadingScene) {
  startBattle();
  const RunReport report = runToEnd(20 * kMinute);
  ASSERT_TRUE(report.finished);
  EXPECT_GE(report.lowestEnemiesLeft, 0);
  EXPECT_GE(report.lowestParticleCount, 0);
  // The fixture's seed decides the outcome: this one clears the stage, and the next one opens.
  EXPECT_EQ(userData->currentStage, 2);
  EXPECT_EQ(userData->SceneMode, 1);
  EXPECT_GT(screen.goalTotal(1), 0);   // enemies killed
  EXPECT_GT(screen.goalTotal(11), 0);  // damage dealt
  EXPECT_EQ(screen.count("showBattleMessage"), 1);
  EXPECT_EQ(missingAssets(), "");
  tick(10.f);
  EXPECT_EQ(screen.loadingScenesMade, 1);
}

TEST_F(StageBattleTest, SameSeedPlaysTheSameBattleAndWritesTheSameSave) {
  auto [firstTrace, firstSave] = newGameStage(4242);
  auto [secondTrace, secondSave] = newGameStage(4242);
  ASSERT_FALSE(firstTrace.seconds().empty());
  EXPECT_EQ(firstTrace.seconds(), secondTrace.seconds());
  EXPECT_FALSE(firstSave.empty());
  EXPECT_TRUE(firstSave == secondSave) << "the saves differ from value " << firstDifference(firstSave, secondSave);
  auto [otherTrace, otherSave] = newGameStage(4243);
  EXPECT_NE(otherTrace.combined(), firstTrace.combined());
}

// The first stage of a new game on the fixture's seed, second by second, on the real main screen.
// When a change alters the draws or the fight on purpose, re-record with KESTOR_UPDATE_GOLDEN=1 and
// say why in the commit. Re-recorded once when the battle moved from the recording stand-in onto the
// main screen: its experience, global-skill bars and ether catch-up change the fight.
TEST_F(StageBattleTest, NewGameStageMatchesItsGoldenTrace) {
  startOnMainScreen();
  BattleTrace trace;
  ASSERT_TRUE(runToEnd(20 * kMinute, &trace).finished);
  const std::string path = KESTOR_SOURCE_DIR "/tests/battle/golden/stage_1_1.trace";
  if (engine::testing::updatingGoldens()) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << trace.text();
    FAIL() << engine::testing::goldenRewritten(path).message();
  }
  const std::string golden = readFile(path);
  ASSERT_FALSE(golden.empty()) << "no golden trace at " << path;
  EXPECT_EQ(trace.text(), golden);
}

TEST_F(StageBattleTest, RichRosterOfEveryClassRunsALateStageToItsEnd) {
  setRichRoster(*userData, 400, 25);
  userData->currentState = 6;
  userData->currentStage = 2;
  userData->currentWave = 1;
  startBattle();
  int casts = 0;
  const RunReport report = runToEnd(40 * kMinute, nullptr, [&](int second) {
    if (second % 15 != 0) return;
    const int slot = (second / 15) % static_cast<int>(SkillInfo::globalSkillIds.size());
    board->ether.etherPool = board->ether.etherCapacity;
    casts += castGlobalSkill(*board, 1, SkillInfo::globalSkillIds[slot]);
  });
  EXPECT_TRUE(report.finished) << "state " << board->battleState << " wave " << userData->currentWave;
  EXPECT_GE(report.lowestEnemiesLeft, 0);
  EXPECT_GT(casts, 0);
  EXPECT_EQ(missingAssets(), "");
}

}  // namespace
}  // namespace battle_test
