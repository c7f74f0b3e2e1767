// Claiming quest rewards: a complete normal or daily quest pays by its reward kind, moves on, counts
// the claim and (for the tower) moves the stage goal; an open quest or a weekday quest pays nothing.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "game/shop/QuestClaim.h"
#include "goal_screen_fixture.h"
#include "model/player/UserData.h"
#include "model/quests/QuestInfo.h"

namespace {

// Each case builds its own quest, but the player state and the recording screen last for the whole
// test, so expectations are taken relative to values read just before the claim.
class QuestClaimTest : public shop_test::GoalScreenTest {
 protected:
  // Completes a quest without play: progress is raised to the goal along with the flag, so the two
  // agree.
  static void finish(QuestInfo& quest) {
    quest.questProgress = quest.goalValue;
    quest.isComplete = true;
  }
};

TEST_F(QuestClaimTest, ACompleteQuestPaysByItsRewardKindAndMovesOn) {
  const struct {
    int type;  // quest table row: 5 gold, 7 orbs and 3 crystals are added; 1 ether and 2 tower set
    std::function<double(const UserData&)> paid;
    // True when the reward is added to the old value, false when it replaces it: a reward of 50 on
    // 100 must leave 150 or 50.
    bool adds;
    bool stageGoal;
  } cases[] = {
      {5, [](const UserData& u) { return u.getGold(); }, true, false},
      {7, [](const UserData& u) { return u.getOrbs(); }, true, false},
      {3, [](const UserData& u) { return u.getCrystal(); }, true, false},
      {1, [](const UserData& u) { return static_cast<double>(u.baseEtherCapacity); }, false, false},
      {2, [](const UserData& u) { return static_cast<double>(u.towerHitPoints); }, false, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("type " + std::to_string(c.type));
    QuestInfo quest(QuestDataInfo{c.type, 1, 0}, *user);
    finish(quest);
    // Read before the claim, which moves the quest on to level 2.
    const double reward = quest.rewardAmount;
    const double before = c.paid(*user);
    const int claimed = user->questsRewarded;
    // Drops the goals recorded by earlier cases, since the whole list is compared below.
    screen.goals.clear();

    const game::QuestClaim claim = game::claimQuestReward(*user, quest, nullptr);
    ASSERT_TRUE(claim.done());
    EXPECT_EQ(claim.rewardAmount, reward);
    EXPECT_EQ(claim.rewardKind, quest.rewardKind);
    EXPECT_EQ(c.paid(*user), c.adds ? before + reward : reward);
    EXPECT_FALSE(quest.isComplete);
    EXPECT_EQ(quest.questLevel, 2);
    EXPECT_EQ(user->questsRewarded, claimed + 1);
    std::vector<std::pair<int, double>> goals;
    // Only the tower case expects an entry, goal 2 with the current stage index; for the others
    // the list stays empty, so a stray goal fails.
    if (c.stageGoal) goals.emplace_back(2, user->getMapStageIndex());
    EXPECT_EQ(screen.goals, goals);
  }
}

TEST_F(QuestClaimTest, AnOpenQuestOrAWeekdayQuestPaysNothing) {
  const struct {
    int type;
    // The first two rows are refused for being open; 101 and 103 are finished, so only their type
    // can refuse them.
    bool complete;
  } cases[] = {{5, false}, {2, false}, {101, true}, {103, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE("type " + std::to_string(c.type));
    QuestInfo quest(QuestDataInfo{c.type, 1, 0}, *user);
    if (c.complete) finish(quest);
    const double gold = user->getGold();
    const int claimed = user->questsRewarded;
    EXPECT_EQ(game::canClaimQuestReward(quest), false);
    const game::QuestClaim claim = game::claimQuestReward(*user, quest, nullptr);
    EXPECT_EQ(claim.refusal, game::Refusal::kNotClaimable);
    EXPECT_EQ(quest.questLevel, 1);
    // A refusal must leave the flag as it was, still set for the finished weekday quests.
    EXPECT_EQ(quest.isComplete, c.complete);
    EXPECT_EQ(user->getGold(), gold);
    EXPECT_EQ(user->questsRewarded, claimed);
  }
}

}  // namespace
