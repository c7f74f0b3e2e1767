// Live quests: what each type counts and pays, advancing, claiming and writing back.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "model/quests/QuestInfo.h"
#include "model/quests/QuestTable.h"
#include "userdata_test_support.h"

namespace {

using QuestInfoTest = userdata_test::UserDataTest;

// Without a text table every text reads "error: <id>", which shows the id it was looked up by.
std::string textId(int id) { return "error: " + std::to_string(id); }

TEST_F(QuestInfoTest, BuildsEachFamilyFromTheTable) {
  UserData u;
  struct Case {
    int type, level;
    int kind, goalCode, rewardKind, maxLevel;
    double goal, reward;
    int rewardText;
  };
  // Types 1 to 4 are the main quests, 5 to 25 the daily ones and those from 101 the weekday
  // battles. Type 1 pays 100 x level + 500, so level 40 gives 4500, while its goal has already
  // stopped growing at level 11. Type 3 likewise gives the same goal and reward at levels 27 and
  // 40. A maximum level of 2 means one claim.
  const Case cases[] = {
      {1, 1, 0, 1, 9, 50, 1000, 600, 10083},         {1, 11, 0, 1, 9, 50, 1000000, 1600, 10083},
      {1, 40, 0, 1, 9, 50, 1000000, 4500, 10083},    {2, 5, 0, 2, 10, 84, 5, 10000, 10082},
      {3, 1, 0, 3, 2, 1000000, 10, 40, 10114},       {3, 27, 0, 3, 2, 1000000, 800, 300, 10114},
      {3, 40, 0, 3, 2, 1000000, 800, 300, 10114},    {4, 3, 0, 4, 2, 1000000, 5, 300, 10114},
      {5, 1, 1, 5, 0, 2, 500, 500000, 10113},        {7, 1, 1, 7, 1, 2, 100000, 32500, 10112},
      {11, 1, 1, 11, 2, 2, 3000000, 385, 10114},     {18, 1, 1, 18, 2, 2, 1, 680, 10114},
      {21, 1, 1, 21, 0, 2, 300, 500000, 10113},      {25, 1, 1, 25, 2, 2, 5, 290, 10114},
      {101, 1, 2, 0, 101, 2, 0, 93, 0},              {102, 1, 2, 0, 101, 2, 0, 94, 0},
      {103, 1, 3, 0, 102, 2, 0, 87, 0},              {106, 1, 3, 0, 102, 2, 0, 90, 0},
  };
  for (const Case& c : cases) {
    const QuestInfo q(QuestDataInfo{c.type, c.level, 0}, u);
    SCOPED_TRACE("type " + std::to_string(c.type) + " level " + std::to_string(c.level));
    EXPECT_EQ(q.questKind, c.kind);
    EXPECT_EQ(q.goalCode, c.goalCode);
    EXPECT_EQ(q.rewardKind, c.rewardKind);
    EXPECT_EQ(q.maxLevel, c.maxLevel);
    EXPECT_EQ(q.goalValue, c.goal);
    EXPECT_EQ(q.rewardAmount, c.reward);
    EXPECT_FALSE(q.isComplete);
    // A new quest counts as changed from the start, so tests that watch the flag clear it first.
    EXPECT_TRUE(q.isChanged);
    EXPECT_EQ(q.titleText, textId(80000 + c.type));
    EXPECT_EQ(q.descriptionText, textId(81000 + c.type));
    EXPECT_EQ(q.goalText, textId(12500 + c.goalCode));
    // The battle entries have no reward text, marked by 0 in the table above.
    EXPECT_EQ(q.rewardText, c.rewardText ? textId(c.rewardText) : "");
    // Of these cases only types 1 and 3 carry a list of goals, with 11 entries each.
    EXPECT_EQ(q.goalTable.size(), c.type == 1 || c.type == 3 ? 11u : 0u);
  }
}

TEST_F(QuestInfoTest, ColoursFollowTheRewardKind) {
  UserData u;
  struct Case {
    int type;
    engine::Color3B text, outline;
  };
  // Reward kinds share colours: kinds 1 and 9 (types 7 and 1) look alike, and so do kinds 2 and 10
  // (types 3 and 2).
  for (const Case& c : {Case{5, {251, 209, 0}, {120, 83, 47}}, Case{7, {255, 100, 0}, {99, 52, 21}},
                        Case{1, {255, 100, 0}, {99, 52, 21}}, Case{3, {0, 191, 255}, {26, 99, 123}},
                        Case{2, {0, 191, 255}, {26, 99, 123}},
                        Case{101, engine::Color3B::WHITE, engine::Color3B::GRAY},
                        Case{104, engine::Color3B::WHITE, engine::Color3B::GRAY}}) {
    const QuestInfo q(QuestDataInfo{c.type, 1, 0}, u);
    EXPECT_EQ(q.textColor, c.text) << c.type;
    EXPECT_EQ(q.outlineColor, c.outline) << c.type;
  }
}

TEST_F(QuestInfoTest, StoredProgressIsTakenInSinglePrecisionAndRoundedDown) {
  UserData u;
  // 16777217 is 2^24 + 1, the first whole number that single precision cannot hold; it becomes
  // 16777216.
  EXPECT_EQ(QuestInfo(QuestDataInfo{5, 1, 16777217.0}, u).questProgress, 16777216.0);
  EXPECT_EQ(QuestInfo(QuestDataInfo{5, 1, 2.7}, u).questProgress, 2.0);
  // The stage quest restarts from the level below its own.
  EXPECT_EQ(QuestInfo(QuestDataInfo{2, 5, 40}, u).questProgress, 4.0);
}

TEST_F(QuestInfoTest, AmountsAddInWholeSinglePrecisionSteps) {
  UserData u;
  struct Case {
    double amount;
    double progress;
  };
  // Rounding goes down, not towards zero, so -0.5 takes a whole step back to -1. An amount of 0.9
  // adds nothing but still sets the changed flag.
  for (const Case& c : {Case{0.9, 0}, Case{2.5, 2}, Case{-0.5, -1}, Case{1000000.7, 1000000}}) {
    QuestInfo q(QuestDataInfo{11, 1, 0}, u);  // 3000000 damage
    q.isChanged = false;
    q.updateGoalValue(c.amount);
    EXPECT_EQ(q.questProgress, c.progress) << c.amount;
    EXPECT_TRUE(q.isChanged);
  }
  QuestInfo q(QuestDataInfo{11, 1, 0}, u);
  q.updateGoalValue(std::nan(""));
  EXPECT_EQ(q.questProgress, 0.0) << "a NaN would stay in the progress and the save";
}

TEST_F(QuestInfoTest, HighestGoalsKeepTheMaximumAndOthersAdd) {
  UserData u;
  QuestInfo stage(QuestDataInfo{2, 5, 0}, u);  // goal 5, progress 4
  // The 3 is below the current 4 and is ignored, where an adding quest would already have passed
  // the goal.
  stage.updateGoalValue(3);
  EXPECT_EQ(stage.questProgress, 4);
  EXPECT_FALSE(stage.isComplete);
  stage.updateGoalValue(7);
  EXPECT_TRUE(stage.isComplete);
  EXPECT_EQ(stage.questProgress, 5) << "clipped to the goal";

  QuestInfo killer(QuestDataInfo{6, 1, 0}, u);  // best killer's kills, goal 300
  // The best value stays: 150, not the sum of 350, and the 80 in between does not lower it.
  for (double kills : {120.0, 80.0, 150.0}) killer.updateGoalValue(kills);
  EXPECT_EQ(killer.questProgress, 150);

  QuestInfo waves(QuestDataInfo{10, 1, 0}, u);  // waves cleared, goal 100
  for (int i = 0; i < 99; ++i) waves.updateGoalValue(1);
  EXPECT_FALSE(waves.isComplete);
  // 99 + 5 would be 104; the progress is clipped to the goal here too.
  waves.updateGoalValue(5);
  EXPECT_TRUE(waves.isComplete);
  EXPECT_EQ(waves.questProgress, 100);
}

TEST_F(QuestInfoTest, QuestsThatMayNotCountStayPut) {
  UserData u;
  QuestInfo complete(QuestDataInfo{9, 1, 0}, u);
  complete.updateGoalValue(30);
  ASSERT_TRUE(complete.isComplete);
  // The flag is cleared by hand so that the next line can show that a complete quest takes no
  // further event.
  complete.isChanged = false;
  complete.updateGoalValue(1);
  EXPECT_FALSE(complete.isChanged);

  // Each record is at its maximum level, and there counting stops: 2 for a daily quest, 50 and 84
  // for these main quests.
  for (const QuestDataInfo& record : {QuestDataInfo{9, 2, 0},    // a claimed daily quest
                                      QuestDataInfo{1, 50, 0},   // a main quest at its cap
                                      QuestDataInfo{2, 84, 0}}) {
    QuestInfo q(record, u);
    // The starting value is read back, not assumed to be 0, because the stage quest begins at its
    // level minus one.
    const double before = q.questProgress;
    q.isChanged = false;
    q.updateGoalValue(1000000);
    EXPECT_EQ(q.questProgress, before) << record.questType;
    EXPECT_FALSE(q.isChanged) << record.questType;
    EXPECT_FALSE(q.isComplete) << record.questType;
  }
}

TEST_F(QuestInfoTest, EveryChangeIsWrittenToTheFirstRecordOfItsType) {
  UserData u;
  u.questList.push_back(QuestDataInfo{12, 1, 0});
  u.questList.push_back(QuestDataInfo{12, 1, 0});
  // A new player already has four quests, so the two added records sit at positions 4 and 5. The
  // write-back searches by type and so finds the first of the pair.
  QuestInfo q(u.questList[4], u);
  q.updateGoalValue(1234.5);
  EXPECT_EQ(u.questList[4], (QuestDataInfo{12, 1, 1234}));
  EXPECT_EQ(u.questList[5], (QuestDataInfo{12, 1, 0}));

  // No record of type 13 is in the list, so the search finds nothing to write to.
  QuestInfo missing(QuestDataInfo{13, 1, 0}, u);
  const auto before = u.questList;
  missing.updateGoalValue(5);
  EXPECT_EQ(u.questList, before) << "a quest without a record writes nothing";
}

TEST_F(QuestInfoTest, ClaimingPaysByRewardKind) {
  UserData u;
  u.questList = {{5, 1, 0}, {7, 1, 0}, {8, 1, 0}, {1, 3, 0}, {2, 7, 0}, {101, 1, 0}};
  QuestInfo gold(u.questList[0], u), orbs(u.questList[1], u), crystals(u.questList[2], u);
  QuestInfo ether(u.questList[3], u), tower(u.questList[4], u), mine(u.questList[5], u);
  // None of these quests has reached its goal, yet each one is paid: the claim itself does not
  // depend on completion.
  for (QuestInfo* q : {&gold, &orbs, &crystals, &ether, &tower, &mine}) q->getRewardProcess();
  EXPECT_EQ(u.getGold(), 500000);
  EXPECT_EQ(u.getOrbs(), 32500);
  EXPECT_EQ(u.getCrystal(), 250);
  EXPECT_EQ(u.baseEtherCapacity, 800) << "set to 100 x 3 + 500, not added";
  EXPECT_EQ(u.towerHitPoints, 12000) << "set to 1000 x 7 + 5000";
  // The mine entry pays nothing; the caller starts the battle.
  EXPECT_EQ(u.getGold(), 500000);
  // The battle entry still moves to its maximum level, which marks it as claimed.
  EXPECT_EQ(mine.questLevel, 2);
}

TEST_F(QuestInfoTest, AClaimedMainQuestClimbsAndCountsAgain) {
  UserData u;
  u.questList = {{3, 1, 0}};
  QuestInfo boxes(u.questList[0], u);
  boxes.updateGoalValue(10);
  ASSERT_TRUE(boxes.isComplete);
  // The payment is that of the level being claimed, 40 crystals at level 1; only then do level,
  // goal and reward move on to 2, 25 and 50.
  boxes.getRewardProcess();
  EXPECT_EQ(u.getCrystal(), 40);
  EXPECT_FALSE(boxes.isComplete);
  EXPECT_EQ(boxes.questLevel, 2);
  EXPECT_EQ(boxes.questProgress, 0);
  EXPECT_EQ(boxes.goalValue, 25);
  EXPECT_EQ(boxes.rewardAmount, 50);
  EXPECT_EQ(u.questList[0], (QuestDataInfo{3, 2, 0}));
  boxes.updateGoalValue(3);
  EXPECT_EQ(boxes.questProgress, 3);

  // The stage quest's progress restarts from the level below its new one.
  u.questList = {{2, 4, 0}};
  QuestInfo stage(u.questList[0], u);
  // 9 is more than enough for level 4. The surplus is lost: level 5 starts at 4, one short of its
  // goal.
  stage.updateGoalValue(9);
  stage.getRewardProcess();
  EXPECT_EQ(stage.questLevel, 5);
  EXPECT_EQ(stage.questProgress, 4);
  EXPECT_EQ(stage.goalValue, 5);
  EXPECT_EQ(u.questList[0], (QuestDataInfo{2, 5, 4}));
}

TEST_F(QuestInfoTest, TheLastClaimOfAMainQuestStopsItAtItsCap) {
  UserData u;
  u.questList = {{1, 49, 0}};
  QuestInfo kills(u.questList[0], u);
  kills.updateGoalValue(1000000);
  kills.getRewardProcess();
  EXPECT_EQ(kills.questLevel, 50);
  // The reward follows the level just claimed, 49, not the one reached, so the capacity is 5400.
  EXPECT_EQ(u.baseEtherCapacity, 100 * 49 + 500);
  // A second claim at the cap must leave the level alone, since the level is also what stops
  // further counting.
  kills.getRewardProcess();
  EXPECT_EQ(kills.questLevel, 50) << "never beyond the cap";
  kills.updateGoalValue(1000000);
  EXPECT_FALSE(kills.isComplete);
}

TEST_F(QuestInfoTest, AClaimedDailyQuestIgnoresFurtherEvents) {
  UserData u;
  u.questList = {{18, 1, 0}};
  QuestInfo accessory(u.questList[0], u);
  accessory.updateGoalValue(1);
  ASSERT_TRUE(accessory.isComplete);
  accessory.getRewardProcess();
  EXPECT_EQ(u.getCrystal(), 680);
  EXPECT_EQ(accessory.questLevel, 2);
  accessory.updateGoalValue(1);
  EXPECT_FALSE(accessory.isComplete);
  EXPECT_EQ(accessory.questProgress, 0);
  // The claimed record stays in the list at level 2, so the claim survives in the saved data until
  // the next refresh.
  EXPECT_EQ(u.questList[0], (QuestDataInfo{18, 2, 0}));
}

}  // namespace
