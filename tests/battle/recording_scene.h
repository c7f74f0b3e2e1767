#pragma once
// A recording stand-in for the main screen and the battle's exits. It records every call the board
// makes upward and does what the fight itself needs of the main screen, so that a headless battle
// runs to its end:
// - every frame, before the board's update, the ether pool is clamped to etherCapacity (the shown
//   ether simply follows the pool: no gauge, no catch-up steps);
// - experience goes through the unit's own level code, with the passive and expUp bonuses;
// - the global-skill rows of the board are rebuilt from the owners, as the real bars do;
// - ether balls are credited at once (the low-effect form, without its flight or its draws);
// - battleEndHold is false unless a test sets it; showTouchWaitLabel sets state 9.
// Simplified against the real screen: no live quests (goal codes are only recorded), no global-skill
// bars (their cast times are not kept), no labels (their texts are recorded), no face cards.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "battle/BattleExitServices.h"
#include "battle/BoardSceneServices.h"
#include "engine/base/WeakRef.h"
#include "engine/scene/Node.h"

class BattleBoard;

namespace battle_test {

class RecordingScene : public BoardSceneServices, public BattleExitServices {
 public:
  struct ArenaReport {
    bool won = false;
    std::string opponentNickname;
    int oldWin = 0, oldDefeat = 0, oldPoint = 0;
  };

  engine::WeakRef<BattleBoard> board;  // the board of the battle; reads as none once it is gone
  std::vector<std::string> calls;                // every call, in order, with its arguments
  std::vector<std::pair<int, double>> questGoals;  // goal code and amount of each quest update
  bool battleEndHold = false;
  bool tabContentsShown = false;
  bool optionPaused = false;
  float ownJoinPoints = 0;
  float enemyJoinPoints = 0;
  double minedOrbs = 0;
  double minedCrystals = 0;
  std::string waveLabel, enemyCountLabel, battleTimeLabel;
  std::vector<ArenaReport> arenaReports;
  int loadingScenesMade = 0;

  // The per-frame work of the main screen that the fight needs (the ether clamp).
  void frameUpdate();
  // The touch that leaves an arena result: state 9 becomes 10.
  void touchToContinue();
  // How many calls of this name were made.
  int count(const std::string& name) const;
  // The summed amount of one quest goal code.
  double goalTotal(int goal) const;

  // --- BoardSceneServices ---
  bool isBattleEndHold() const override { return battleEndHold; }
  void setWaveLabel(const std::string& text) override;
  void setEnemyCountLabel(const std::string& text) override;
  void setBattleTimeLabel(const std::string& text) override;
  float getOwnJoinPoints() const override { return ownJoinPoints; }
  void setOwnJoinPoints(float points) override { ownJoinPoints = points; }
  float getEnemyJoinPoints() const override { return enemyJoinPoints; }
  void setEnemyJoinPoints(float points) override { enemyJoinPoints = points; }
  void addMiningSumUi(bool crystals, double amount) override;
  void setInventoryChanged() override;
  bool isTabContentsShown() const override { return tabContentsShown; }
  bool isOptionPaused() const override { return optionPaused; }
  void giveExpForUnit(Unit* unit, double exp) override;
  void giveExpForGlobalSkillHaveUnits(int skillId, double exp) override;
  void giveExpForAllUnits(double exp) override;
  void updateQuestGoalValue(int goal, double amount) override;
  void updateAlarmIcon(int tab, int count) override;
  void reloadGlobalSkillIconList() override;
  void reloadGlobalSkillIconList_enemy() override;
  void saveAllGlobalSkillCastTime() override;
  void resetAllGlobalSkillCastTime() override;
  void showBattleMessage(const std::string& title, const std::string& subtitle) override;
  void showBattleMessageOnce(const std::string& title, const std::string& subtitle) override;
  void showBattleStartBar() override;
  void showTouchWaitLabel() override;
  void drawEtherBall(engine::Vec2 from, int amount) override;
  void updateUnitFaceInfo() override;
  void updateUnitConditionInfo(Unit* unit) override;

  // --- BattleExitServices ---
  engine::Scene* createLoadingScene() override;
  void reportArenaResult(bool won, const std::string& opponentNickname, int oldWin, int oldDefeat,
                         int oldPoint) override;

 private:
  void record(std::string call) { calls.push_back(std::move(call)); }
  void reloadGlobalSkillRow(int side);
};

// A node that runs the scene's per-frame work; added to the scene before the board, so that it runs
// first in every frame, as the main screen's update does.
class SceneFrameHook : public engine::Node {
 public:
  using engine::Node::init;
  bool init(RecordingScene* scene);
  void update(float dt) override;

 private:
  RecordingScene* scene_ = nullptr;
};

}  // namespace battle_test
