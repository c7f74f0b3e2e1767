// The quests tab: a row per live quest, completion at construction, the progress and taken texts,
// the description cut, the claim of a normal, daily or weekday quest, and the information button.
#include "battle/BattleBoard.h"
#include "engine/menus/MenuItemSprite.h"
#include "engine/text/Label.h"
#include "menus_fixture.h"
#include "model/quests/QuestInfo.h"
#include "model/units/Unit.h"
#include "popups/PopupLayer.h"

namespace menus_test {
namespace {

class QuestRowsTest : public MenusTest {
 protected:
  // The stored quests the screen is built with, in order.
  void openWithQuests(std::vector<QuestDataInfo> quests) {
    // The records must be in userData before the tab opens, because the screen builds its live
    // quests and their rows from them. In each record the first field is the quest id and the
    // second its level.
    userData->questList = std::move(quests);
    userData->newDayFlag = false;
    openTab(2);
  }
  // Rebuilds the quest rows after a test changed the live quests.
  void rebuildRows() {
    // The old rows were built from the quests' earlier state, so they are dropped before new ones
    // are made. Tests use this to run the checks a row makes while it is constructed.
    list->removeAllTapMenuObj();
    list->reloadTapMenuList(2);
  }
  std::string text(int id) const { return dataManager->getLocalStringData(id); }
};

TEST_F(QuestRowsTest, OneRowPerLiveQuestInOrder) {
  openWithQuests({{5, 1, 0}, {1, 1, 0}, {103, 1, 0}});
  ASSERT_EQ(list->menuObjList.size(), 3u);
  EXPECT_EQ(list->rowCount, 3);
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(row(i)->rowQuest, screen->quests.liveQuests[i]);
    // Rows hang from the top with a pitch of 120 points: h - 98, h - 218, h - 338.
    EXPECT_FLOAT_EQ(row(i)->getPositionY(), h - 98 - 120.f * static_cast<float>(i));
  }
  // Three rows of 120 make 360, so the bound comes to 360 - (h - 98) + 110 = 568 - h, cut to a
  // whole number.
  EXPECT_EQ(list->maxScroll, static_cast<int>(3 * 120 - (h - 98) + 110));
  // A weekday quest has no progress gauge; the others do.
  EXPECT_NE(row(0)->gauge, nullptr);
  EXPECT_EQ(row(2)->gauge, nullptr);
  EXPECT_EQ(row(0)->levelLabel->getString(), text(12002));
  EXPECT_EQ(row(2)->levelLabel->getString(), text(12004));
}

TEST_F(QuestRowsTest, AQuestThatAlreadyReachedItsGoalIsClaimableWithItsProgressCappedAndBadgesTheTab) {
  openWithQuests({{5, 1, 0}});
  screen->showTapMenuContents(false, 0);
  QuestInfo* quest = screen->quests.liveQuests[0];
  // Progress is set 40 past the goal and the flag is cleared by hand, so a true isComplete and a
  // capped progress after the rebuild can only come from building the row.
  quest->questProgress = quest->goalValue + 40;
  quest->isComplete = false;
  // Read before the rebuild and compared as a difference, so badges the tab already had do not
  // matter.
  const int badge = screen->tabView.badgeCounts[2];
  rebuildRows();
  EXPECT_TRUE(quest->isComplete);
  EXPECT_DOUBLE_EQ(quest->questProgress, quest->goalValue);
  EXPECT_EQ(screen->tabView.badgeCounts[2], badge + 1);
  row(0)->updateQuestInfo();
  EXPECT_TRUE(row(0)->mainButton->isEnabled());
  EXPECT_EQ(row(0)->costLabel->getColor(), quest->textColor);
}

TEST_F(QuestRowsTest, ATakenDailyQuestShowsItIsTakenAndCannotBeClaimed) {
  // Level 2 is the state a claim leaves a daily quest in, so this record stands for one whose
  // reward was already taken.
  openWithQuests({{5, 2, 0}});
  row(0)->updateQuestInfo();
  EXPECT_EQ(row(0)->hpLabel->getString(), text(10097));
  EXPECT_FALSE(row(0)->mainButton->isEnabled());
  EXPECT_EQ(row(0)->costLabel->getColor(), screen->quests.liveQuests[0]->outlineColor);
}

TEST_F(QuestRowsTest, AnOpenDailyQuestShowsItsGoalAndProgress) {
  openWithQuests({{5, 1, 0}});
  QuestInfo* quest = screen->quests.liveQuests[0];
  quest->questProgress = 12;
  // The quest was changed directly, so the flag has to be raised for the row to write its texts
  // again. The row lowers it once it has done so.
  quest->isChanged = true;
  row(0)->updateQuestInfo();
  EXPECT_EQ(row(0)->hpLabel->getString(), quest->goalText + " 12/" + DataManager::convertNumber(quest->goalValue));
  EXPECT_EQ(row(0)->nameLabel->getString(), quest->titleText);
  EXPECT_FALSE(quest->isChanged);
}

// The limit counts UTF-16 units, not bytes or code points. The emoji takes two: after 92 letters
// it ends exactly at unit 94 and stays, and the "b" behind it is what brings on the dots. At
// exactly 94 units nothing is cut and no dots are added.
TEST_F(QuestRowsTest, LongDescriptionsAreCutAtNinetyFourUnitsAndNeverInsideACharacter) {
  openWithQuests({{5, 1, 0}});
  const std::string emoji = "\xF0\x9F\x98\x80";  // one code point, two UTF-16 units
  const struct {
    std::string description;
    std::string shown;
  } cases[] = {
      {std::string(94, 'a'), std::string(94, 'a')},
      {std::string(95, 'a'), std::string(94, 'a') + "..."},
      // 93 units and a pair: the pair does not fit in 94 and is left out whole.
      {std::string(93, 'a') + emoji, std::string(93, 'a') + "..."},
      {std::string(92, 'a') + emoji + "b", std::string(92, 'a') + emoji + "..."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.description.size());
    screen->quests.liveQuests[0]->descriptionText = c.description;
    row(0)->changeQuestLocalString();
    EXPECT_EQ(row(0)->expLabel->getString(), c.shown);
  }
}

TEST_F(QuestRowsTest, ClaimingADailyQuestPaysItAndMovesItOn) {
  openWithQuests({{5, 1, 0}});
  QuestInfo* quest = screen->quests.liveQuests[0];
  quest->questProgress = quest->goalValue;
  quest->isComplete = true;
  // The quest was finished behind the row's back. This refresh enables the button, without which
  // the tap below would claim nothing.
  row(0)->updateQuestInfo();
  ASSERT_TRUE(row(0)->mainButton->isEnabled());
  // Gold and reward are read before the tap, since the claim changes the gold and moves the quest
  // to its next level.
  const double gold = userData->getGold();
  const double reward = quest->rewardAmount;
  engine::testing::tap(row(0)->mainButton);
  EXPECT_DOUBLE_EQ(userData->getGold(), gold + reward);
  EXPECT_FALSE(quest->isComplete);
  EXPECT_EQ(quest->questLevel, 2);
  EXPECT_EQ(userData->questsRewarded, 1);
  EXPECT_EQ(plays("sound/se_levelUp.wav"), 1);
  // The gauge drops at once, and the button goes dead.
  row(0)->updateQuestInfo();
  EXPECT_FLOAT_EQ(row(0)->gaugeShown, 0);
  EXPECT_FALSE(row(0)->mainButton->isEnabled());
  EXPECT_EQ(row(0)->hpLabel->getString(), text(10097));
}

TEST_F(QuestRowsTest, ClaimingTheTowerQuestRefillsTheTowerAtOnceAndReportsTheStage) {
  openWithQuests({{2, 1, 0}});
  QuestInfo* quest = screen->quests.liveQuests[0];
  screen->updateQuestGoalValue(2, 1);
  ASSERT_TRUE(quest->isComplete);
  Unit* tower = screen->board->ownTower.get();
  ASSERT_NE(tower, nullptr);
  // A nearly empty tower makes the refill visible: the claim must bring both maxHp and hp to the
  // stored towerHitPoints, not just raise the maximum.
  tower->hp = 10;
  row(0)->rewardProcess();
  EXPECT_DOUBLE_EQ(tower->maxHp, userData->towerHitPoints);
  EXPECT_DOUBLE_EQ(tower->hp, userData->towerHitPoints);
  EXPECT_EQ(quest->questLevel, 2);
  // The stage reported again after the claim: stage 1-1 is index 0, below the new progress.
  EXPECT_DOUBLE_EQ(quest->questProgress, 1);
}

TEST_F(QuestRowsTest, AnOpenWeekdayQuestOpensItsBattleEntryInsteadOfPaying) {
  openWithQuests({{103, 1, 0}, {104, 2, 0}});
  row(0)->updateQuestInfo();
  row(1)->updateQuestInfo();
  EXPECT_TRUE(row(0)->mainButton->isEnabled());
  EXPECT_FALSE(row(1)->mainButton->isEnabled());
  EXPECT_EQ(row(0)->costLabel->getString(), text(10205));
  EXPECT_EQ(row(0)->mainCaption->getString(), "");
  EXPECT_EQ(row(0)->hpLabel->getString(), "");
  // The row was already updated once above, so the flag asks for its text to be written again.
  screen->quests.liveQuests[1]->isChanged = true;
  row(1)->updateQuestInfo();
  EXPECT_EQ(row(1)->hpLabel->getString(), text(10097));

  const double gold = userData->getGold();
  // The tap must only select the quest and open a popup. Unchanged gold and a level still at 1
  // show that no reward was paid.
  engine::testing::tap(row(0)->mainButton);
  EXPECT_EQ(screen->quests.selectedQuest, screen->quests.liveQuests[0]);
  ASSERT_TRUE(screen->dialogs.mainPopup);
  EXPECT_DOUBLE_EQ(userData->getGold(), gold);
  EXPECT_EQ(screen->quests.liveQuests[0]->questLevel, 1);
}

TEST_F(QuestRowsTest, TheInformationButtonOpensTheQuestDialogUnlessTheListIsLocked) {
  openWithQuests({{5, 1, 0}});
  list->inputLocked = true;
  // The callback is called directly, so the refusal has to come from its own check of the lock and
  // not from the button.
  row(0)->infoCallback(nullptr);
  EXPECT_FALSE(screen->dialogs.mainPopup);
  list->inputLocked = false;
  engine::testing::tap(row(0)->sideButton);
  EXPECT_TRUE(screen->dialogs.mainPopup);
}

TEST_F(QuestRowsTest, TakeAllClaimsEveryFinishedNormalAndDailyQuestButNoWeekdayQuest) {
  openWithQuests({{5, 1, 0}, {6, 1, 0}, {7, 1, 0}, {103, 1, 0}});
  // Quests 0 and 2 are finished and quest 1 is left open, so the levels end as 2, 1, 2 and two
  // rewards are counted.
  for (size_t i : {0u, 2u}) {
    screen->quests.liveQuests[i]->questProgress = screen->quests.liveQuests[i]->goalValue;
    screen->quests.liveQuests[i]->isComplete = true;
  }
  screen->questRewardCallback(nullptr);
  EXPECT_EQ(screen->quests.liveQuests[0]->questLevel, 2);
  EXPECT_EQ(screen->quests.liveQuests[1]->questLevel, 1);
  EXPECT_EQ(screen->quests.liveQuests[2]->questLevel, 2);
  EXPECT_EQ(screen->quests.liveQuests[3]->questLevel, 1);
  EXPECT_EQ(screen->quests.selectedQuest, nullptr);
  EXPECT_EQ(userData->questsRewarded, 2);
}

}  // namespace
}  // namespace menus_test
