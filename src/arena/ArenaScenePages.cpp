// The lobby's page machine, its badges, the league panel, the flag, the relabelling and the routing
// of the main screen's touches to the shown page's list.
#include <algorithm>
#include <cstdio>

#include "arena/ArenaLobbyHost.h"
#include "arena/ArenaScene.h"
#include "arena/CommentListLayer.h"
#include "arena/HistoryListLayer.h"
#include "arena/RankerInfoLayer.h"
#include "arena/RankerListLayer.h"
#include "arena/UserDetailsLayer.h"
#include "arena/server/GameServerRequests.h"
#include "engine/menus/MenuItemSprite.h"
#include "engine/sheets/Sprite.h"
#include "engine/text/Label.h"
#include "model/data/DataManager.h"
#include "model/display/CountryFlag.h"
#include "model/player/UserData.h"

namespace {

// Where each element stands on the pages that show it (x; the lists' y too).
struct Placement {
  engine::Node* node;
  // Indexed by page number, from kTabLobby (0) to kTabOpponentUnits (4).
  bool shownOn[5];
  float x;
  bool resetY;  // the list is shown from its top again (y = 0)
};

// Hides a node by moving it to kParkedX, not by its visible flag, so its y survives until it is
// shown again. The page must already be within 0 to 4, as it indexes shownOn.
void place(const Placement& p, int page) {
  if (!p.node) return;
  if (!p.shownOn[page]) {
    p.node->setPositionX(ArenaScene::kParkedX);
    return;
  }
  if (p.resetY) {
    p.node->setPosition(p.x, 0);
  } else {
    p.node->setPositionX(p.x);
  }
}

// The reply tag of the list a page shows, for the pages whose list a back step closes.
const char* listTagOfPage(int page) {
  // Both comment pages use the one commentList, hence the one tag. The lobby and the opponent's
  // units give null, and a back step from them drops no replies.
  switch (page) {
    case ArenaScene::kTabHistory:
      return gameserver::kBattleHistoryTag;
    case ArenaScene::kTabOwnComments:
    case ArenaScene::kTabOpponentComments:
      return gameserver::kCommentListTag;
    default:
      return nullptr;
  }
}

}  // namespace

// Switches pages; on a back step tab is ignored and the target follows from the page being left.
// From the lobby (0) to an opponent (4) returnArenaTab becomes 0; going on to the opponent's
// comments (3) leaves it at 0, so one back step returns to 4 and the next to 0.
void ArenaScene::changeMainMenuScene(bool back, int tab) {
  if (!mainScreen) return;
  coveredByPanel = false;
  mainScreen->setTabMenuShown(false);

  const int old = currentArenaTab;
  int page = tab;
  if (!back) {
    // The opponent page itself is not remembered, or the back step from it would lead to itself.
    if (old < kTabOpponentUnits) returnArenaTab = old;
  } else if (old == kTabHistory || old == kTabOwnComments) {
    page = kTabLobby;
  } else if (old == kTabOpponentComments) {
    page = kTabOpponentUnits;
  } else {
    page = returnArenaTab;
  }
  // Refused before currentArenaTab changes, because the page indexes the five shownOn flags below.
  if (page < kTabLobby || page > kTabOpponentUnits) return;
  // A list the back step closes is no longer wanted: a reply still on its way must not refill it.
  if (back && page != old) {
    if (const char* tag = listTagOfPage(old)) gameserver::invalidateReplies(tag);
  }
  currentArenaTab = page;

  const float half = dataManager->designSize.width / 2;
  // Every element is listed, not just those of the new page, so whatever the old page showed gets
  // parked. commentTitle is put in view here for both comment pages;
  // CommentListLayer::reloadCommentList parks it again once there are entries.
  const Placement placements[] = {
      {lobbyPanel, {true, false, false, false, false}, half, false},
      {rankerList, {true, false, false, false, false}, 0, false},
      {channelButton, {true, false, false, false, false}, -310, false},
      {historyTitle, {false, true, false, false, false}, half, false},
      {historyList, {false, true, false, false, false}, 0, true},
      {commentTitle, {false, false, true, true, false}, half, false},
      {commentList, {false, false, true, true, false}, 0, true},
      {opponentPanel, {false, false, false, false, true}, half, false},
      {userDetailsList, {false, false, false, false, true}, half, true},
  };
  for (const Placement& p : placements) place(p, page);
  mainScreen->showMainMenuView(page == kTabLobby);
}

// A negative count hides the badge, while zero still shows it with "0". Counts above 99 read "99",
// so 120 appears as 99.
void ArenaScene::updateAlarmIcon(int index, int count) {
  if (index < 0 || index > 1 || !badges[index]) return;
  if (count < 0) {
    badges[index]->setVisible(false);
    return;
  }
  badges[index]->setVisible(true);
  if (badgeLabels[index]) badgeLabels[index]->setString(std::to_string(std::min(count, 99)));
}

