// Reward boxes, pick-ups and ether orbs on the board.
#include <gtest/gtest.h>

#include "combat_fixture.h"
#include "engine/testing/ScriptedRandom.h"
#include "engine/testing/TreeSearch.h"

namespace battle_test {
namespace {

using engine::Vec2;
using engine::testing::ScriptedRandom;

// Drops rewards on the board, opens or collects them, and compares the player's totals, the quest
// calls and the sprites left behind. A dropped box is a sprite in itemBoxes that carries its
// content as user data; getItemBox rolls what it pays and takes it off the list. A script made
// before the drop therefore fixes where the box lands, and one made after it fixes what the
// opening pays. Sprites are looked up by frame name among the board's direct children.
class DropsTest : public CombatTest {
 protected:
  engine::Sprite* dropBox(Vec2 at) {
    board->dropItemBox(at, false);
    // EXPECT, because ASSERT works only in functions returning void; the check below then keeps
    // back() off an empty list. The caller gets a borrowed pointer, not a reference that keeps the
    // box alive.
    EXPECT_FALSE(board->itemBoxes.empty());
    return board->itemBoxes.empty() ? nullptr : board->itemBoxes.back();
  }

  // The sprite showing a frame, among the board's children.
  engine::Sprite* shown(const std::string& frame) {
    for (engine::Node* child : board->getChildren()) {
      auto* sprite = dynamic_cast<engine::Sprite*>(child);
      if (sprite && sprite->getSpriteFrameName() == frame) return sprite;
    }
    return nullptr;
  }
};

TEST_F(DropsTest, BoxLandsAroundItsPointWithinTheLane) {
  // From (440, 20) the offsets -100, -50 would lead to (340, -30), which is held at (450, 50);
  // 100, 50 gives (540, 70), already inside the lane and kept.
  const std::pair<std::vector<double>, Vec2> cases[] = {
      {{-100, -50}, Vec2(450, 50)}, {{100, 50}, Vec2(540, 70)}, {{0, 0}, Vec2(450, 50)}};
  for (const auto& [offsets, expected] : cases) {
    ScriptedRandom random({offsets[0], offsets[1]});
    engine::Sprite* box = dropBox(Vec2(440, 20));
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->getPosition(), expected);
    // A lower place gets a higher order and so is drawn in front: y 50 gives 2970, y 70 gives
    // 2950.
    EXPECT_EQ(box->getLocalZOrder(), static_cast<int>(3020 - expected.y));
    ASSERT_NE(box->getUserData(), nullptr);
  }
}

TEST_F(DropsTest, GoldAndOrbBoxesPayTwiceTheirRoll) {
  struct Case {
    int waveReward, roll;
    float f;
    double gold, orbs;
  };
  // Rolls 51 and 50 sit on the border between gold and orbs, and 21 still pays orbs. A wave reward
  // of 0 pays a little all the same, 2 * 24 gold or 2 * 4 orbs.
  const Case cases[] = {
      {10, 100, 0.f, 2 * 840.0, 0},
      {10, 51, 0.5f, 2 * 1320.0, 0},
      {0, 51, 0.9f, 48, 0},
      {10, 50, 0.f, 0, 2 * 84.0},
      {0, 21, 0.9f, 0, 8},
  };
  for (const Case& c : cases) {
    board->wave.waveReward = c.waveReward;
    engine::Sprite* box = dropBox(Vec2(600, 600));
    const double gold = userData->getGold();
    const double orbs = userData->getOrbs();
    // Scripted only after the drop, whose own draws would otherwise use up the roll and f.
    ScriptedRandom random({double(c.roll), c.f});
    board->getItemBox(box);
    EXPECT_DOUBLE_EQ(userData->getGold() - gold, c.gold) << c.roll;
    EXPECT_DOUBLE_EQ(userData->getOrbs() - orbs, c.orbs) << c.roll;
  }
}

TEST_F(DropsTest, OpenedBoxIsReadBeforeItLeavesTheBoard) {
  // The list holds the box's only reference: the place and the content are read before it goes.
  ScriptedRandom placing({50, 20});
  engine::Sprite* box = dropBox(Vec2(600, 600));
  // Copied, because opening the box frees it and its user data must not be read afterwards.
  const auto content = *static_cast<ItemGenInfo*>(box->getUserData());
  const size_t items = userData->itemList.size();
  ScriptedRandom opening({10});  // an item
  board->getItemBox(box);
  EXPECT_TRUE(board->itemBoxes.empty());
  engine::Sprite* opened = shown("rewardBox_s.png");
  ASSERT_NE(opened, nullptr);
  EXPECT_EQ(opened->getPosition(), Vec2(650, 620));
  ASSERT_EQ(userData->itemList.size(), items + 1);
  EXPECT_EQ(userData->itemList.back().part, content.genIndex / 10000);
  EXPECT_EQ(userData->itemList.back().grade, content.genGrade);
  EXPECT_TRUE(userData->itemList.back().isNew);
  EXPECT_EQ(questCalls(3), 1);
  EXPECT_EQ(questCalls(17), 1);
  EXPECT_EQ(screen.count("setInventoryChanged"), 1);
  EXPECT_EQ(screen.count("updateAlarmIcon"), 1);
}

TEST_F(DropsTest, BoxOpensOnce) {
  engine::Sprite* box = dropBox(Vec2(600, 600));
  // Without this reference the first opening would free the box and the second call would get a
  // dangling pointer.
  engine::RefPtr<engine::Sprite> held(box);
  board->getItemBox(box);
  board->getItemBox(box);
  EXPECT_EQ(questCalls(3), 1);
}

TEST_F(DropsTest, QuestPiecesUpToTwentyThenAnItem) {
  userData->subEventPieces = 19;
  {
    engine::Sprite* box = dropBox(Vec2(600, 600));
    ScriptedRandom random({2, 0});
    board->getItemBox(box);
    EXPECT_EQ(userData->subEventPieces, 20);
    EXPECT_NE(shown("quest_sub.png"), nullptr);
  }
  const size_t items = userData->itemList.size();
  engine::Sprite* box = dropBox(Vec2(600, 600));
  // With 20 pieces already held, the low roll yields an item instead of a piece.
  ScriptedRandom random({0, 0});
  board->getItemBox(box);
  EXPECT_EQ(userData->subEventPieces, 20);
  EXPECT_EQ(userData->itemList.size(), items + 1);
}

TEST_F(DropsTest, PickupsCreditTwiceAndFeedTheirQuests) {
  const double gold = userData->getGold();
  board->addCoinObj(Vec2(600, 600), 25);
  EXPECT_DOUBLE_EQ(userData->getGold() - gold, 50);
  // The quest goal advances by the doubled 50 that was credited, not by the 25 passed in.
  EXPECT_DOUBLE_EQ(screen.goalTotal(15), 50);
  EXPECT_NE(shown("coin_01.png"), nullptr);
  const double orbs = userData->getOrbs();
  board->addOrbObj(Vec2(600, 600), 3);
  EXPECT_DOUBLE_EQ(userData->getOrbs() - orbs, 6);
  EXPECT_DOUBLE_EQ(screen.goalTotal(16), 6);
  const double crystals = userData->getCrystal();
  board->addCrystalObj(Vec2(600, 600), 2);
  EXPECT_DOUBLE_EQ(userData->getCrystal() - crystals, 4);
  // A pick-up of nothing only bounces.
  const size_t children = board->getChildrenCount();
  board->addOrbObj(Vec2(600, 600), 0);
  EXPECT_DOUBLE_EQ(userData->getOrbs() - orbs, 6);
  EXPECT_EQ(board->getChildrenCount(), children + 1);  // the orb, without an icon
}

TEST_F(DropsTest, PickupSpriteBouncesAwayAndFades) {
  ScriptedRandom random({3, 100, 50, 0, 0});  // orb frame, bounce target, drift
  board->addOrbObj(Vec2(600, 600), 1);
  engine::Sprite* orb = shown("orb_03.png");
  ASSERT_NE(orb, nullptr);
  EXPECT_EQ(orb->getLocalZOrder(), 3030 - 600);
  // The hops last 1.8 s, so by now they are over and the orb is at 1.1 times its drawn offset: 100
  // becomes 110 and 50 becomes 55.
  tick(1.9f);  // six hops of 0.3 s
  EXPECT_NEAR(orb->getPositionX(), 600 + 110, 0.5);
  EXPECT_NEAR(orb->getPositionY(), 600 + 55, 0.5);
  tick(3.1f);
  // Looked up by frame again, since the old pointer may be invalid once the sprite is removed.
  EXPECT_EQ(shown("orb_03.png"), nullptr);
}

TEST_F(DropsTest, FullOrbStorageStillCreditsEther) {
  while (board->etherOrbs.size() < 30) board->genEtherObject(1, Vec2(600, 600));
  const int ether = board->ether.etherPool;
  const int etherGoals = questCalls(7);
  board->genEtherObject(5, Vec2(600, 600));
  // Credited at once as the plain 5, not the threefold value an orb would hold, and without a
  // quest call.
  EXPECT_EQ(board->ether.etherPool, ether + 5);
  EXPECT_EQ(board->etherOrbs.size(), 30u);
  EXPECT_EQ(questCalls(7), etherGoals);
}

TEST_F(DropsTest, EtherOrbHoldsThreeTimesItsValue) {
  ScriptedRandom random({30, -20});
  board->genEtherObject(5, Vec2(600, 600));
  ASSERT_EQ(board->etherOrbs.size(), 1u);
  EtherObject* orb = board->etherOrbs.back();
  EXPECT_EQ(orb->etherValue, 15);
  EXPECT_EQ(orb->getPosition(), Vec2(630, 580));
  EXPECT_EQ(orb->getLocalZOrder(), 3000 - 580);
  board->removeEtherObj(orb);
  EXPECT_TRUE(board->etherOrbs.empty());
}

TEST_F(DropsTest, EtherBallArrivesAndRunsItsCallback) {
  int arrived = 0;
  board->drawEtherBall(Vec2(600, 600), Vec2(700, 300), [&arrived] { ++arrived; });
  EXPECT_EQ(arrived, 0);
  tick(0.7f);
  EXPECT_EQ(arrived, 1);
  // Low effect skips the flight but still runs the callback, before drawEtherBall returns, so
  // whatever waits for the arrival is not left hanging.
  dataManager->isLowEffect = true;
  ScriptedRandom random;
  board->drawEtherBall(Vec2(600, 600), Vec2(700, 300), [&arrived] { ++arrived; });
  EXPECT_EQ(arrived, 2);
  EXPECT_TRUE(random.draws().empty());
}

TEST_F(DropsTest, LevelUpCaptionSetsThePendingCount) {
  Unit* unit = fighter(1, 1, Vec2(600, 500));
  board->showLevelUpMessage(unit, 3);
  // Besides showing the caption, the call stores the count on the unit.
  EXPECT_EQ(unit->pendingLevelUps, 3);
  bool found = false;
  for (engine::Node* child : board->getChildren()) {
    if (auto* label = dynamic_cast<engine::Label*>(child)) found |= label->getString() == "Level Up +3";
  }
  EXPECT_TRUE(found);
}

}  // namespace
}  // namespace battle_test
