#pragma once
// The inventory as equipping sees it: the items in their order, one taken out when a unit puts it
// on, one put back when it comes off. The store alone works on the stored records; the detail
// panel's inventory page, while it is laid out, works on its icons and writes the store from them.
#include <vector>

#include "engine/base/RefPtr.h"
#include "game/units/ItemReturn.h"

class Item;
class UserData;

namespace game {

class Inventory : public ItemReturn {
 public:
  // In the inventory's order; valid until the next takeItem or returnItem.
  virtual std::vector<Item*> items() = 0;
  // Takes out one of items().
  virtual void takeItem(Item& item) = 0;
};

// The stored inventory itself: items are made from its records, a returned item goes to its end.
class StoreInventory : public Inventory {
 public:
  explicit StoreInventory(UserData& user) : user_(user) {}
  std::vector<Item*> items() override;
  void takeItem(Item& item) override;
  void returnItem(const Item& item) override;

 private:
  void makeItems();

  UserData& user_;
  // One per stored record, in the same order, made on the first use.
  std::vector<engine::RefPtr<Item>> made_;
  bool madeAll_ = false;
};

}  // namespace game
