// The shop tab's six offers on the main screen: greyed or enabled by what the player holds (an
// amount equal to the price pays), refreshed only while the shop is shown; the free box's badge and
// its day countdown; the orbs-to-gold exchanges; and the box offers that open the box dialog.
#include <filesystem>
#include <fstream>

#include "engine/menus/MenuItemSprite.h"
#include "engine/sheets/Sprite.h"
#include "engine/testing/DrawnLabels.h"
#include "engine/text/Label.h"
#include "menus/TapMenuList.h"
#include "popups/PopupLayer.h"
#include "menus/shop/ShopItemLayer.h"
#include "scene_fixture.h"

namespace scene_test {
namespace {

// Each test starts on the main screen in a stage battle. SetUp keeps plain pointers to that screen
// and to its fourth tab list, so they hold only until TearDown replaces the scene.
class ShopOffersTest : public SceneTest {
 protected:
  void SetUp() override {
    SceneTest::SetUp();
    const std::string alarm = assetDir() + "/sound/se_type4.wav";
    std::filesystem::create_directories(std::filesystem::path(alarm).parent_path());
    std::ofstream(alarm) << "sound";
    // Set before the screen is built, so that the screen already finds this step while it is being
    // put together.
    userData->tutorialStep = 100;
    screen = openMainScreen(BattleScene::kModeStageBattle);
    // A fatal failure in SetUp makes GoogleTest skip the test body, so the tests use screen and
    // shop without checking them again.
    ASSERT_NE(screen, nullptr);
    shop = screen->tabView.tabLists[3];
    ASSERT_NE(shop, nullptr);
    ASSERT_EQ(shop->shopBoxes.size(), 6u);
  }
  // A place is the position in shopBoxes, 0 to 5, and not the offerIndex: place 3 holds offer 9. A
  // place past the end throws, and a box of another type gives null.
  ShopItemLayer* offer(size_t place) const { return dynamic_cast<ShopItemLayer*>(shop->shopBoxes.at(place)); }
  void openShop() {
    engine::testing::tap(screen->tabView.tabButtons.at(3));
    ASSERT_EQ(screen->tabView.currentList, shop);
  }
  // Orbs and free boxes are changed by adding, so the difference to the present amount is added:
  // with 1000 orbs held, asking for 999 adds -1. The offers keep their old look until a frame has
  // run with the shop shown.
  void setFunds(double crystals, double orbs, int freeBoxes) {
    userData->setCrystal(crystals);
    userData->addOrbs(orbs - userData->getOrbs());
    userData->addOpenboxCount(freeBoxes - userData->getOpenboxCount());
  }
  // Counts over the whole recording, so a test compares the number before and after its step.
  size_t alarms() const {
    size_t n = 0;
    for (const std::string& file : audio().playedEffects()) n += file == "sound/se_type4.wav";
    return n;
  }
  static engine::Color4B rgb(int r, int g, int b) { return engine::Color4B(r, g, b, 255); }

