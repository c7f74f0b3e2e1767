// Reward box openings on the player state: the price and number of boxes by level and open-ten,
// the six cards of each box drawn draw by draw, their order, the open-ten currency collapse, the
// item cap, the credit, the quest goal and the save; nothing opened, paid or saved when the player
// cannot pay for a box.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "../../common/game_test.h"
#include "box_scripts.h"
#include "engine/util/Random.h"
#include "game/shop/RewardBoxes.h"
#include "model/display/NodeParts.h"
#include "model/player/BattleSceneServices.h"
#include "model/player/UserData.h"
#include "model/save/FileOperation.h"

namespace {

using namespace box_scripts;

// The main screen's part in an opening, recorded: the quest goals and the inventory signal, and
// whether the save had been written when each came.
class WatchingScreen : public BattleSceneServices {
 public:
  std::vector<std::string> calls;
  void setRemainTime() override {}
  void updateQuestGoalValue(int goal, double amount) override {
    calls.push_back("goal " + std::to_string(goal) + " " + std::to_string(static_cast<int>(amount)) + saved());
  }
  void setInventoryChanged() override { calls.push_back("inventory" + saved()); }

 private:
  static std::string saved() { return std::filesystem::exists(FileOperation::getFilePath(1)) ? " after the save" : ""; }
};

class RewardBoxOpeningTest : public game_test::GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    engine::Random::seed(5);
    userData = UserData::getInstance();
    userData->setBattleScene(&watcher);
  }
  void TearDown() override {
    userData->setBattleScene(nullptr);
    GameTest::TearDown();
  }

  WatchingScreen watcher;
  UserData* userData = nullptr;
};

TEST_F(RewardBoxOpeningTest, AFreeBoxDrawnDrawByDraw) {
  const int classId = oneStarClass();
  ASSERT_NE(classId, 0);
  userData->openBoxType = 0;
  userData->addOpenboxCount(3 - userData->getOpenboxCount());
  const double orbs = userData->getOrbs(), gold = userData->getGold();
  const size_t items = userData->itemList.size();
  const int cards = userData->classCardCounts[classId - 1][0];
  std::filesystem::remove(FileOperation::getFilePath(1));

  ScriptedRandom random;
  pushClassCard(random, classId);
  random.push(90);  // no second class card (needs 89 or less)
  random.push(1);   // item kind 1
  pushItemNumber(random);
  random.push(0);   // grade 3 kept
  random.push(50);  // no second item (needs below 50)
  for (double v : {0, 100, 1, 1000, 2, 5000, 0, 800}) random.push(v);  // orbs, gold, gold, orbs

  const game::BoxOpening opening = game::openRewardBoxes(*userData, false, 0);
  ASSERT_TRUE(opening.done());
  std::vector<Range> want = classCardRanges();
  want.push_back({0, 100});
  append(want, itemCardRanges(30));
  want.push_back({0, 100});
  append(want, {{0, 2}, {100, 800}, {0, 2}, {1000, 10000}, {0, 2}, {1000, 10000}, {0, 2}, {100, 800}});
  EXPECT_EQ(firstRanges(random, want.size()), want);

  // Sorted by type and stable: the currency in drawing order, then the item, then the class card.
  expectCards(opening.cards,
              {{0, 1, 100}, {0, 0, 1000}, {0, 0, 5000}, {0, 1, 800}, {3, -1, 3}, {7, classId, 0}});
  EXPECT_EQ(userData->getOrbs(), orbs + 900);
  EXPECT_EQ(userData->getGold(), gold + 6000);
  EXPECT_EQ(userData->getOpenboxCount(), 2);
  EXPECT_EQ(userData->itemList.size(), items + 1);
  EXPECT_EQ(userData->itemList.back().grade, 3);
  EXPECT_EQ(userData->classCardCounts[classId - 1][0], cards + 1);
  EXPECT_TRUE(opening.itemsAdded);
  // The quest goal moved and the item lists told, both before the save.
  EXPECT_EQ(watcher.calls, (std::vector<std::string>{"goal 4 1", "inventory"}));
  EXPECT_TRUE(std::filesystem::exists(FileOperation::getFilePath(1)));
}

