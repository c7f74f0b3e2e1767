// What the game server's replies and the lobby itself ask of the main screen in the arena lobby
// mode: the lists rebuilt from the player state, the opponent's panel, the loading caption and the
// lobby's short notices.
#include "arena/ArenaScene.h"
#include "arena/CommentListLayer.h"
#include "arena/HistoryListLayer.h"
#include "arena/RankerInfoLayer.h"
#include "arena/RankerListLayer.h"
#include "arena/UserDetailsLayer.h"
#include "engine/text/Label.h"
#include "model/data/DataManager.h"
#include "scene/BattleScene.h"

namespace {
// The two heights of the loading caption: it is moved between them and its visibility is left
// alone, so a parked caption still exists below the screen's bottom edge.
constexpr float kLoadingShownY = 20.f;
constexpr float kLoadingParkedY = -100.f;
constexpr float kNoticeSeconds = 0.5f;
const engine::Color3B kNoticeColour(107, 218, 255);
}  // namespace

// True means both the lobby and its panel exist, which lets addEnemyInfoData follow the two
// pointers without testing them again.
bool BattleScene::hasOpponentInfoPanel() const { return arenaLobby && arenaLobby->opponentInfoPanel; }

// Lends the pointer while the slot keeps its own hold; null when no dialog is up.
PopupLayer* BattleScene::mainDialog() const { return dialogs.mainPopup.get(); }

void BattleScene::setTabMenuShown(bool shown) { tabView.tabViewOpen = shown; }

void BattleScene::showLoadingLabel() {
  if (loadingLabel) loadingLabel->setPosition(dataManager->designSize.width / 2, kLoadingShownY);
}

void BattleScene::hiddenLoadingLabel() {
  if (loadingLabel) loadingLabel->setPosition(dataManager->designSize.width / 2, kLoadingParkedY);
}

void BattleScene::reloadRankList(int count) {
  if (arenaLobby && arenaLobby->rankerList) arenaLobby->rankerList->reloadRankerList(count);
  // Outside the condition on purpose of order: the reply has arrived, so the caption is parked
  // even when the lobby or its list is gone.
  hiddenLoadingLabel();
}

void BattleScene::reloadMatchHistory() {
  if (arenaLobby && arenaLobby->historyList) arenaLobby->historyList->reloadHistoryList();
  hiddenLoadingLabel();
}

void BattleScene::reloadCommentHistory(int count) {
  if (arenaLobby && arenaLobby->commentList) arenaLobby->commentList->reloadCommentList(count);
  hiddenLoadingLabel();
}

void BattleScene::reloadTargetUserDetailInfo() {
  if (!arenaLobby) return;
  // The list is refilled before the tab changes; without a list the tab still opens.
  if (arenaLobby->userDetailsList) arenaLobby->userDetailsList->reloadUnitInfoList();
  arenaLobby->changeMainMenuScene(false, ArenaScene::kTabOpponentUnits);
}

void BattleScene::addEnemyInfoData(const ArenaSimpleUserInfo& entry) {
  // With no panel to show it, the entry is dropped, not kept for later.
  if (hasOpponentInfoPanel()) arenaLobby->opponentInfoPanel->addEnemyInfoData(entry);
}

void BattleScene::showArenaNotice(int textId) {
  showSimplePop(dataManager->getLocalStringData(textId), kNoticeSeconds, kNoticeColour);
}
