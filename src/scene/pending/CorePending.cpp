// Main-screen work not written yet: each body leaves this file as it is built.
#include "scene/BattleScene.h"

#include "engine/scene/Scene.h"

void BattleScene::buildTopBar() {}
void BattleScene::buildInfoBar() {}
void BattleScene::buildGradeSelectPanel() {}
void BattleScene::buildTimeBox() {}
void BattleScene::buildBannerBar() {}
void BattleScene::buildSideMenu() {}
void BattleScene::buildBottomBar() {}
void BattleScene::buildTouchBlocker() {}
void BattleScene::buildDimmer() {}
void BattleScene::buildStageBattleMode() {}
void BattleScene::buildWorldMapMode() {}
void BattleScene::blankCallback(engine::Ref*) {}
void BattleScene::itemSelectToggleCallback(engine::Ref*) {}
void BattleScene::itemSelectAllCallback(engine::Ref*) {}
void BattleScene::itemSortCallback(engine::Ref*) {}
void BattleScene::itemSellCallback(engine::Ref*) {}
void BattleScene::itemGradeSelectToggleCallback(engine::Ref*) {}
void BattleScene::showItemGradeSelectMenu() {}
void BattleScene::googlePlayAchieve(engine::Ref*) {}
void BattleScene::googlePlayLeaderboard(engine::Ref*) {}
void BattleScene::entetArenaLeagueCallback(engine::Ref*) {}

void BattleScene::update(float) {}
void BattleScene::updateTabRows() {}
void BattleScene::updateStageBattle(float) {}
void BattleScene::clampAndCatchUpEther() {}
void BattleScene::updateEtherGauge() {}
void BattleScene::updateBoxCollector() {}
void BattleScene::updateEventPanels() {}
void BattleScene::updateCurrencyLabels() {}
// The step is 0 whatever the argument, so a caller that adds it to a running value leaves that
// value unchanged.
int BattleScene::etherCatchUpStep(int) { return 0; }

void BattleScene::oneSecondUpdate(float) {}
void BattleScene::changeDay() {}
void BattleScene::restUnits() {}
void BattleScene::newQuestReload() {}
void BattleScene::checkEventPopUpdate(float) {}
void BattleScene::pop_cancelAndNextPopCallback(engine::Ref*) {}
void BattleScene::showNewQuestList() {}
// An empty string, not a null one, so the result can go straight to a label, which then shows
// nothing.
std::string BattleScene::countdownText(int) { return {}; }
void BattleScene::setRemainTime() {}

void BattleScene::onTouchesBegan(const std::vector<engine::Touch*>&, engine::Event*) {}
void BattleScene::onTouchesMoved(const std::vector<engine::Touch*>&, engine::Event*) {}
void BattleScene::onTouchesEnded(const std::vector<engine::Touch*>&, engine::Event*) {}
void BattleScene::onKeyReleased(int, engine::Event*) {}
void BattleScene::registerListeners() {}
void BattleScene::setGamePaused(bool) {}
void BattleScene::showLeaveConfirmation() {}
void BattleScene::pop_goToTitleCallback(engine::Ref*) {}

void BattleScene::removePop() {}
void BattleScene::removeSubPop() {}
void BattleScene::showMainPopup(PopupLayer*) {}
// Separate from the overload above and not called by it, so behaviour meant for both kinds of call
// has to be put in both bodies or in a shared helper.
void BattleScene::showMainPopup(PopupLayer*, int) {}
void BattleScene::showSubPopup(PopupLayer*) {}
void BattleScene::showSimplePop(const std::string&, float, const engine::Color3B&) {}
void BattleScene::showNotiPop(const std::string&, float, const engine::Color3B&) {}
void BattleScene::showBlackBG(const std::string&) {}
void BattleScene::removeBlackBG() {}
void BattleScene::pop_cancelCallback(engine::Ref*) {}
void BattleScene::pop_cancelAndQuitCallback(engine::Ref*) {}
void BattleScene::pop_gotoWorldMapCallback(engine::Ref*) {}
void BattleScene::removeSpr(engine::Node*) {}
// The box collector calls this 0.4 seconds after its sparks start and holds a reference to them
// meanwhile, so the node it passes is alive during the call even if it has already left the
// screen.
void BattleScene::stopParticle(engine::Node*) {}
void BattleScene::menuTapCallback(engine::Ref*) {}
void BattleScene::closeTapMenuCallback(engine::Ref*) {}
void BattleScene::showTapMenuContents(bool, int) {}
void BattleScene::showUnitDetailLayer(bool) {}
// The option panel calls this after the new language index is set and its own captions are read
// again, so text looked up from here on comes under the new index. It is not called when the
// picked language is the current one.
void BattleScene::changeLocalString() {}
// False at all times, so callers take the path for a closed detail panel.
bool BattleScene::isDetailPanelOpen() const { return false; }
