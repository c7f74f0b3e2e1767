// Reward boxes: the price and number of boxes by level and open-ten, the six cards of each box drawn
// draw by draw, their order, the open-ten currency collapse, the credit and the save; nothing opened
// or paid when the player cannot pay for a box.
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

namespace scene_test {
namespace {

using engine::testing::ScriptedRandom;
using Range = std::pair<double, double>;

class RewardBoxTest : public SceneTest {
 protected:
  void SetUp() override {
    SceneTest::SetUp();
    userData->tutorialStep = 100;
    screen = openMainScreen(BattleScene::kModeWorldMap);
    ASSERT_NE(screen, nullptr);
  }
  // A class of one star other than 1 and 2, so that its card keeps grade C and takes one draw.
  static int oneStarClass() {
    for (int c = 3; c <= 25; ++c)
      if (Unit::getUnitStartCount(c) == 1) return c;
    return 0;
  }
  // Script of a class card of that class drawn at grade C (the grade cascade misses five times).
  static void pushClassCard(ScriptedRandom& random, int classId) {
    random.push(classId);
    for (int i = 0; i < 5; ++i) random.push(1);
  }
  static void pushItemNumber(ScriptedRandom& random) {
    if (std::min(300, Item::itemTypeMaxCount(1)) > 1) random.push(1);
  }
  static std::vector<Range> classCardRanges() {
    return {{1, 25}, {0, 250}, {0, 125}, {0, 75}, {0, 30}, {0, 10}};
  }
  static std::vector<Range> itemCardRanges(double gradeTop) {
    std::vector<Range> r = {{1, 13}};
    if (std::min(300, Item::itemTypeMaxCount(1)) > 1) r.push_back({1, std::min(300, Item::itemTypeMaxCount(1))});
    r.push_back({0, gradeTop});
    return r;
  }
  static void append(std::vector<Range>& to, const std::vector<Range>& more) { to.insert(to.end(), more.begin(), more.end()); }
  static std::vector<Range> firstRanges(const ScriptedRandom& random, size_t n) {
    std::vector<Range> all = random.ranges();
    if (all.size() > n) all.resize(n);
    return all;
  }
  static void expectCards(const std::vector<OpenBoxDataInfo>& got, const std::vector<std::vector<int>>& want) {
    ASSERT_EQ(got.size(), want.size());
    for (size_t i = 0; i < got.size(); ++i) {
      EXPECT_EQ(got[i].type, want[i][0]) << i;
      if (want[i][1] >= 0) {
        EXPECT_EQ(got[i].index, want[i][1]) << i;
      }
      EXPECT_EQ(got[i].value, want[i][2]) << i;
    }
  }

