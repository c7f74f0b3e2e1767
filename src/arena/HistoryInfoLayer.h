#pragma once
// One row of the battle history: won or lost mark, the opponent's rank, nickname and flag, the
// change of points and the server's second line, on a button whose name is the opponent's nickname.
#include "engine/scene/Layer.h"
#include "model/player/ArenaUserInfo.h"

class DataManager;
class UserData;

namespace engine {
class MenuItemSprite;
}

class HistoryInfoLayer : public engine::Layer {
 public:
  ~HistoryInfoLayer() override;
  using engine::Layer::init;
  bool init() override;

  void addEnemyInfoData(ArenaSimpleUserInfo entry);

  DataManager* dataManager = nullptr;
  UserData* userData = nullptr;
  engine::MenuItemSprite* infoBarButton = nullptr;  // in the panel's tree
};
