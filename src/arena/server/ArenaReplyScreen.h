#pragma once
// What the game-server replies ask of the main screen and, through it, of the arena lobby. The main
// screen implements it next to BattleSceneServices; the reply handler finds it through the player
// state's registered main screen, so a reply that arrives with no main screen updates the player
// state only. Every hook does nothing by default.
#include "model/player/ArenaUserInfo.h"

class ArenaReplyScreen {
 public:
  virtual ~ArenaReplyScreen() = default;

  // True while the screen shows the arena lobby; list and opponent replies are dropped otherwise.
  virtual bool hasArenaLobby() const { return false; }
  // True while the lobby shows the opponent's info panel.
  virtual bool hasOpponentInfoPanel() const { return false; }

  // --- login ---
  virtual void showServerOutPop() {}
  virtual void check_serverLogin() {}
  virtual void showID_duplication() {}
  virtual void showID_createError() {}
  virtual void showAccountCreateSuccess() {}
  virtual void show_getMyInfoError(int /*textId*/) {}
  // League panel, badges, the results of battles fought while away, then my_away_info_modify.
  virtual void updataMyRankingInfo() {}
  virtual void updateLeagueRewardInfo() {}

  // --- lobby lists and panels ---
  virtual void reloadRankList(int /*count*/) {}
  virtual void reloadMatchHistory() {}
  virtual void reloadCommentHistory(int /*count*/) {}
  virtual void hiddenLoadingLabel() {}
  virtual void reloadTargetUserDetailInfo() {}
  virtual void addEnemyInfoData(const ArenaSimpleUserInfo& /*entry*/) {}
  // The timed message box: the text id, 0.5 s, in (107, 218, 255).
  virtual void showArenaNotice(int /*textId*/) {}

  // --- ranked battle ---
  // Removes the dimmed waiting caption of the ranked battle button.
  virtual void removeBlackBG() {}
  virtual void showBattle_findError() {}
  virtual void reloadImageAndStart() {}
  // Shows the result panel. The crystals of gain_reward are already credited and saved.
  virtual void showBattleArenaResult() {}
};
