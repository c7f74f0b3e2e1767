/*
 * Answers the calls a battle board makes to its screen. Most of these calls append a line of text
 * to the list of calls, and some also change the board, the user data or the scene's own fields,
 * so that the fight can go on. Experience for a group of units runs through the single-unit call,
 * which in turn feeds the quest goals. The board is held weakly, so the methods that touch it test
 * it first and otherwise do no more than record. A small node drives the per-frame part, and tests
 * read the results back by call name or by goal code.
 */
#include "recording_scene.h"

#include <algorithm>
#include <cstdio>

#include "battle/BattleBoard.h"
#include "engine/scene/Scene.h"
#include "model/data/DataManager.h"
#include "model/player/UserData.h"
#include "model/units/SkillInfo.h"
#include "model/units/Unit.h"

namespace battle_test {

namespace {

// Both values travel as doubles, so whole numbers are printed with %.0f, and %.17g keeps enough
// digits to restore a double exactly. A format with one placeholder ignores b, and text beyond 159
// characters is cut off.
std::string format(const char* fmt, double a, double b = 0) {
  char text[160];
  std::snprintf(text, sizeof text, fmt, a, b);
  return text;
}

bool inArena() { return DataManager::getInstance()->BattleType == kBattleArena; }

}  // namespace

void RecordingScene::frameUpdate() {
  if (!board) return;
  // Credits may push the pool over its capacity between frames. The copy below must follow the
  // clamp, or the shown ether would include the excess.
  board->ether.etherPool = std::min(board->ether.etherPool, board->ether.etherCapacity);
  board->ether.displayedEther = board->ether.etherPool;
}

void RecordingScene::touchToContinue() {
  // In any other state the touch changes nothing, so an early touch cannot end a running battle.
  if (board && board->battleState == kBattleArenaWaitTouch) board->battleState = kBattleFinished;
}

int RecordingScene::count(const std::string& name) const {
  return static_cast<int>(std::count_if(calls.begin(), calls.end(), [&](const std::string& call) {
    // The name must be followed by a space or the end of the line, so counting showBattleMessage
    // leaves out showBattleMessageOnce. The index is within range because the prefix has already
    // matched.
    return call.compare(0, name.size(), name) == 0 && (call.size() == name.size() || call[name.size()] == ' ');
  }));
}

double RecordingScene::goalTotal(int goal) const {
  double total = 0;
  for (const auto& [code, amount] : questGoals) total += code == goal ? amount : 0;
  return total;
}

void RecordingScene::setWaveLabel(const std::string& text) {
  waveLabel = text;
  record("setWaveLabel " + text);
}
void RecordingScene::setEnemyCountLabel(const std::string& text) {
  enemyCountLabel = text;
  record("setEnemyCountLabel " + text);
}
void RecordingScene::setBattleTimeLabel(const std::string& text) {
  battleTimeLabel = text;
  record("setBattleTimeLabel " + text);
}

void RecordingScene::addMiningSumUi(bool crystals, double amount) {
  (crystals ? minedCrystals : minedOrbs) += amount;
  // The line holds this one amount, while the two fields hold the running sums.
  record(format(crystals ? "addMiningSumUi crystals %.17g" : "addMiningSumUi orbs %.17g", amount));
}

void RecordingScene::setInventoryChanged() { record("setInventoryChanged"); }

// As the main screen does: e = exp, +exp/2 with passive 73029, +exp/2 under expUp, doubled; quest 14
// gets e; level-ups show on the board and feed quests 21 and 22.
void RecordingScene::giveExpForUnit(Unit* unit, double exp) {
  record(format("giveExpForUnit %.17g", exp));
  // The call has been recorded by now, so count also includes calls for units that get nothing.
  if (!unit || !unit->isExistUnit() || !unit->isAlive || !unit->isJoined) return;
  double e = exp;
  if (unit->isPassiveCheck(73029)) e += exp / 2;
  // Both bonuses are taken from the base value and do not compound: 10 with both gives 10 + 5 + 5
  // = 20, then 40 after doubling.
  if (board && board->isBuffCheckUnit(unit, 9, false)) e += exp / 2;
  e *= 2;
  updateQuestGoalValue(14, e);
  const int levelUps = unit->setExpValue(e);
  if (levelUps > 0) {
    if (board) board->showLevelUpMessage(unit, levelUps);
    updateQuestGoalValue(21, levelUps);
    updateQuestGoalValue(22, levelUps);
  }
}

void RecordingScene::giveExpForGlobalSkillHaveUnits(int skillId, double exp) {
  record(format("giveExpForGlobalSkillHaveUnits %.0f %.17g", skillId, exp));
  if (inArena() || !board) return;
  for (int i = 0; i < board->getUnitCount(); ++i) {
    Unit* unit = board->getUnitFromIndex(i);
    if (!unit) continue;
    // A unit that has the skill enabled in several entries is still paid once.
    const bool owns = std::any_of(unit->battleMacro.begin(), unit->battleMacro.end(),
                                  [&](const auto& entry) { return entry->enabled && entry->skillId == skillId; });
    if (owns) giveExpForUnit(unit, exp);
  }
}

void RecordingScene::giveExpForAllUnits(double exp) {
  record(format("giveExpForAllUnits %.17g", exp));
  if (inArena() || !board) return;
  // A null unit is dropped inside giveExpForUnit, but it still leaves a line in calls.
  for (int i = 0; i < board->getUnitCount(); ++i) giveExpForUnit(board->getUnitFromIndex(i), exp);
}

void RecordingScene::updateQuestGoalValue(int goal, double amount) {
  record(format("updateQuestGoalValue %.0f %.17g", goal, amount));
  // An arena battle leaves the line in calls but adds nothing to goalTotal.
  if (inArena()) return;
  questGoals.emplace_back(goal, amount);
}

void RecordingScene::updateAlarmIcon(int tab, int count) { record(format("updateAlarmIcon %.0f %.0f", tab, count)); }

void RecordingScene::reloadGlobalSkillRow(int side) {
  if (!board) return;
  for (size_t slot = 0; slot < SkillInfo::globalSkillIds.size(); ++slot) {
    const int id = SkillInfo::globalSkillIds[slot];
    Unit* owner = board->getHaveGlobalSkillUnit(side, id);
    // A slot without an owner keeps the power and count it had. The side must be 1 or 2, as side -
    // 1 is the row index.
    if (!owner) continue;
    const int n = board->getHaveGlobalSkillUnitCount(side, id);
    double factor = 1;
    if (side == 1) {
      // Side 2 is one step ahead of side 1 until both reach 2: with three owners a value of 200
      // becomes 300 for side 1 and 350 for side 2.
      factor = n >= 5 ? 2 : n == 4 ? 1.75 : n == 3 ? 1.5 : n == 2 ? 1.25 : 1;
    } else {
      factor = n >= 4 ? 2 : n == 3 ? 1.75 : n == 2 ? 1.5 : n == 1 ? 1.25 : 1;
    }
    board->globalSkills.globalSkillPower[side - 1][slot] = owner->getAttackDamageValue(id) * factor;
    board->globalSkills.globalSkillOwnerCount[side - 1][slot] = n;
  }
}

void RecordingScene::reloadGlobalSkillIconList() {
  record("reloadGlobalSkillIconList");
  reloadGlobalSkillRow(1);
}
void RecordingScene::reloadGlobalSkillIconList_enemy() {
  record("reloadGlobalSkillIconList_enemy");
  reloadGlobalSkillRow(2);
}
void RecordingScene::saveAllGlobalSkillCastTime() { record("saveAllGlobalSkillCastTime"); }
void RecordingScene::resetAllGlobalSkillCastTime() {
  record("resetAllGlobalSkillCastTime");
  UserData::getInstance()->globalSkillCastTime.fill(0);
}

void RecordingScene::showBattleMessage(const std::string& title, const std::string& subtitle) {
  record("showBattleMessage " + title + " | " + subtitle);
}
void RecordingScene::showBattleMessageOnce(const std::string& title, const std::string& subtitle) {
  record("showBattleMessageOnce " + title + " | " + subtitle);
}
void RecordingScene::showBattleStartBar() { record("showBattleStartBar"); }
void RecordingScene::showTouchWaitLabel() {
  record("showTouchWaitLabel");
  if (board) board->battleState = kBattleArenaWaitTouch;
}
void RecordingScene::drawEtherBall(engine::Vec2 from, int amount) {
  record(format("drawEtherBall %.0f", amount));
  (void)from;
  // The full amount is added even above capacity; the next frameUpdate cuts it back.
  if (board) board->ether.etherPool += amount;
}
void RecordingScene::updateUnitFaceInfo() { record("updateUnitFaceInfo"); }
void RecordingScene::updateUnitConditionInfo(Unit*) { record("updateUnitConditionInfo"); }

engine::Scene* RecordingScene::createLoadingScene() {
  record("createLoadingScene");
  ++loadingScenesMade;
  return engine::Scene::create();
}

void RecordingScene::reportArenaResult(bool won, const std::string& opponentNickname, int oldWin, int oldDefeat,
                                       int oldPoint) {
  record("reportArenaResult");
  arenaReports.push_back({won, opponentNickname, oldWin, oldDefeat, oldPoint});
}

// The scene must not be null and must outlive this node, because update uses the plain pointer
// without a test.
bool SceneFrameHook::init(RecordingScene* scene) {
  scene_ = scene;
  scheduleUpdate();
  return engine::Node::init();
}

void SceneFrameHook::update(float) { scene_->frameUpdate(); }

}  // namespace battle_test