void ArenaScene::updateLeagueRewardInfo() {
  const UserData& u = *userData;
  // A league the server names outside the five shows as the nearest one (no icon or name beyond).
  shownLeague = std::clamp(u.arenaLeague, 0, kLeagueCount - 1);
  entryCost = u.league_enterCost;
  if (leagueIcon) {
    // An action still running on the icon could replace the frame set below.
    leagueIcon->stopAllActions();
    char frame[32];
    std::snprintf(frame, sizeof frame, "arena_rank_%d.png", shownLeague);
    leagueIcon->setSpriteFrame(frame);
  }
  // The league names are consecutive texts, 10142 to 10146. An unclamped league 5 would show
  // 10147, which is the history title.
  if (leagueNameLabel) leagueNameLabel->setString(text(10142 + shownLeague));
  const auto plus = [](int32_t value) { return "+" + std::to_string(value); };
  // One row per label row, the away values second. The lost points get no "+", so a negative value
  // shows its own minus sign.
  const std::string values[2][3] = {
      {plus(u.league_winPoint), plus(u.league_winReward), std::to_string(u.league_losePoint)},
      {plus(u.league_away_winPoint), plus(u.league_away_winReward), std::to_string(u.league_away_losePoint)},
  };
  for (int r = 0; r < 2; ++r) {
    for (int c = 0; c < 3; ++c) {
      if (rewardLabels[r][c]) rewardLabels[r][c]->setString(values[r][c]);
    }
  }
  if (entryCostLabel) entryCostLabel->setString("-" + DataManager::convertNumber(entryCost));
  if (rankedButton) rankedButton->setEnabled(true);
}

// With no country code the flag keeps its present frame.
void ArenaScene::changeLocaleSpr() {
  if (!ownInfoPanel || !ownInfoPanel->flagSprite || userData->countryCode.empty()) return;
  ownInfoPanel->flagSprite->stopAllActions();
  ownInfoPanel->flagSprite->setSpriteFrame(countryFlagFrame(userData->countryCode));
}

// Sets the captions again from the text table. shownChannel and shownLeague hold what is on
// display, so the channel and league captions can be rebuilt without a new reply.
void ArenaScene::changeLocalString() {
  const auto set = [](engine::Label* label, const std::string& value) {
    if (label) label->setString(value);
  };
  set(channelLabel, channelCaption(shownChannel));
  set(rankedCaption, text(12005));
  set(historyCaption, text(10148));
  set(commentsCaption, text(10149));
  set(greetingCaption, text(10150));
  set(historyTitle, text(10147));
  set(commentTitle, text(10195));
  set(leagueNameLabel, text(10142 + shownLeague));
  set(rewardRowTitles[0], text(10140));
  set(rewardRowTitles[1], text(10141));
  // Indexed by the caption's tag, not by its place in opponentButtonCaptions; a caption tagged
  // outside 0 to 3 keeps its text.
  constexpr int kOpponentButtonTexts[] = {10156, 10149, 10157, 10158};
  for (engine::Label* caption : opponentButtonCaptions) {
    const int tag = caption->getTag();
    if (tag >= 0 && tag < 4) caption->setString(text(kOpponentButtonTexts[tag]));
  }
}

// Null when the page's list has not been created, so callers check the result.
ArenaListLayer* ArenaScene::shownList() const {
  switch (currentArenaTab) {
    case kTabLobby:
      return rankerList;
    case kTabHistory:
      return historyList;
    case kTabOwnComments:
    case kTabOpponentComments:
      return commentList;
    case kTabOpponentUnits:
      return userDetailsList;
    default:
      return nullptr;
  }
}

// The list is looked up anew on each touch call, so the touch goes to the page current at that
// moment. The result is true even when no list received it.
bool ArenaScene::touchBeganCheck(engine::Vec2 location) {
  if (ArenaListLayer* list = shownList()) list->touchBeganCheck(location);
  return true;
}

// The list scrolls by the distance moved; the position is not used.
bool ArenaScene::touchMoveCheck(engine::Vec2 delta, engine::Vec2) {
  if (ArenaListLayer* list = shownList()) list->touchMoveCheck(delta);
  return true;
}

bool ArenaScene::touchEndCheck(engine::Vec2 location) {
  if (ArenaListLayer* list = shownList()) list->touchEndCheck(location);
  return true;
}

// Copies the greeting as it is now; a later change to arenaGreeting shows only after another call.
void ArenaScene::showOwnGreeting() {
  if (ownInfoPanel && ownInfoPanel->greetingLabel) ownInfoPanel->greetingLabel->setString(userData->arenaGreeting);
}
