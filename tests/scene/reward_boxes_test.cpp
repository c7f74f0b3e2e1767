// The reward box dialog on the main screen: the shop's offer opens it, its switch and open button
// run the opening (whose rules the game's own tests hold) and the card screen turns the cards over;
// a refusal is told and leaves the dialog up; items from a box survive a grid on screen.
#include <utility>
#include <vector>

#include "engine/io/Settings.h"
#include "engine/testing/ScriptedRandom.h"
#include "menus/TapMenuList.h"
#include "model/display/NodeParts.h"
#include "model/items/Item.h"
#include "model/units/Unit.h"
#include "popups/PopupLayer.h"
#include "menus/shop/ShopItemLayer.h"
#include "scene_fixture.h"
#include "../game/shop/box_scripts.h"

namespace scene_test {
namespace {

using namespace box_scripts;

class RewardBoxTest : public SceneTest {
 protected:
  void SetUp() override {
    SceneTest::SetUp();
    userData->tutorialStep = 100;
    screen = openMainScreen(BattleScene::kModeWorldMap);
    ASSERT_NE(screen, nullptr);
  }

  BattleScene* screen = nullptr;
};

TEST_F(RewardBoxTest, TheOpenButtonNeedsTheDialogAndReadsItsOpenTenSwitch) {
  userData->openBoxType = 0;
  userData->addOpenboxCount(5 - userData->getOpenboxCount());
  screen->removePop();
  screen->pop_openBoxCallback(nullptr);
  EXPECT_EQ(userData->getOpenboxCount(), 5);

  // The switch was stored on when the dialog was built: the dialog opens with it on.
  engine::Settings::instance().setBool(DataManager::KEY_OPEN_BOX10, true);
  screen->showOpenBoxEvent(0);
  ASSERT_NE(screen->dialogs.mainPopup.get(), nullptr);
  EXPECT_TRUE(screen->dialogs.mainPopup.get()->openTenBoxes);
  screen->pop_openBoxCallback(nullptr);
  EXPECT_EQ(userData->getOpenboxCount(), 0);
  EXPECT_EQ(clicks(), 1u);
}

class RewardBoxOnItemsTabTest : public SceneTest {};

TEST_F(RewardBoxOnItemsTabTest, ItemsFromABoxOpenedWithTheGridShownSurviveItsNextLayout) {
  userData->tutorialStep = 100;
  BattleScene* screen = openMainScreen(BattleScene::kModeStageBattle);
  ASSERT_NE(screen, nullptr);
  screen->showTapMenuContents(true, 1);
  TapMenuList* items = screen->tabView.tabLists[1];
  ASSERT_NE(items, nullptr);
  userData->itemList.clear();
  userData->openBoxType = 2;
  userData->setCrystal(9990);
  // Every box deals at least one item while the inventory is small.
  ASSERT_TRUE(screen->openRewardBoxes(true));
  const size_t stored = userData->itemList.size();
  ASSERT_GE(stored, 10u);
  EXPECT_EQ(items->itemIcons.size(), stored);
  EXPECT_FALSE(screen->refreshMarks.itemTabDirty);
  // The grid's next layout writes the inventory back from its icons: nothing from the boxes is lost.
  screen->itemSortCallback(nullptr);
  EXPECT_EQ(userData->itemList.size(), stored);
}

}  // namespace
}  // namespace scene_test

namespace scene_test {
namespace {

// The whole road through the screen: the shop's offer, the box dialog's switch and open button, the
// payment and the draws, then the card screen turned over tap by tap until it closes.
class BoxDialogFlowTest : public RewardBoxTest {
 protected:
  void SetUp() override {
    RewardBoxTest::SetUp();
    engine::Settings::instance().setBool(DataManager::KEY_OPEN_BOX10, false);
  }
  // Opens the shop and taps the box offer of the level: the dialog slides in.
  PopupLayer* openBoxDialog(int level) {
    if (!screen->tabView.tabViewOpen) engine::testing::tap(screen->tabView.tabButtons.at(3));
    frames(1);
    auto* offer = dynamic_cast<ShopItemLayer*>(screen->tabView.tabLists[3]->shopBoxes.at(static_cast<size_t>(level)));
    if (!offer || !offer->buyButton->isEnabled()) return nullptr;
    engine::testing::tap(offer->buyButton);
    frames(40);
    return screen->dialogs.mainPopup.get();
  }
  static engine::MenuItem* openButton(PopupLayer* dialog) { return dialog->dialogButtons.at(1); }
  static engine::MenuItem* openTenToggle(PopupLayer* dialog) { return dialog->dialogButtons.at(2); }
  // Taps next and lets its lock pass.
  void next(PopupLayer* dialog) {
    engine::testing::tap(dialog->nextCardButton);
    frames(16);
  }
};

TEST_F(BoxDialogFlowTest, ACrystalBoxFromTheShopDrawnDrawByDrawAndRevealedToTheEnd) {
  const int classId = oneStarClass();
  ASSERT_NE(classId, 0);
  userData->setCrystal(299 + 5);
  userData->itemList.clear();
  PopupLayer* dialog = openBoxDialog(1);
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->previewLabel->getString(), "-299");

  ScriptedRandom random;
  pushClassCard(random, classId);
  random.push(95);  // no second class card
  random.push(1);
  pushItemNumber(random);
  random.push(0);   // grade 6 kept
  random.push(60);  // no second item
  for (double v : {1, 50000, 0, 1000, 2, 20000, 0, 4250}) random.push(v);
  engine::testing::tap(openButton(dialog));

