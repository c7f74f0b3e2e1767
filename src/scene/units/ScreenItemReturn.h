#pragma once
// Items a unit operation takes off, returned on the main screen: through the detail panel's
// inventory page when one is laid out (BattleScene::returnItemToInventory).
#include "game/units/ItemReturn.h"
#include "scene/BattleScene.h"

class ScreenItemReturn : public game::ItemReturn {
 public:
  explicit ScreenItemReturn(BattleScene& screen) : screen_(screen) {}
  void returnItem(const Item& item) override { screen_.returnItemToInventory(&item); }

 private:
  BattleScene& screen_;
};
