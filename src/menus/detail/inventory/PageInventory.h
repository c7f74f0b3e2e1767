#pragma once
// The inventory page as the equipping operations see it: its icons in grid order, an icon taken
// off the page (and the page laid out, which writes the store), an item put back where the page
// puts items back (the cell picked from last, or the point it was dropped on) and laid out at once.
#include <optional>

#include "engine/base/Geometry.h"
#include "game/items/Inventory.h"

class ItemListLayer;

class PageInventory : public game::Inventory {
 public:
  explicit PageInventory(ItemListLayer& page, std::optional<engine::Vec2> dropPoint = std::nullopt)
      : page_(page), dropPoint_(dropPoint) {}
  std::vector<Item*> items() override;
  void takeItem(Item& item) override;
  void returnItem(const Item& item) override;

 private:
  ItemListLayer& page_;
  std::optional<engine::Vec2> dropPoint_;
};
