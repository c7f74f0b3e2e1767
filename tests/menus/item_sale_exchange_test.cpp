// The sale question of the items tab is the exchange confirmation: the orbs icon and the total the
// selection pays, cancel on the left (nothing sold), OK on the right (sold and paid), and the back
// key that closes it unsold once it has slid in.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/sheets/SpriteFrameCache.h"
#include "engine/testing/InputHelpers.h"
#include "engine/text/Label.h"
#include "menus_fixture.h"
#include "model/player/UserData.h"
#include "popups/PopupLayer.h"

namespace {

class ItemSaleExchangeTest : public menus_test::MenusTest {
 protected:
  // Every test starts with the question already open for three equal items. The records go in
  // before openTab builds the icons, and the orbs start at 0 so that the balance afterwards is the
  // payment itself.
  void SetUp() override {
    MenusTest::SetUp();
    ItemDataInfo r;
    r.part = 1;
    r.grade = 3;
    r.itemCode = 13001;
    r.reqLevel = 1;
    r.attack = 10;
    userData->itemList.assign(3, r);
    openTab(1);
    userData->setOrbs(0);
    screen->itemSelectAllCallback(nullptr);
    ASSERT_GT(screen->itemSale.saleTotal, 0);
    // Kept now because the sale sets saleTotal back to 0.
    total = screen->itemSale.saleTotal;
    screen->itemSellCallback(nullptr);
    dialog = screen->dialogs.mainPopup.get();
    ASSERT_NE(dialog, nullptr);
    tick(0.6f);
  }
  // Takes entry n of the first menu in the panel, 0 for cancel and 1 for OK. It reads dialog,
  // which must point to the question that is open now.
  engine::MenuItem* button(size_t n) const {
    for (engine::Node* child : dialog->panel->getChildren()) {
      if (auto* menu = dynamic_cast<engine::Menu*>(child)) return dynamic_cast<engine::MenuItem*>(menu->getChildren().at(n));
    }
    return nullptr;
  }
  PopupLayer* dialog = nullptr;
  double total = 0;
};

TEST_F(ItemSaleExchangeTest, TheQuestionShowsTheOrbsTheSalePays) {
  EXPECT_EQ(dialog->messageLabel->getString(), dataManager->getLocalStringData(10025));
  bool amount = false, icon = false;
  // The icon is recognised by its frame: the sprite must hold the same cached object, so pointers
  // are compared.
  engine::SpriteFrame* orbs = engine::SpriteFrameCache::getInstance()->getSpriteFrameByName("add_orbs.png");
  for (engine::Node* child : dialog->panel->getChildren()) {
    auto* label = dynamic_cast<engine::Label*>(child);
    amount = amount || (label && label->getString() == "+ " + DataManager::convertNumber(total));
    auto* sprite = dynamic_cast<engine::Sprite*>(child);
    icon = icon || (sprite && sprite->getSpriteFrame() == orbs);
  }
  EXPECT_TRUE(amount);
  EXPECT_TRUE(icon);
}

TEST_F(ItemSaleExchangeTest, CancelOnTheLeftSellsNothingAndOkOnTheRightSells) {
  engine::testing::tap(button(0));
  EXPECT_EQ(userData->itemList.size(), 3u);
  EXPECT_EQ(userData->getOrbs(), 0);
  EXPECT_FALSE(screen->dialogs.mainPopup);
  tick(0.6f);

  // Cancelling kept the selection, so the question opens again without selecting anew. The first
  // popup has left its slot, so dialog must be fetched again before button is used.
  screen->itemSellCallback(nullptr);
  dialog = screen->dialogs.mainPopup.get();
  ASSERT_NE(dialog, nullptr);
  tick(0.6f);
  engine::testing::tap(button(1));
  EXPECT_TRUE(userData->itemList.empty());
  EXPECT_DOUBLE_EQ(userData->getOrbs(), std::floor(static_cast<float>(total)));
}

TEST_F(ItemSaleExchangeTest, TheBackKeyClosesTheQuestionUnsold) {
  // SetUp has already ticked past the slide-in, without which the key would not close the
  // question.
  engine::testing::pressKey(6);
  EXPECT_FALSE(screen->dialogs.mainPopup);
  EXPECT_EQ(userData->itemList.size(), 3u);
  EXPECT_EQ(userData->getOrbs(), 0);
}

}  // namespace
