#include "app/BattleExits.h"

#include "arena/server/GameServerRequests.h"
#include "frontend/LoadingScene.h"

engine::Scene* BattleExits::createLoadingScene() { return LoadingScene::createScene(); }

// The game-server client's own request, so that the reply reaches the reply handler (a ranked
// battle's result is credited, saved and shown from there).
void BattleExits::reportArenaResult(bool won, const std::string& opponentNickname, int oldWin, int oldDefeat,
                                    int oldPoint) {
  gameserver::requestBattleEnd(won, opponentNickname, oldWin, oldDefeat, oldPoint);
}

BattleExits& BattleExits::instance() {
  static BattleExits exits;
  return exits;
}
