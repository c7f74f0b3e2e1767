// Dropped items by the player's progress, and the new game's starting items, draw by draw.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "engine/testing/ScriptedRandom.h"
#include "model/data/StateMapTables.h"
#include "model/items/Item.h"
#include "userdata_test_support.h"

namespace {

using engine::testing::ScriptedRandom;
using Range = std::pair<double, double>;

class ItemDropTest : public userdata_test::UserDataTest {
 protected:
  // The player at a stage, with the item kinds it yields.
  static UserData& playerAt(int state, int stage, std::vector<int32_t> kinds) {
    // The drop functions take only a boss flag, so state, stage and kinds reach them through the
    // shared player. All three fields are set together, which keeps values from an earlier call
    // out of the roll.
    UserData& player = *UserData::getInstance();
    player.currentState = state;
    player.currentStage = stage;
    player.rewardItemList = std::move(kinds);
    return player;
  }
};

TEST_F(ItemDropTest, FirstStageDropsEachKindsFirstItem) {
  // The order of the kinds matters, because the first draw is a position in this list: a draw of 3
  // picks kind 1 and so index 10001.
  playerAt(1, 1, {3, 4, 5, 1, 2, 13});
  struct Case {
    int drawn;
    int index;
  };
  for (const Case& c : {Case{0, 30001}, Case{1, 30032}, Case{2, 30058}, Case{3, 10001}, Case{4, 20001}}) {
    ScriptedRandom random({static_cast<double>(c.drawn)});
    EXPECT_EQ(Item::genItemIndex(false), c.index);
    EXPECT_EQ(random.ranges(), (std::vector<Range>{{0, 5}})) << "a cap of 0: the number needs no draw";
  }
}

TEST_F(ItemDropTest, AccessoryStandsOnlyWhenItsSecondDrawIsZero) {
  playerAt(1, 1, {3, 4, 5, 1, 2, 13});
  {
    // The 5 picks kind 13, the 3 rejects it, the second 5 picks it again and the 0 keeps it. The
    // number then needs no draw.
    ScriptedRandom random({5, 3, 5, 0});
    EXPECT_EQ(Item::genItemIndex(false), 40001);
    EXPECT_EQ(random.ranges(), (std::vector<Range>{{0, 5}, {0, 10}, {0, 5}, {0, 10}}));
  }
  {
    ScriptedRandom random({5, 1, 0});
    EXPECT_EQ(Item::genItemIndex(false), 30001) << "a rejected accessory draws the kind again";
  }
  {
    // The third value is the number itself: a boss's cap lies above the 55 accessories, so the
    // draw spans them all.
    ScriptedRandom random({5, 0, 55});
    EXPECT_EQ(Item::genItemIndex(true), 40055);
    EXPECT_EQ(random.ranges(), (std::vector<Range>{{0, 5}, {0, 1}, {1, 55}}))
        << "a boss keeps an accessory one time in two and may drop any of them";
  }
}

TEST_F(ItemDropTest, CapGrowsWithTheStage) {
  // Guards the table value that the expected cap rests on, so a changed stage table fails here and
  // not in the roll.
  ASSERT_EQ(StateMapTables::getAllStateCountByCurrentState(4, 3), 20);
  playerAt(4, 3, {1, 2, 13});
  // Draw 0 picks kind 1, and 10 is the item number: 10000 + 10.
  ScriptedRandom random({0, 10});
  EXPECT_EQ(Item::genItemIndex(false), 10010);
  EXPECT_EQ(random.ranges(), (std::vector<Range>{{0, 2}, {1, 10}})) << "the 20th stage caps heads at 10";
}

TEST_F(ItemDropTest, StageWithoutKindsStillDrops) {
  playerAt(1, 1, {});
  // With no kinds given, the draw picks among 1, 2 and 13, so position 1 is a body.
  ScriptedRandom random({1});
  EXPECT_EQ(Item::genItemIndex(false), 20001);
  EXPECT_EQ(random.ranges(), (std::vector<Range>{{0, 2}})) << "heads, bodies and accessories, as every stage has";
}

TEST_F(ItemDropTest, GradeByWavesCleared) {
  playerAt(1, 1, {1});
  {
    ScriptedRandom random;
    EXPECT_EQ(Item::genItemGrade(false), 1) << "ten waves: no cascade";
    EXPECT_TRUE(random.draws().empty());
  }
  {
    // Ten waves plus 1000 start the cascade at grade 6, and a draw of 0 keeps the starting grade.
    ScriptedRandom random({0});
    EXPECT_EQ(Item::genItemGrade(true), 6) << "a boss adds 1000";
    EXPECT_EQ(random.ranges(), (std::vector<Range>{{0, 100}}));
  }
  playerAt(1, 3, {1});
  {
    ScriptedRandom random({0});
    EXPECT_EQ(Item::genItemGrade(false), 2) << "thirty waves start at grade 2";
    EXPECT_EQ(random.ranges(), (std::vector<Range>{{0, 20}}));
  }
}

TEST_F(ItemDropTest, StartingItemsRolledInOrder) {
  // Four heads (hit points, then sword, staff and bow defence) and four bodies (all four defences).
  ScriptedRandom random;
  // Constructing the player rolls the items, so the scripted generator has to exist before this
  // line.
  UserData player;
  std::vector<Range> expected;
  for (int i = 0; i < 4; ++i) expected.insert(expected.end(), {{80, 120}, {0, 1}, {0, 1}, {0, 1}});
  for (int i = 0; i < 4; ++i) expected.insert(expected.end(), {{180, 220}, {0, 1}, {0, 1}, {0, 1}, {0, 1}});
  EXPECT_EQ(random.ranges(), expected);
  ASSERT_EQ(player.itemList.size(), 8u);
  for (size_t i = 0; i < 8; ++i) {
    const ItemDataInfo& item = player.itemList[i];
    // A code is part x 10000 + grade x 1000 + number, so both are number 1 at grade 1.
    EXPECT_EQ(item.itemCode, i < 4 ? 11001 : 21001) << i;
    EXPECT_EQ(item.reqLevel, 1) << i;
    EXPECT_GE(item.hp, i < 4 ? 80 : 180) << i;
  }
}

}  // namespace
