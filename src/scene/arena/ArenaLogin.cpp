// The login that follows the server list in the arena lobby: the account check, the nickname entry
// and the account creation, the upload of the arena snapshots, the own record with the results of the
// battles fought while away and the league change, and the notices that end the login.
#include <algorithm>

#include "arena/ArenaScene.h"
#include "arena/RankerInfoLayer.h"
#include "arena/server/GameServerRequests.h"
#include "engine/base/Color.h"
#include "engine/menus/MenuItem.h"
#include "engine/ui/EditBox.h"
#include "model/data/BattleTypes.h"
#include "model/data/DataManager.h"
#include "model/data/TextIds.h"
#include "model/display/ScreenLabels.h"
#include "model/host/NativeUtils.h"
#include "model/player/UserData.h"
#include "popups/PopupLayer.h"
#include "scene/BattleScene.h"
#include "arena/ArenaNickname.h"

namespace {

constexpr int kServerClosedText = 10181;
constexpr int kNicknameTakenText = 10182;
constexpr int kCreateFailedText = 10183;
constexpr int kNoOpponentText = 10184;
constexpr int kWelcomeText = 10185;
constexpr int kAwayResultsText = 10186;
constexpr int kLeagueChangedText = 10193;
constexpr int kFirstLeagueNameText = 10121;
constexpr int32_t kLastLeague = 4;
constexpr int kHistoryBadge = 0;
constexpr int kCommentBadge = 1;
constexpr float kMessageSeconds = 0.5f;
const engine::Color3B kMessageColour(107, 218, 255);

bool hasAccount(const UserData& user) {
  return !user.arenaAccount.empty() && user.arenaAccount != UserData::kNoAccount;
}

void disable(engine::Ref* sender) {
  if (auto* pressed = dynamic_cast<engine::MenuItem*>(sender)) pressed->setEnabled(false);
}

}  // namespace

void BattleScene::check_serverLogin() {
  if (!hasAccount(*userData)) {
    requestUserNickname();
  } else if (arenaLobby) {
    showOwnArenaName();
    gameserver::requestMyInfo();
    sendMyArenaAccountInfo();
  }
  gameserver::requestBestRanks();
}

void BattleScene::showOwnArenaName() {
  if (!arenaLobby) return;
  RankerInfoLayer* panel = arenaLobby->ownInfoPanel;
  if (panel) panel->showNickname(userData->arenaNickname);
  arenaLobby->changeLocaleSpr();
}

void BattleScene::requestUserNickname() {
  userData->countryCode = NativeUtils::getCountryCode();
  openNicknameDialog();
  if (arenaLobby) arenaLobby->changeLocaleSpr();
}

void BattleScene::openNicknameDialog() {
  removePop();
  PopupLayer* dialog = PopupLayer::showArenaNicknamePop(
      std::string(), [this](engine::Ref* s) { pop_cancelAndQuitCallback(s); },
      [this](engine::Ref* s) { pop_nicknameCallback(s); });
  // The field stops where the account's nickname is cut, so what the player sees is what is sent.
  if (dialog && dialog->editBox) dialog->editBox->setTextLimit(arena_nickname::cut);
  showMainPopup(dialog);
}

void BattleScene::pop_nicknameCallback(engine::Ref* sender) {
  PopupLayer* dialog = dialogs.mainPopup.get();
  if (!dialog) return;
  const std::string typed = dialog->inputText;
  if (typed.empty()) {
    pop_cancelAndQuitCallback(nullptr);
    return;
  }
  sendNewUserNickname(typed);
  disable(sender);
  playClick();
  removePop();
}

void BattleScene::sendNewUserNickname(const std::string& name) {
  const std::string nickname = arena_nickname::cut(name);
  if (nickname.empty()) return;
  gameserver::requestAccountCreate(nickname);
}

void BattleScene::showID_duplication() {
  removePop();
  showSimplePop(dataManager->getLocalStringData(kNicknameTakenText), kMessageSeconds, kMessageColour);
  openNicknameDialog();
}

void BattleScene::showID_createError() {
  removePop();
  showSimplePop(dataManager->getLocalStringData(kCreateFailedText), kMessageSeconds, kMessageColour);
  openNicknameDialog();
}

void BattleScene::showAccountCreateSuccess() {
  removePop();
  const std::string welcome =
      screen_text::withText(dataManager->getLocalStringData(kWelcomeText), userData->arenaNickname);
  showMainPopup(PopupLayer::showArenaNotice(welcome, [this](engine::Ref* s) { pop_cancelCallback(s); }),
                PopupDepth::kFrontSlot);
  showOwnArenaName();
  sendMyArenaAccountInfo();
  gameserver::requestMyLeagueInfo();
}