  BattleScene* screen = nullptr;
  TapMenuList* shop = nullptr;
};

TEST_F(ShopOffersTest, SixOffersInTwoRowsOfThreeWithTheirPrices) {
  const struct {
    int index;
    int costKind;
    double cost;
    const char* price;
  } offers[] = {
      {0, 8, 1, ""}, {1, 2, 299, "-299"}, {2, 2, 999, "-999"},
      {9, 1, 1000, "-1.00K"}, {10, 1, 100000, "-100.00K"}, {11, 1, 10000000, "-10.00M"},
  };
  for (size_t k = 0; k < 6; ++k) {
    SCOPED_TRACE(k);
    ShopItemLayer* box = offer(k);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->offerIndex, offers[k].index);
    EXPECT_EQ(box->costKind, offers[k].costKind);
    EXPECT_EQ(box->cost, offers[k].cost);
    EXPECT_TRUE(box->isCostChecked);
    EXPECT_EQ(box->ownerScene, screen);
    // Three offers to a row, 210 apart around x = 0, with rows 280 apart. Place 4 gives 4 % 3 = 1
    // and 4 / 3 = 1, so it stands at x = 0 and 280 below topY; the division must stay a
    // whole-number one.
    EXPECT_EQ(box->getPosition(), engine::Vec2(static_cast<float>(k % 3) * 210 - 210, shop->topY - (k / 3) * 280.f));
    EXPECT_EQ(box->priceLabel->getString(), offers[k].price);
    // The free box at place 0 is paid with a box and not an amount, so it has no price text and no
    // icon.
    EXPECT_EQ(box->costIcon != nullptr, k != 0);
    // The price and its icon on the button stand apart, however long the price.
    if (box->costIcon) {
      EXPECT_LT(box->costIcon->getBoundingBox().getMaxX(), box->priceLabel->getBoundingBox().getMinX()) << offers[k].price;
    }
  }
  // The badge and countdown tests reach the free box through freeBoxOffer, which has to be the
  // very box at place 0.
  EXPECT_EQ(screen->freeBoxOffer, offer(0));
}

TEST_F(ShopOffersTest, EachOfferIsGreyedUntilThePlayerCanPayItExactly) {
  // The shop must be open here, because the look follows the funds only while its tab is shown.
  openShop();
  const struct {
    size_t place;
    double crystals, orbs;
    int freeBoxes;
    bool canPay;
    engine::Color4B price;
  } cases[] = {
      {0, 0, 0, 1, true, rgb(0, 191, 255)},        {0, 0, 0, 0, false, rgb(26, 99, 123)},
      {1, 299, 0, 0, true, rgb(0, 191, 255)},      {1, 298, 0, 0, false, rgb(26, 99, 123)},
      {2, 999, 0, 0, true, rgb(0, 191, 255)},      {2, 998, 0, 0, false, rgb(26, 99, 123)},
      {3, 0, 1000, 0, true, rgb(255, 100, 0)},     {3, 0, 999, 0, false, rgb(99, 52, 21)},
      {5, 0, 1e7, 0, true, rgb(255, 100, 0)},      {5, 1e9, 1e7 - 1, 99, false, rgb(99, 52, 21)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.place << " " << c.crystals << " " << c.orbs << " " << c.freeBoxes);
    setFunds(c.crystals, c.orbs, c.freeBoxes);
    // The frame carries the new funds into the look of the offers; without it the checks would
    // read the look of the case before.
    frames(1);
    ShopItemLayer* box = offer(c.place);
    EXPECT_EQ(box->buyButton->isEnabled(), c.canPay);
    EXPECT_EQ(box->buyButton->getColor(), c.canPay ? engine::Color3B::WHITE : engine::Color3B(150, 150, 150));
    EXPECT_EQ(box->captionLabel->getTextColor(), c.canPay ? engine::Color4B::WHITE : rgb(100, 100, 100));
    if (box->costIcon) {
      EXPECT_EQ(box->costIcon->getColor(), c.canPay ? engine::Color3B::WHITE : engine::Color3B(100, 100, 100));
    }
    EXPECT_EQ(box->priceLabel->getTextColor(), c.price);
    // As drawn: the button's grey stays on its images.
    const engine::Color3B dim = c.canPay ? engine::Color3B::WHITE : engine::Color3B(100, 100, 100);
    // The label has to come out at its own grey of 100. If the button's grey of 150 were passed
    // down to it as well, it would be drawn at about 59 (100 * 150 / 255).
    EXPECT_EQ(engine::testing::drawnLabel(box->captionLabel).drawn(), dim);
    if (box->costIcon) EXPECT_EQ(box->costIcon->getDisplayedColor(), dim);
    if (!box->priceLabel->getString().empty()) {  // the free box's line is empty while one is there
      EXPECT_EQ(engine::testing::drawnLabel(box->priceLabel).drawn(), engine::Color3B(c.price.r, c.price.g, c.price.b));
    }
  }
}

TEST_F(ShopOffersTest, TheLookStaysAsItWasWhileAnotherTabIsShown) {
  openShop();
  setFunds(0, 0, 0);
  frames(1);
  ASSERT_FALSE(offer(1)->buyButton->isEnabled());
  // The funds rise only after the shop has been closed and the first tab opened, so no refresh of
  // the shop can see them.
  engine::testing::tap(screen->tabView.tabViewCloseButton);
  engine::testing::tap(screen->tabView.tabButtons.at(0));
  setFunds(5000, 1e8, 5);
  frames(2);
  // 5000 crystals would pay the 299 and 1e8 orbs the 1000, so a button that is still disabled
  // proves that no refresh took place.
  EXPECT_FALSE(offer(1)->buyButton->isEnabled());
  EXPECT_FALSE(offer(3)->buyButton->isEnabled());
}

TEST_F(ShopOffersTest, TheFreeBoxBadgeShowsTheCountAndRingsForAPositiveOne) {
  ShopItemLayer* free = screen->freeBoxOffer;
  ASSERT_NE(free, nullptr);
  const struct {
    int count;
    bool shown;
    int stored;
  } cases[] = {{3, true, 3}, {0, false, 0}, {-4, false, 0}, {1, true, 1}};
  // The cases run on the same box, one after the other: the badge has to come back for 1 after 0
  // and -4 have hidden it, and -4 is stored as 0.
  for (const auto& c : cases) {
    const size_t before = alarms();
    free->updateAlarmIcon(c.count);
    EXPECT_EQ(free->badge->isVisible(), c.shown) << c.count;
    EXPECT_EQ(free->badgeCount, c.stored);
    EXPECT_EQ(free->badgeLabel->getString(), std::to_string(c.stored));
    EXPECT_EQ(alarms(), before + (c.count >= 1 ? 1 : 0));
  }
}

TEST_F(ShopOffersTest, TheFreeBoxPriceLineCountsDownToTheDayChange) {
  ShopItemLayer* free = screen->freeBoxOffer;
  // This is 10930 seconds. One update takes one off, and 10929 reads as 3:02:09, with the hours
  // unpadded and the minutes and seconds in two digits.
  screen->dayCountdown = 3 * 3600 + 2 * 60 + 10;
  screen->oneSecondUpdate(1.0f);
  EXPECT_EQ(free->priceLabel->getString(), "3:02:09");
  // The countdown is written to the free box alone; the paid offers keep their prices.
  EXPECT_EQ(offer(1)->priceLabel->getString(), "-299");
  // A language change empties it until the next second writes it again.
  screen->changeLocalString();
  EXPECT_EQ(free->priceLabel->getString(), "");
  EXPECT_EQ(offer(3)->priceLabel->getString(), "-1.00K");
  screen->oneSecondUpdate(1.0f);
  // The language change cleared only the text and not the count, so the next second goes on from
  // 3:02:09.
  EXPECT_EQ(free->priceLabel->getString(), "3:02:08");
}

TEST_F(ShopOffersTest, AnExchangePaysItsOrbsForItsGoldAndSaysSo) {
  openShop();
  const struct {
    size_t place;
    double orbs;
    double gold;
    // Larger exchanges give more gold per orb: 20000 / 1000 = 20, then 22.5, then 24.5.
    const char* amount;
  } cases[] = {{3, 1000, 20000, "20.00K"}, {4, 100000, 2250000, "2.25M"}, {5, 1e7, 245000000, "245.00M"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.place);
    // Exactly the price is held, so the balance must end at 0. The frame after it enables the
    // button before the tap.
    setFunds(0, c.orbs, 0);
    frames(1);
    // Read anew for each case, since the gold of the earlier exchanges stays with the player.
    const double gold = userData->getGold();
    engine::testing::tap(offer(c.place)->buyButton);
    EXPECT_EQ(userData->getOrbs(), 0);
    EXPECT_EQ(userData->getGold(), gold + c.gold);
    // The timed message stands on the main screen with the amount in its short form.
    PopupLayer* message = nullptr;
    for (engine::Node* child : screen->getChildren()) {
      auto* dialog = dynamic_cast<PopupLayer*>(child);
      // Other popups may stand on the screen, so the message is found by its amount. None of the
      // three amounts is part of another, so a message left from an earlier case cannot be taken
      // for this one.
      if (dialog && dialog->messageLabel && dialog->messageLabel->getString().find(c.amount) != std::string::npos)
        message = dialog;
    }
    ASSERT_NE(message, nullptr);
    EXPECT_EQ(message->getLocalZOrder(), PopupDepth::kTimedNotice);
    frames(120);
  }
}

TEST_F(ShopOffersTest, AnExchangeThatCanNoLongerBePaidDoesNothing) {
  openShop();
  setFunds(0, 1000, 0);
  frames(1);
  ASSERT_TRUE(offer(3)->buyButton->isEnabled());
  userData->addOrbs(-1);  // spent since the last refresh
  const double gold = userData->getGold();
  // Called directly while the button is still enabled, as no frame has run since the orb was
  // spent. The callback therefore has to compare the orbs with the price itself: 999 does not pay
  // 1000.
  offer(3)->buyItemCallback(nullptr);
  EXPECT_EQ(userData->getOrbs(), 999);
  EXPECT_EQ(userData->getGold(), gold);
}

TEST_F(ShopOffersTest, ABoxOfferOpensTheBoxDialogForItsLevelAndPaysNothing) {
  openShop();
  // Enough for each of the three boxes (one free box, 299 and 999 crystals), so all their buttons
  // can be pressed, and any payment would show in the amounts checked below.
  setFunds(1000, 0, 2);
  frames(1);
  for (size_t level = 0; level < 3; ++level) {
    SCOPED_TRACE(level);
    engine::testing::tap(offer(level)->buyButton);
    EXPECT_EQ(userData->openBoxType, static_cast<int>(level));
    PopupLayer* dialog = screen->dialogs.mainPopup.get();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->selectedValue, static_cast<int>(level));
    EXPECT_EQ(dialog->ownerScene, screen);
    EXPECT_EQ(dialog->getLocalZOrder(), PopupDepth::kMainSlot);
    EXPECT_EQ(userData->getCrystal(), 1000);
    EXPECT_EQ(userData->getOpenboxCount(), 2);
    // The dialog is taken out of the main slot and the screen runs on before the next offer is
    // tapped, so that each level is checked on a dialog of its own.
    screen->removePop();
    frames(60);
  }
}

}  // namespace
}  // namespace scene_test