  BattleScene* screen = nullptr;
};

TEST_F(RewardBoxTest, AFreeBoxDrawnDrawByDraw) {
  const int classId = oneStarClass();
  ASSERT_NE(classId, 0);
  userData->openBoxType = 0;
  userData->addOpenboxCount(3 - userData->getOpenboxCount());
  const double orbs = userData->getOrbs(), gold = userData->getGold();
  const size_t items = userData->itemList.size();
  const int cards = userData->classCardCounts[classId - 1][0];

  ScriptedRandom random;
  pushClassCard(random, classId);
  random.push(90);  // no second class card (needs 89 or less)
  random.push(1);   // item kind 1
  pushItemNumber(random);
  random.push(0);   // grade 3 kept
  random.push(50);  // no second item (needs below 50)
  for (double v : {0, 100, 1, 1000, 2, 5000, 0, 800}) random.push(v);  // orbs, gold, gold, orbs

  ASSERT_TRUE(screen->openRewardBoxes(false));
  std::vector<Range> want = classCardRanges();
  want.push_back({0, 100});
  append(want, itemCardRanges(30));
  want.push_back({0, 100});
  append(want, {{0, 2}, {100, 800}, {0, 2}, {1000, 10000}, {0, 2}, {1000, 10000}, {0, 2}, {100, 800}});
  EXPECT_EQ(firstRanges(random, want.size()), want);

  // Sorted by type and stable: the currency in drawing order, then the item, then the class card.
  expectCards(screen->drawnCards,
              {{0, 1, 100}, {0, 0, 1000}, {0, 0, 5000}, {0, 1, 800}, {3, -1, 3}, {7, classId, 0}});
  EXPECT_EQ(userData->getOrbs(), orbs + 900);
  EXPECT_EQ(userData->getGold(), gold + 6000);
  EXPECT_EQ(userData->getOpenboxCount(), 2);
  EXPECT_EQ(userData->itemList.size(), items + 1);
  EXPECT_EQ(userData->itemList.back().grade, 3);
  EXPECT_EQ(userData->classCardCounts[classId - 1][0], cards + 1);
  EXPECT_TRUE(screen->inventoryDirty);
}

TEST_F(RewardBoxTest, OpenTenCrystalBoxesDrawByDrawWithTheItemCapAndTheCurrencyCollapse) {
  const int classId = oneStarClass();
  ASSERT_NE(classId, 0);
  // 443 stored items: the first box may still deal items (443 + 6 <= 449), the second may not.
  engine::RefPtr<Item> filler(createWith(&Item::initWithGenIndex, Item::genItemIndexByOverValue(1, 300), 1));
  ASSERT_TRUE(filler);
  userData->itemList.assign(443, UserData::getItemDataInfo(filler.get()));
  userData->openBoxType = 1;
  userData->setCrystal(598 + 200);  // two boxes and 200 over
  const double orbs = userData->getOrbs(), gold = userData->getGold();
  const int opened = userData->boxesOpened;

  ScriptedRandom random;
  // First box: two class cards, one item, three currency cards.
  pushClassCard(random, classId);
  random.push(89);
  pushClassCard(random, classId);
  random.push(30);
  random.push(1);
  pushItemNumber(random);
  random.push(0);   // grade 6 kept
  random.push(50);  // no second item
  for (double v : {0, 500, 1, 10000, 2, 30000}) random.push(v);
  // Second box: one class card, then currency only.
  pushClassCard(random, classId);
  random.push(95);
  for (double v : {0, 1000, 0, 4250, 1, 20000, 2, 30000, 0, 500}) random.push(v);

  ASSERT_TRUE(screen->openRewardBoxes(true));
  std::vector<Range> want = classCardRanges();
  want.push_back({0, 100});
  append(want, classCardRanges());
  want.push_back({0, 100});
  append(want, itemCardRanges(100));
  want.push_back({0, 100});
  append(want, {{0, 2}, {500, 4250}, {0, 2}, {10000, 100000}, {0, 2}, {10000, 100000}});
  append(want, classCardRanges());
  want.push_back({0, 100});
  append(want, {{0, 2}, {500, 4250}, {0, 2}, {500, 4250}, {0, 2}, {10000, 100000}, {0, 2}, {10000, 100000},
                {0, 2}, {500, 4250}});
  EXPECT_EQ(firstRanges(random, want.size()), want);

  expectCards(screen->drawnCards,
              {{0, 1, 6250}, {0, 0, 90000}, {3, -1, 6}, {7, classId, 0}, {7, classId, 0}, {7, classId, 0}});
  EXPECT_EQ(userData->getCrystal(), 200);
  EXPECT_EQ(userData->getOrbs(), orbs + 6250);
  EXPECT_EQ(userData->getGold(), gold + 90000);
  EXPECT_EQ(userData->itemList.size(), 444u);
  EXPECT_EQ(userData->boxesOpened, opened + 2);
}

TEST_F(RewardBoxTest, BoxesAndPaymentByLevelAndOpenTen) {
  const struct {
    int level;
    bool openTen;
    double crystals;
    int free;
    int boxes;  // 0: nothing opened
    double crystalsAfter;
    int freeAfter;
  } cases[] = {
      {1, true, 3500, 0, 10, 510, 0},  {1, true, 2990, 0, 10, 0, 0},    {1, true, 1500, 0, 5, 5, 0},
      {2, true, 9990, 0, 10, 0, 0},    {2, false, 999, 0, 1, 0, 0},     {0, true, 0, 7, 7, 0, 0},
      {0, true, 0, 11, 10, 0, 1},      {0, false, 0, 11, 1, 0, 10},
      // Nothing to pay with: nothing opened, and no currency below zero.
      {1, false, 298, 0, 0, 298, 0},   {2, false, 500, 0, 0, 500, 0},   {1, true, 200, 0, 0, 200, 0},
      {0, false, 0, 0, 0, 0, 0},       {0, true, 0, 0, 0, 0, 0},
  };
  for (const auto& c : cases) {
    userData->openBoxType = c.level;
    userData->setCrystal(c.crystals);
    userData->addOpenboxCount(c.free - userData->getOpenboxCount());
    userData->itemList.clear();
    const int opened = userData->boxesOpened;
    screen->drawnCards = {{7, 1, 1}};
    EXPECT_EQ(screen->openRewardBoxes(c.openTen), c.boxes > 0) << c.level << " " << c.crystals << " " << c.free;
    EXPECT_EQ(userData->getCrystal(), c.crystalsAfter) << c.level << " " << c.crystals;
    EXPECT_EQ(userData->getOpenboxCount(), c.freeAfter) << c.level << " " << c.free;
    EXPECT_EQ(userData->boxesOpened, opened + c.boxes);
    if (c.boxes == 0) {
      EXPECT_EQ(screen->drawnCards.size(), 1u) << "the last opening's cards stay";
    } else if (!c.openTen) {
      EXPECT_EQ(screen->drawnCards.size(), 6u * c.boxes);
    }
  }
}

TEST_F(RewardBoxTest, APremiumBoxDealsNoClassBelowAAndNoItemBelowFour) {
  userData->openBoxType = 2;
  for (int i = 0; i < 200; ++i) {
    for (const OpenBoxDataInfo& card : screen->drawRewardBoxes(1, false)) {
      if (card.type == BattleScene::kCardClass) {
        EXPECT_GE(card.value, 2);
        EXPECT_GE(Unit::getUnitStartCount(card.index), 3);
      }
      if (card.type == BattleScene::kCardItem) {
        EXPECT_GE(card.value, 4);
      }
    }
  }
}

TEST_F(RewardBoxTest, TheOpenButtonNeedsTheDialogAndReadsItsOpenTenSwitch) {
  userData->openBoxType = 0;
  userData->addOpenboxCount(5 - userData->getOpenboxCount());
  screen->removePop();
  screen->pop_openBoxCallback(nullptr);
  EXPECT_EQ(userData->getOpenboxCount(), 5);

  // The switch was stored on when the dialog was built: the dialog opens with it on.
  engine::Settings::instance().setBool(DataManager::KEY_OPEN_BOX10, true);
  screen->showOpenBoxEvent(0);
  ASSERT_NE(screen->mainPopup.get(), nullptr);
  EXPECT_TRUE(screen->mainPopup.get()->openTenBoxes);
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
  TapMenuList* items = screen->tabLists[1];
  ASSERT_NE(items, nullptr);
  userData->itemList.clear();
  userData->openBoxType = 2;
  userData->setCrystal(9990);
  // Every box deals at least one item while the inventory is small.
  ASSERT_TRUE(screen->openRewardBoxes(true));
  const size_t stored = userData->itemList.size();
  ASSERT_GE(stored, 10u);
  EXPECT_EQ(items->itemIcons.size(), stored);
  EXPECT_FALSE(screen->itemTabDirty);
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
    if (!screen->tabViewOpen) engine::testing::tap(screen->tabButtons.at(3));
    frames(1);
    auto* offer = dynamic_cast<ShopItemLayer*>(screen->tabLists[3]->shopBoxes.at(static_cast<size_t>(level)));
    if (!offer || !offer->buyButton->isEnabled()) return nullptr;
    engine::testing::tap(offer->buyButton);
    frames(40);
    return screen->mainPopup.get();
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
  ASSERT_EQ(screen->mainPopup.get(), dialog);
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
  EXPECT_EQ(screen->mainPopup.get(), nullptr);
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
  while (currency < cards.size() && cards[currency].type != BattleScene::kCardItem &&
         cards[currency].type != BattleScene::kCardClass)
    ++currency;
  EXPECT_LE(currency, 2u);
  for (size_t i = currency; i < cards.size(); ++i) EXPECT_NE(cards[i].type, BattleScene::kCardCurrency) << i;
  EXPECT_EQ(dialog->cardCount, static_cast<int>(cards.size()));

  // Closing in the middle keeps what was granted.
  frames(60);
  next(dialog);
  engine::MenuItem* close = dynamic_cast<engine::MenuItem*>(dialog->panelMenu->getChildren()[1]);
  ASSERT_NE(close, nullptr);
  engine::testing::tap(close);
  EXPECT_EQ(screen->mainPopup.get(), nullptr);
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
    ASSERT_EQ(screen->mainPopup.get(), dialog);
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
    EXPECT_EQ(screen->mainPopup.get(), nullptr);
    frames(120);
  }
}

}  // namespace
}  // namespace scene_test
