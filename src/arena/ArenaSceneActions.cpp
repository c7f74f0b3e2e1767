// The lobby's actions: its buttons, the taps on list rows and the buttons of the arena dialogs it
// opens in the main screen's main slot. Each sends at most one request and waits for no reply.
//
// Replies are tied to what asked for them: a new channel, a new row tap, a new list request or a
// list closed by a back step gives up the replies still on their way for it, so that a late answer
// cannot refill a list or replace the opponent the player is looking at. Leaving for a battle gives
// up the opponent's details too, so the battle is fought against the opponent shown at the tap.
#include <algorithm>

#include "arena/ArenaLobbyHost.h"
#include "arena/ArenaScene.h"
#include "arena/CommentListLayer.h"
#include "arena/HistoryListLayer.h"
#include "arena/RankerListLayer.h"
#include "arena/server/GameServerRequests.h"
#include "engine/menus/MenuItem.h"
#include "model/data/BattleTypes.h"
#include "model/data/DataManager.h"
#include "model/data/TextIds.h"
#include "model/player/UserData.h"
#include "popups/PopupLayer.h"
#include "popups/TextEntryLimits.h"

namespace {

const engine::Color3B kNoticeColour(107, 218, 255);
constexpr const char* kCommentPreset = "Hello";
constexpr size_t kGreetingUtf16Units = 20;
constexpr int kStageBattleMode = 1;
constexpr int kFriendlyMatch = 1;

// The text cut to at most `units` UTF-16 code units, between whole code points (a character outside
// the Basic Multilingual Plane counts two and is never split).
std::string cutUtf16(const std::string& typed, size_t units) {
  const std::string text = text_entry::cutText(typed, typed.size());
  size_t used = 0;
  size_t at = 0;
  while (at < text.size()) {
    const auto lead = static_cast<unsigned char>(text[at]);
    const size_t bytes = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    const size_t width = bytes == 4 ? 2 : 1;
    if (used + width > units) break;
    used += width;
    at += bytes;
  }
  return text.substr(0, at);
}

void disable(engine::Ref* sender) {
  if (auto* item = dynamic_cast<engine::MenuItem*>(sender)) item->setEnabled(false);
}

}  // namespace

bool ArenaScene::openDialog(PopupLayer* dialog) {
  if (!mainScreen || !dialog) return false;
  mainScreen->showMainPopup(dialog);
  return mainScreen->mainDialog() == dialog;
}

std::string ArenaScene::opponentNickname() const {
  // The opponent panel shows the player whose details arrived last.
  return userData && userData->arenaOpponent ? userData->arenaOpponent->nickname : std::string();
}

void ArenaScene::clearComments(bool own) {
  userData->arenaCommentList.clear();
  if (!commentList) return;
  commentList->clearCommentList();
  commentList->ownComments = own;
}

void ArenaScene::changeLeagueCallback(engine::Ref*) {
  playClick();
  openDialog(PopupLayer::showChangeLeagueChannel(
      shownChannel, [this](engine::Ref* sender) { pop_closeCallback(sender); },
      [this](engine::Ref* sender) { pop_changeLeagueIndexCallback(sender); }));
}

void ArenaScene::pop_changeLeagueIndexCallback(engine::Ref* sender) {
  if (!mainScreen || !mainScreen->mainDialog()) return;
  playClick();
  disable(sender);
  shownChannel = mainScreen->mainDialog()->selectedValue;
  mainScreen->removePop();
  if (channelLabel) channelLabel->setString(channelCaption(shownChannel));

  // Pages of the channel shown before, and the login's top 20, would land in the new channel's list.
  gameserver::invalidateReplies(gameserver::kRankPageTag);
  gameserver::invalidateReplies(gameserver::kBestRanksTag);
  int firstRank = 0;
  int pageSize = 0;
  if (rankerList) {
    rankerList->clearRankerList();
    rankerList->setPositionY(0);
    // The page given up above will not come: the list may ask for pages again.
    rankerList->pagePending = false;
    rankerList->listEnded = false;
    if (shownChannel >= 0 && shownChannel < kChannelCount) {
      rankerList->channelFirstRank = kChannels[shownChannel].firstRank;
      rankerList->channelRankCount = kChannels[shownChannel].rankCount;
      rankerList->pageSize = kChannels[shownChannel].pageSize;
    } else {
      rankerList->pageSize = std::min(RankerListLayer::kMaxPage, rankerList->channelRankCount);
    }
    firstRank = rankerList->channelFirstRank;
    pageSize = rankerList->pageSize;
  } else if (shownChannel >= 0 && shownChannel < kChannelCount) {
    firstRank = kChannels[shownChannel].firstRank;
    pageSize = kChannels[shownChannel].pageSize;
  }
  userData->arenaRankList.clear();
  if (pageSize > 0) gameserver::requestRankPage(firstRank, pageSize);
  mainScreen->showLoadingLabel();
}

void ArenaScene::showDetailsUserInfoCallback(engine::Ref* sender) {
  if (coveredByPanel) return;
  playClick();
  const auto* row = dynamic_cast<engine::Node*>(sender);
  const std::string nickname = row ? row->getName() : std::string();
  if (nickname.empty()) return;
  // Only the last row tapped opens its player's details.
  gameserver::invalidateReplies(gameserver::kPlayerInfoTag);
  gameserver::requestPlayerInfo(nickname);
}

