#pragma once
// One player's arena record on an info bar: rank, country flag, nickname, greeting, wins, defeats,
// points, comments and reports received. The lobby shows the player's own record and the
// opponent's; every ranking row is one more. The bar is a button alone in a ScrollMenu, so the list
// under it still scrolls; its owner binds its callback, and its name is the nickname shown.
#include <string>

#include "engine/scene/Layer.h"
#include "model/player/ArenaUserInfo.h"

class DataManager;
class UserData;

namespace engine {
class Label;
class MenuItemSprite;
class Sprite;
}  // namespace engine

class RankerInfoLayer : public engine::Layer {
 public:
  static constexpr const char* kUnranked = "Unranked";

  ~RankerInfoLayer() override;
  using engine::Layer::init;
  bool init() override;

  // The player's own record from the player state; the flag and the bar's name stay.
  void addUserInfoData();
  // Another player's entry; nothing for a selected entry. The player's own row is disabled.
  void addEnemyInfoData(ArenaSimpleUserInfo entry);
  // The nickname on the bar, narrowed when it is too wide for the room before the greeting box.
  void showNickname(const std::string& nickname);

  DataManager* dataManager = nullptr;
  UserData* userData = nullptr;
  // Children of the panel's tree; kept to rewrite them.
  engine::MenuItemSprite* infoBarButton = nullptr;
  engine::Sprite* flagSprite = nullptr;
  engine::Sprite* greetingBox = nullptr;
  engine::Label* rankLabel = nullptr;
  engine::Label* nicknameLabel = nullptr;
  engine::Label* greetingLabel = nullptr;
  engine::Label* winLabel = nullptr;
  engine::Label* defeatLabel = nullptr;
  engine::Label* pointLabel = nullptr;
  engine::Label* commentCountLabel = nullptr;
  engine::Label* reportCountLabel = nullptr;
  std::string shownNickname;
};