  std::vector<Range> want = classCardRanges();
  want.push_back({0, 100});
  append(want, itemCardRanges(100));
  want.push_back({0, 100});
  append(want, {{0, 2}, {10000, 100000}, {0, 2}, {500, 4250}, {0, 2}, {10000, 100000}, {0, 2}, {500, 4250}});
  EXPECT_EQ(firstRanges(random, want.size()), want);
  expectCards(screen->drawnCards,
              {{0, 0, 50000}, {0, 1, 1000}, {0, 0, 20000}, {0, 1, 4250}, {3, -1, 6}, {7, classId, 0}});
  EXPECT_EQ(userData->getCrystal(), 5);
  EXPECT_EQ(userData->itemList.size(), 1u);

  // The same dialog is now the card screen, one face-down card per drawn card.
  ASSERT_EQ(screen->dialogs.mainPopup.get(), dialog);
  EXPECT_EQ(dialog->cardCount, 6);
  EXPECT_EQ(dialog->cardDeck.size(), 6u);
  frames(60);
  for (int n = 1; n <= 6; ++n) {
    next(dialog);
    ASSERT_NE(dialog->featuredNode, nullptr);
    EXPECT_EQ(dialog->featuredNode->getTag(), n + 1);
  }
  EXPECT_EQ(dialog->messageLabel->getString(), dataManager->getLocalStringData(10034));
  next(dialog);
  EXPECT_EQ(screen->dialogs.mainPopup.get(), nullptr);
  EXPECT_EQ(userData->getCrystal(), 5);
}

TEST_F(BoxDialogFlowTest, OpenTenFreeBoxesThroughTheSwitchCollapseTheCurrencyToTheFront) {
  userData->addOpenboxCount(7 - userData->getOpenboxCount());
  PopupLayer* dialog = openBoxDialog(0);
  ASSERT_NE(dialog, nullptr);
  engine::testing::tap(openTenToggle(dialog));
  EXPECT_TRUE(engine::Settings::instance().getBool(DataManager::KEY_OPEN_BOX10, false));
  const int opened = userData->boxesOpened;
  engine::testing::tap(openButton(dialog));
  EXPECT_EQ(userData->getOpenboxCount(), 0);
  EXPECT_EQ(userData->boxesOpened, opened + 7);
  EXPECT_EQ(screen->freeBoxOffer->badgeCount, 0);
  EXPECT_FALSE(screen->freeBoxOffer->badge->isVisible());
  const std::vector<OpenBoxDataInfo>& cards = screen->drawnCards;
  ASSERT_GE(cards.size(), 7u);
  size_t currency = 0;
  while (currency < cards.size() && cards[currency].type != game::kCardItem &&
         cards[currency].type != game::kCardClass)
    ++currency;
  EXPECT_LE(currency, 2u);
  for (size_t i = currency; i < cards.size(); ++i) EXPECT_NE(cards[i].type, game::kCardCurrency) << i;
  EXPECT_EQ(dialog->cardCount, static_cast<int>(cards.size()));

  // Closing in the middle keeps what was granted.
  frames(60);
  next(dialog);
  engine::MenuItem* close = dynamic_cast<engine::MenuItem*>(dialog->panelMenu->getChildren()[1]);
  ASSERT_NE(close, nullptr);
  engine::testing::tap(close);
  EXPECT_EQ(screen->dialogs.mainPopup.get(), nullptr);
  EXPECT_EQ(userData->getOpenboxCount(), 0);
}

TEST_F(BoxDialogFlowTest, NothingIsOpenedOrPaidThroughTheDialogWhenNotOneBoxCanBePaid) {
  const struct {
    int level;
    bool openTen;
    double crystals;
    int freeBoxes;
    double crystalsWhenOpened;  // what is left when the open button is pressed
    int text;
  } cases[] = {
      {1, true, 299, 0, 200, 10311},   // the switch on with less than one price left
      {1, false, 299, 0, 120, 10311},  // spent while the dialog was up
      {2, false, 999, 0, 998, 10311},
      {0, false, 0, 1, 0, 10312},      // the last free box used meanwhile
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.level << " " << c.openTen << " " << c.crystals);
    engine::Settings::instance().setBool(DataManager::KEY_OPEN_BOX10, c.openTen);
    userData->setCrystal(c.crystals);
    userData->addOpenboxCount(c.freeBoxes - userData->getOpenboxCount());
    PopupLayer* dialog = openBoxDialog(c.level);
    ASSERT_NE(dialog, nullptr);
    userData->setCrystal(c.crystalsWhenOpened);
    if (c.level == 0) userData->addOpenboxCount(-userData->getOpenboxCount());
    const int opened = userData->boxesOpened;
    screen->drawnCards.clear();
    engine::testing::tap(openButton(dialog));
    EXPECT_EQ(userData->getCrystal(), c.crystalsWhenOpened);
    EXPECT_EQ(userData->getOpenboxCount(), 0);
    EXPECT_EQ(userData->boxesOpened, opened);
    EXPECT_TRUE(screen->drawnCards.empty());
    // The dialog stays a box dialog, so the player can change the switch or cancel.
    ASSERT_EQ(screen->dialogs.mainPopup.get(), dialog);
    EXPECT_EQ(dialog->cardCount, 0);
    ASSERT_NE(dialog->featuredNode, nullptr);
    EXPECT_EQ(dialog->featuredNode->getTag(), c.level);
    bool told = false;
    for (engine::Node* child : screen->getChildren()) {
      auto* notice = dynamic_cast<PopupLayer*>(child);
      told = told || (notice && notice->messageLabel &&
                      notice->messageLabel->getString() == dataManager->getLocalStringData(c.text));
    }
    EXPECT_TRUE(told);
    engine::testing::tap(dialog->dialogButtons.at(0));
    EXPECT_EQ(screen->dialogs.mainPopup.get(), nullptr);
    frames(120);
  }
}

}  // namespace
}  // namespace scene_test
