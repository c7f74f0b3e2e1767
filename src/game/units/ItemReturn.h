#pragma once
// Where an item taken off a unit goes. The inventory holds at most kInventoryCapacity items; the
// store alone takes a returned item at its end, while a screen whose inventory page is laid out puts
// it into the page's grid (and the store with it) through an ItemReturn of its own.
#include <cstddef>

class Item;
class UserData;

namespace game {

inline constexpr size_t kInventoryCapacity = 450;

class ItemReturn {
 public:
  virtual ~ItemReturn() = default;
  virtual void returnItem(const Item& item) = 0;
};

class StoreItemReturn : public ItemReturn {
 public:
  explicit StoreItemReturn(UserData& user) : user_(user) {}
  void returnItem(const Item& item) override;

 private:
  UserData& user_;
};

}  // namespace game