TEST_F(RewardBoxOpeningTest, OpenTenCrystalBoxesDrawByDrawWithTheItemCapAndTheCurrencyCollapse) {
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

  const game::BoxOpening opening = game::openRewardBoxes(*userData, true, 0);
  ASSERT_TRUE(opening.done());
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

  expectCards(opening.cards,
              {{0, 1, 6250}, {0, 0, 90000}, {3, -1, 6}, {7, classId, 0}, {7, classId, 0}, {7, classId, 0}});
  EXPECT_EQ(userData->getCrystal(), 200);
  EXPECT_EQ(userData->getOrbs(), orbs + 6250);
  EXPECT_EQ(userData->getGold(), gold + 90000);
  EXPECT_EQ(userData->itemList.size(), 444u);
  EXPECT_EQ(userData->boxesOpened, opened + 2);
}

TEST_F(RewardBoxOpeningTest, BoxesAndPaymentByLevelAndOpenTen) {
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
    std::filesystem::remove(FileOperation::getFilePath(1));
    watcher.calls.clear();
    const game::BoxOpening opening = game::openRewardBoxes(*userData, c.openTen, 0);
    SCOPED_TRACE(testing::Message() << c.level << " " << c.openTen << " " << c.crystals << " " << c.free);
    EXPECT_EQ(opening.done(), c.boxes > 0);
    EXPECT_EQ(opening.boxes, c.boxes);
    EXPECT_EQ(userData->getCrystal(), c.crystalsAfter);
    EXPECT_EQ(userData->getOpenboxCount(), c.freeAfter);
    EXPECT_EQ(userData->boxesOpened, opened + c.boxes);
    // Saved exactly when opened.
    EXPECT_EQ(std::filesystem::exists(FileOperation::getFilePath(1)), c.boxes > 0);
    if (c.boxes == 0) {
      EXPECT_EQ(opening.refusal, c.level == 0 ? game::Refusal::kNoFreeBoxes : game::Refusal::kShortOfCrystals);
      EXPECT_TRUE(opening.cards.empty());
      EXPECT_TRUE(watcher.calls.empty()) << "no quest goal moved";
    } else if (!c.openTen) {
      EXPECT_EQ(opening.cards.size(), 6u * c.boxes);
    }
  }
}

TEST_F(RewardBoxOpeningTest, APremiumBoxDealsNoClassBelowAAndNoItemBelowFour) {
  userData->openBoxType = 2;
  for (int i = 0; i < 200; ++i) {
    for (const OpenBoxDataInfo& card : game::drawRewardBoxes(*userData, 1, false, 0)) {
      if (card.type == game::kCardClass) {
        EXPECT_GE(card.value, 2);
        EXPECT_GE(Unit::getUnitStartCount(card.index), 3);
      }
      if (card.type == game::kCardItem) {
        EXPECT_GE(card.value, 4);
      }
    }
  }
}

TEST_F(RewardBoxOpeningTest, ItemsAreDealtOnlyWhileStoredBoxAndBoardBoxesStayWithinTheCap) {
  engine::RefPtr<Item> filler(createWith(&Item::initWithGenIndex, Item::genItemIndexByOverValue(1, 300), 1));
  ASSERT_TRUE(filler);
  userData->openBoxType = 2;
  const struct {
    size_t stored;
    int boardBoxes;
    bool items;
  } cases[] = {{437, 6, true}, {437, 7, false}, {443, 0, true}, {444, 0, false}};
  for (const auto& c : cases) {
    userData->itemList.assign(c.stored, UserData::getItemDataInfo(filler.get()));
    int itemCards = 0;
    for (int i = 0; i < 40; ++i) {
      for (const OpenBoxDataInfo& card : game::drawRewardBoxes(*userData, 1, false, c.boardBoxes))
        itemCards += card.type == game::kCardItem ? 1 : 0;
    }
    EXPECT_EQ(itemCards > 0, c.items) << c.stored << " " << c.boardBoxes;
  }
}

}  // namespace
