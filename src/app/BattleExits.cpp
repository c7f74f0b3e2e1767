#include "app/BattleExits.h"

#include "engine/net/HttpClient.h"
#include "engine/net/HttpRequest.h"
#include "frontend/LoadingScene.h"
#include "model/player/UserData.h"

engine::Scene* BattleExits::createLoadingScene() { return LoadingScene::createScene(); }

void BattleExits::httpPost(const std::string& address, const std::string& path, const std::string& body,
                           const std::string& tag) {
  auto* request = engine::HttpRequest::create();
  request->setRequestType(engine::HttpRequest::Type::POST);
  request->setUrl(address + path);
  request->setRequestData(body);
  request->setTag(tag);
  engine::HttpClient::getInstance()->send(request);
}

std::string BattleExits::urlEncode(const std::string& text) { return UserData::qURLencode(text.c_str()); }

BattleExits& BattleExits::instance() {
  static BattleExits exits;
  return exits;
}
