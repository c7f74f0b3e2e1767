#pragma once
// The battle's exits for the running game: the board fades to a new loading scene, and its ranked
// result goes out through the game-server client. Installed once at launch.
#include "battle/BattleExitServices.h"

class BattleExits : public BattleExitServices {
 public:
  engine::Scene* createLoadingScene() override;
  void reportArenaResult(bool won, const std::string& opponentNickname, int oldWin, int oldDefeat,
                         int oldPoint) override;

  // The process's instance, installed with BattleExitServices::install.
  static BattleExits& instance();
};
