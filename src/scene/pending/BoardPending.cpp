// The board's side of the main screen not written yet: each body leaves this file as it is built.
#include "scene/BattleScene.h"
#include "scene/cards/UnitFaceInfo.h"
#include "scene/skills/GlobalSkillIcon.h"

// This call and the four after it change no state, so a caller cannot count on icons or cast times
// being set up once they return.
void BattleScene::addGlobalSkillUI() {}
void BattleScene::reloadGlobalSkillIconList() {}
void BattleScene::reloadGlobalSkillIconList_enemy() {}
void BattleScene::saveAllGlobalSkillCastTime() {}
void BattleScene::resetAllGlobalSkillCastTime() {}
// The result is null for every argument; a caller has to test it before reading a skill from it.
SkillInfo* BattleScene::getGlobalSkillInfo(int) { return nullptr; }
void BattleScene::showGlobalSkillExp(bool, const std::string&, const std::string&) {}
void BattleScene::showGlobalWarningMessage(const std::string&) {}

void BattleScene::addUnitFaceInfoUI() {}
void BattleScene::updateUnitFaceInfo() {}
// False for every pair makes all entries equivalent. That is a valid ordering for a standard sort,
// but it puts the entries in no particular order.
bool BattleScene::sortUnitFaceInfoByPos(UnitFaceInfo*, UnitFaceInfo*) { return false; }

void BattleScene::addStageInfoUI() {}
void BattleScene::getMapNameProcess() {}
void BattleScene::addMiningSumUi() {}
// An overload of its own, not a default argument: a call without arguments runs the body above, so
// a change to one does not reach the other.
void BattleScene::addMiningSumUi(bool, double) {}
void BattleScene::setWaveLabel(const std::string&) {}
void BattleScene::setEnemyCountLabel(const std::string&) {}
void BattleScene::setBattleTimeLabel(const std::string&) {}
void BattleScene::showBattleStartBar() {}
void BattleScene::showBattleMessage(const std::string&, const std::string&) {}
void BattleScene::showBattleMessageOnce(const std::string&, const std::string&) {}
void BattleScene::showTouchWaitLabel() {}
void BattleScene::changeBattleSpeed(engine::Ref*) {}

void BattleScene::stageExitCallback(engine::Ref*) {}
void BattleScene::enterSubEvent(engine::Ref*) {}
void BattleScene::enterMiningEvent(engine::Ref*) {}
void BattleScene::pop_enterSubEventPop(engine::Ref*) {}
void BattleScene::pop_enterDungeonCallback(engine::Ref*) {}

void BattleScene::drawEtherBall(engine::Vec2, int) {}
void BattleScene::drawEtherBomb(engine::Vec2, float) {}
void BattleScene::drawResourceObj(engine::Vec2, int, float) {}
void BattleScene::allGetItemBoxCallback(engine::Ref*) {}

// The amounts given to these three calls are dropped, so no unit gains experience through them.
void BattleScene::giveExpForUnit(Unit*, double) {}
void BattleScene::giveExpForGlobalSkillHaveUnits(int, double) {}
void BattleScene::giveExpForAllUnits(double) {}
void BattleScene::upRiseCallback(engine::Ref*) {}
void BattleScene::updateUnitConditionInfo(Unit*) {}

GlobalSkillIcon::~GlobalSkillIcon() = default;
// Hands on the base layer's result, so a failed base init is reported as a failure of the icon as
// well.
bool GlobalSkillIcon::init() { return Layer::init(); }
void GlobalSkillIcon::addGlobalSkillIcon(int, int) {}
void GlobalSkillIcon::updateSkillCooltime(float) {}
void GlobalSkillIcon::useSkillCallback(engine::Ref*) {}

// As with the icon, success here means only that the base layer was set up; no face or bar exists
// yet.
bool UnitFaceInfo::init() { return Layer::init(); }
void UnitFaceInfo::addUnitFaceInfo(Unit*) {}
void UnitFaceInfo::addBossFaceInfo(Unit*) {}
void UnitFaceInfo::updateHpValue() {}
void UnitFaceInfo::updateBossHpValue() {}
void UnitFaceInfo::updateBuffSprList() {}
void UnitFaceInfo::updateUnitFace() {}
void UnitFaceInfo::showBlessEffect() {}
void UnitFaceInfo::removeSpr(engine::Node*) {}