void BattleScene::sendMyArenaAccountInfo() {
  if (!hasAccount(*userData)) return;
  gameserver::requestMyInfoModify();
}

void BattleScene::updataMyRankingInfo() {
  UserData& u = *userData;
  if (!hasAccount(u)) return;
  if (arenaLobby) {
    arenaLobby->updateLeagueRewardInfo();
    if (arenaLobby->ownInfoPanel) arenaLobby->ownInfoPanel->addUserInfoData();
    if (u.away_comment_count > 0) arenaLobby->updateAlarmIcon(kHistoryBadge, u.away_comment_count);
    if (u.away_report_count > 0) arenaLobby->updateAlarmIcon(kCommentBadge, u.away_report_count);
  }
  if (u.away_battle_count >= 1) {
    std::string text = dataManager->getLocalStringData(kAwayResultsText);
    for (const int32_t value : {u.away_battle_count, u.away_win, u.away_defeat, u.away_gain_point,
                                u.away_gain_winReward}) {
      text = screen_text::withNumber(text, value);
    }
    removePop();
    showMainPopup(PopupLayer::showArenaNotice(text, [this](engine::Ref* s) { pop_cancelCallback(s); }));
    // Credited before the notice is closed: leaving the lobby at once keeps the reward.
    u.addCrystal(u.away_gain_winReward);
    u.saveGame(1);
    u.away_gain_winReward = 0;
  } else if (u.leagueChanged) {
    // With away results the league notice waits for a later login that finds none.
    u.leagueChanged = false;
    // A league outside the five is named and badged as the nearest one, as the lobby shows it.
    const int32_t shown = std::clamp(u.arenaLeague, 0, kLastLeague);
    const std::string league = dataManager->getLocalStringData(kFirstLeagueNameText + shown);
    removePop();
    showMainPopup(PopupLayer::showArenaChangeLeague(
        shown, screen_text::withText(dataManager->getLocalStringData(kLeagueChangedText), league),
        [this](engine::Ref* s) { pop_cancelCallback(s); }));
  }
  gameserver::requestMyAwayInfoModify();
  u.away_battle_count = 0;
}

void BattleScene::updateLeagueRewardInfo() {
  if (arenaLobby) arenaLobby->updateLeagueRewardInfo();
}

// ---------- the notices that end the login ----------

void BattleScene::showServerOutPop() {
  removePop();
  showMainPopup(PopupLayer::showPopLayer(dataManager->getLocalStringData(kServerClosedText),
                                         dataManager->getLocalStringData(text_id::kOk),
                                         [this](engine::Ref* s) { pop_cancelAndQuitCallback(s); }, true));
}

void BattleScene::show_getMyInfoError(int textId) {
  removePop();
  showMainPopup(PopupLayer::showPopLayer(dataManager->getLocalStringData(textId),
                                         dataManager->getLocalStringData(text_id::kOk),
                                         [this](engine::Ref* s) { pop_cancelAndQuitCallback(s); }, true),
                PopupDepth::kFrontSlot);
}

void BattleScene::showBattle_findError() {
  // The waiting caption's blocker would keep the notice's button from the finger.
  removeBlackBG();
  removePop();
  showMainPopup(PopupLayer::showPopLayer(dataManager->getLocalStringData(kNoOpponentText),
                                         dataManager->getLocalStringData(text_id::kOk),
                                         [this](engine::Ref* s) { pop_cancelAndHomeCallback(s); }, true),
                PopupDepth::kFrontSlot);
}

// ---------- the ranked battle ----------

void BattleScene::reloadImageAndStart() {
  UserData& u = *userData;
  if (!u.arenaOpponent || u.arenaOpponent->units.empty()) {
    // The server took the entry but sent no line-up to fight: the battle cannot be held, so the
    // entry is given back.
    u.addOrbs(u.league_enterCost);
    u.saveGame(1);
    showBattle_findError();
    return;
  }
  removePop();
  u.ArenaMatchType = 2;
  u.SceneMode = kModeStageBattle;
  dataManager->BattleType = kBattleArena;
  // The opponent is fixed now: a late reply for a row tapped before must not replace it.
  gameserver::invalidateReplies(gameserver::kPlayerInfoTag);
  u.setBattleScene(nullptr);
  modeChange();
}
