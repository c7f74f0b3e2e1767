#include "app/BattleExits.h"

#include "arena/server/GameServerRequests.h"
#include "frontend/LoadingScene.h"
#include "model/player/UserData.h"

engine::Scene* BattleExits::createLoadingScene() { return LoadingScene::createScene(); }

// Through the game-server client, so that the reply reaches the reply handler (a ranked battle's
// result is credited, saved and shown from there).
void BattleExits::httpPost(const std::string& address, const std::string& path, const std::string& body,
                           const std::string& tag) {
  HttpPost(address.c_str(), path.c_str(), body, tag);
}

std::string BattleExits::urlEncode(const std::string& text) { return UserData::qURLencode(text.c_str()); }

BattleExits& BattleExits::instance() {
  static BattleExits exits;
  return exits;
}
