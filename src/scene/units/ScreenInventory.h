#pragma once
// The main screen's inventory for the equipping operations outside the detail panel's touches (the
// bot's best equip): the panel's inventory page, rebuilt first when the store changed behind it so
// that its layouts keep every record; the store itself, and the screen told, without a panel.
#include <optional>

#include "game/items/Inventory.h"
#include "menus/detail/inventory/PageInventory.h"

class BattleScene;

class ScreenInventory : public game::Inventory {
 public:
  explicit ScreenInventory(BattleScene& screen);
  std::vector<Item*> items() override;
  void takeItem(Item& item) override;
  void returnItem(const Item& item) override;

 private:
  BattleScene& screen_;
  std::optional<PageInventory> page_;
  std::optional<game::StoreInventory> store_;
};
