// Selling items: the selection's worth, the orbs paid into the player state and the items-sold quest
// goal moved by the number of items; an empty selection pays and counts nothing.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/RefPtr.h"
#include "game/shop/ItemSale.h"
#include "goal_screen_fixture.h"
#include "model/display/NodeParts.h"
#include "model/items/Item.h"
#include "model/player/UserData.h"

namespace {

class ItemSaleTest : public shop_test::GoalScreenTest {
 protected:
  void SetUp() override {
    GoalScreenTest::SetUp();
    user->setOrbs(1000);
  }
  Item* item(int type, int grade) {
    items.emplace_back(createWith(&Item::initWithGenIndex, Item::genItemIndexByOverValue(type, 300), grade));
    return items.back().get();
  }

  std::vector<engine::RefPtr<Item>> items;
};

TEST_F(ItemSaleTest, PaysTheSumOfThePricesAndCountsTheItemsSold) {
  const std::vector<Item*> sold = {item(1, 1), item(2, 7), item(5, 10)};
  double want = 0;
  for (const Item* i : sold) {
    ASSERT_GT(i->itemPrice(), 0);
    want += i->itemPrice();
  }
  EXPECT_DOUBLE_EQ(game::itemSaleTotal(sold), want);

  const game::ItemSale sale = game::sellItems(*user, sold);
  EXPECT_EQ(sale.itemsSold, 3);
  EXPECT_DOUBLE_EQ(sale.orbsPaid, want);
  // The player state keeps whole orbs.
  EXPECT_EQ(user->getOrbs(), std::floor(1000 + want));
  EXPECT_EQ(screen.goals, (std::vector<std::pair<int, double>>{{19, 3}}));
}

TEST_F(ItemSaleTest, AnEmptySelectionPaysNothing) {
  const game::ItemSale sale = game::sellItems(*user, {});
  EXPECT_EQ(sale.itemsSold, 0);
  EXPECT_EQ(sale.orbsPaid, 0);
  EXPECT_EQ(user->getOrbs(), 1000);
  EXPECT_EQ(game::itemSaleTotal({}), 0);
}

}  // namespace
