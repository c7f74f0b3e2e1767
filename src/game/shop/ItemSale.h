#pragma once
// Selling items of the inventory for orbs: what a selection is worth and the payment. The items are
// the grid's icons; the grid removes the sold ones and rewrites the stored inventory from the rest.
#include <vector>

class Item;
class UserData;

namespace game {

struct ItemSale {
  int itemsSold = 0;
  double orbsPaid = 0;
};

// The sum of the items' prices, in double precision.
double itemSaleTotal(const std::vector<Item*>& items);
// Pays the items' total in orbs and moves the items-sold quest goal by their number. It is never
// refused: an empty selection pays nothing (the sell button asks only with a positive total). No
// save: the orbs reach it with the next save of the player state.
ItemSale sellItems(UserData& user, const std::vector<Item*>& items);

}  // namespace game
