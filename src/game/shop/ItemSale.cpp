/*
 * Adds up item prices and credits the sum as orbs, leaving the items themselves where they are.
 */
#include "game/shop/ItemSale.h"

#include "model/items/Item.h"
#include "model/player/BattleSceneServices.h"
#include "model/player/UserData.h"

namespace game {

namespace {

constexpr int kGoalItemsSold = 19;

}  // namespace

double itemSaleTotal(const std::vector<Item*>& items) {
  double total = 0;
  for (const Item* item : items) total += item->itemPrice();
  return total;
}

ItemSale sellItems(UserData& user, const std::vector<Item*>& items) {
  ItemSale sale;
  sale.itemsSold = static_cast<int>(items.size());
  sale.orbsPaid = itemSaleTotal(items);
  user.addOrbs(sale.orbsPaid);
  // The quest goal moves only while a battle scene is attached; the orbs are paid either way.
  if (BattleSceneServices* screen = user.getBattleScene()) screen->updateQuestGoalValue(kGoalItemsSold, sale.itemsSold);
  return sale;
}

}  // namespace game