void ArenaScene::targetTapCallback(engine::Ref* sender) {
  if (coveredByPanel) return;
  playClick();
  const auto* button = dynamic_cast<engine::Node*>(sender);
  const auto close = [this](engine::Ref* s) { pop_closeCallback(s); };
  switch (button ? button->getTag() : -1) {
    case 0:
      if (!mainScreen) return;
      openDialog(PopupLayer::showPopLayer(text(10165), text(text_id::kCancel), text(10156), close,
                                          [this](engine::Ref* s) { pop_enterFriendlyBattleCallback(s); }, true,
                                          true));
      break;
    case 1:
      gameserver::invalidateReplies(gameserver::kCommentListTag);
      clearComments(false);
      changeMainMenuScene(false, kTabOpponentComments);
      gameserver::requestCommentList(opponentNickname());
      break;
    case 2:
      if (!mainScreen) return;
      openDialog(PopupLayer::showEditCommentPop(kCommentPreset, close,
                                                [this](engine::Ref* s) { pop_enterCommentCallback(s); }));
      break;
    case 3:
      if (!mainScreen) return;
      openDialog(PopupLayer::showPopLayer(text(10162), text(text_id::kCancel), text(10158), close,
                                          [this](engine::Ref* s) { pop_reportCallback(s); }, true, true));
      break;
    default:
      break;
  }
}

void ArenaScene::pop_enterFriendlyBattleCallback(engine::Ref* sender) {
  playClick();
  // A button of a dialog that has gone does nothing, so only one battle is ever started.
  if (!mainScreen || !mainScreen->mainDialog()) return;
  disable(sender);
  mainScreen->removePop();
  gameserver::invalidateReplies(gameserver::kPlayerInfoTag);
  userData->ArenaMatchType = kFriendlyMatch;
  userData->SceneMode = kStageBattleMode;
  dataManager->BattleType = kBattleArena;
  mainScreen->modeChange();
}

void ArenaScene::enterArenaCallback(engine::Ref*) {
  playClick();
  if (!mainScreen) return;
  const double orbs = userData->getOrbs();
  const int32_t cost = std::max<int32_t>(0, userData->league_enterCost);
  if (orbs < cost) {
    mainScreen->showSimplePop(text(10194), kNoticeSeconds, kNoticeColour);
    return;
  }
  userData->addOrbs(-cost);
  // Owed back until battle_start is settled, also to a later start if this run ends first.
  userData->pendingRankedOrbs = cost;
  userData->saveGame(1);
  // The battle is fought against the opponent battle_start names; no late details may replace it.
  gameserver::invalidateReplies(gameserver::kPlayerInfoTag);
  mainScreen->showBlackBG(text(10191));
  gameserver::requestBattleStart(cost);
}

void ArenaScene::battleHistoryCallback(engine::Ref*) {
  playClick();
  updateAlarmIcon(0, -1);
  gameserver::invalidateReplies(gameserver::kBattleHistoryTag);
  if (historyList) historyList->clearHistoryList();
  changeMainMenuScene(false, kTabHistory);
  gameserver::requestBattleHistory();
}

void ArenaScene::viewCommentCallback(engine::Ref*) {
  playClick();
  updateAlarmIcon(1, -1);
  gameserver::invalidateReplies(gameserver::kCommentListTag);
  clearComments(true);
  changeMainMenuScene(false, kTabOwnComments);
  gameserver::requestCommentList(userData->arenaNickname);
}

void ArenaScene::pop_enterCommentCallback(engine::Ref* sender) {
  playClick();
  if (!mainScreen || !mainScreen->mainDialog()) return;
  disable(sender);
  const std::string comment = text_entry::cutText(mainScreen->mainDialog()->inputText, text_entry::kDefaultTextLength);
  mainScreen->removePop();
  gameserver::requestCommentModify(opponentNickname(), comment);
}

void ArenaScene::pop_reportCallback(engine::Ref* sender) {
  playClick();
  if (!mainScreen || !mainScreen->mainDialog()) return;
  disable(sender);
  mainScreen->removePop();
  gameserver::requestReport(opponentNickname());
}

void ArenaScene::writeGreetingCallback(engine::Ref*) {
  playClick();
  if (!mainScreen) return;
  openDialog(PopupLayer::showEditGreetingPop(userData->arenaGreeting,
                                             [this](engine::Ref* s) { pop_closeCallback(s); },
                                             [this](engine::Ref* s) { pop_enterGreetingCallback(s); }));
}

void ArenaScene::pop_enterGreetingCallback(engine::Ref* sender) {
  if (!mainScreen || !mainScreen->mainDialog()) return;
  disable(sender);
  const std::string typed = mainScreen->mainDialog()->inputText;
  if (!typed.empty()) {
    userData->arenaGreeting = cutUtf16(typed, kGreetingUtf16Units);
    showOwnGreeting();
  }
  mainScreen->removePop();
  mainScreen->sendMyArenaAccountInfo();
  userData->saveGame(1);
}

void ArenaScene::pop_closeCallback(engine::Ref* sender) {
  playClick();
  if (!mainScreen || !mainScreen->mainDialog()) return;
  disable(sender);
  mainScreen->removePop();
}
