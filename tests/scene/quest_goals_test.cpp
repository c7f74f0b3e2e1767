// Quest goals on the main screen: reports by goal code (adding, or keeping the largest for codes 2
// and 6), completion badges, the open quests tab and the arena battle that raise none, the quest
// pointers dropped with the quests, and the end of the tutorial.
#include "engine/sheets/Sprite.h"
#include "engine/text/Label.h"
#include "model/data/BattleTypes.h"
#include "model/quests/QuestInfo.h"
#include "scene_fixture.h"

namespace scene_test {
namespace {

class QuestGoalsTest : public SceneTest {
 protected:
  void open(std::vector<QuestDataInfo> quests) {
    userData->tutorialStep = 100;
    userData->questList = std::move(quests);
    userData->newDayFlag = false;
    screen = openMainScreen(BattleScene::kModeStageBattle);
    ASSERT_NE(screen, nullptr);
    // What the running battle reported while the screen came up does not count here.
    for (QuestInfo* quest : screen->quests.liveQuests) {
      quest->questProgress = 0;
      quest->isComplete = false;
    }
    screen->updateAlarmIcon(2, -1);
  }
  QuestInfo* quest(size_t i) const { return screen->quests.liveQuests.at(i); }
  int badgeSounds() const {
    int n = 0;
    for (const auto& call : audio().calls()) {
      n += call.kind == engine::HeadlessAudio::Call::Kind::PlayEffect && call.file == "sound/se_type4.wav";
    }
    return n;
  }

  BattleScene* screen = nullptr;
};

TEST_F(QuestGoalsTest, AReportMovesTheQuestsOfItsCodeByTheAmountOrToTheLargestForCodesTwoAndSix) {
  // Daily quests 19 (items sold), 6 (most kills by one fighter), 9 (zeppelin touched); main quest 2
  // (stage reached).
  open({{19, 1, 0}, {6, 1, 0}, {9, 1, 0}, {2, 3, 0}});
  const struct {
    size_t quest;
    int code;
    double before;
    double amount;
    double after;
  } cases[] = {
      {0, 19, 0, 0.9, 0},  {0, 19, 0, 1.9, 1},  {0, 19, 3, 2, 5},    {1, 6, 7, 5, 7},
      {1, 6, 7, 9, 9},     {3, 2, 1, 0, 1},     {3, 2, 1, 2, 2},     {2, 19, 4, 10, 4},  // another code: untouched
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "code " << c.code << " from " << c.before << " by " << c.amount);
    quest(c.quest)->questProgress = c.before;
    screen->updateQuestGoalValue(c.code, c.amount);
    EXPECT_DOUBLE_EQ(quest(c.quest)->questProgress, c.after);
    EXPECT_FALSE(quest(c.quest)->isComplete);
  }
  // The stored record follows the live quest.
  EXPECT_DOUBLE_EQ(userData->questList.at(1).questProgress, 9);
}

TEST_F(QuestGoalsTest, QuestsFinishedByOneReportRaiseTheQuestsBadgeByTheirNumberWithOneSound) {
  open({{19, 1, 0}, {19, 1, 0}, {9, 1, 0}});
  for (size_t i : {0u, 1u}) quest(i)->questProgress = quest(i)->goalValue - 1;
  const int sounds = badgeSounds();
  screen->updateQuestGoalValue(19, 1);
  EXPECT_TRUE(quest(0)->isComplete);
  EXPECT_TRUE(quest(1)->isComplete);
  EXPECT_DOUBLE_EQ(quest(0)->questProgress, quest(0)->goalValue);
  EXPECT_EQ(screen->tabView.badgeCounts[2], 2);
  EXPECT_EQ(badgeSounds(), sounds + 1);
  EXPECT_TRUE(screen->tabView.tabBadges[2]->isVisible());
  EXPECT_EQ(screen->tabView.tabBadgeLabels[2]->getString(), "2");
  // A finished quest does not finish again.
  screen->updateQuestGoalValue(19, 5);
  EXPECT_EQ(screen->tabView.badgeCounts[2], 2);
  screen->updateAlarmIcon(2, -1);
  EXPECT_FALSE(screen->tabView.tabBadges[2]->isVisible());
}

TEST_F(QuestGoalsTest, WhileTheQuestsTabIsOpenNoBadgeRises) {
  open({{19, 1, 0}});
  screen->showTapMenuContents(true, 2);
  const std::array<int, 4> before = screen->tabView.badgeCounts;
  quest(0)->questProgress = quest(0)->goalValue - 1;
  screen->updateQuestGoalValue(19, 1);
  screen->updateAlarmIcon(3, 4);
  EXPECT_TRUE(quest(0)->isComplete);
  EXPECT_EQ(screen->tabView.badgeCounts, before);
}

TEST_F(QuestGoalsTest, InAnArenaBattleNoQuestMoves) {
  open({{19, 1, 0}, {6, 1, 0}});
  dataManager->BattleType = kBattleArena;
  screen->updateQuestGoalValue(19, 3);
  screen->updateQuestGoalValue(6, 30);
  EXPECT_DOUBLE_EQ(quest(0)->questProgress, 0);
  EXPECT_DOUBLE_EQ(quest(1)->questProgress, 0);
  dataManager->BattleType = 0;
}

TEST_F(QuestGoalsTest, ClearingTheQuestsLeavesNothingPointingAtThem) {
  open({{103, 1, 0}, {5, 1, 0}});
  screen->quests.selectedQuest = quest(0);
  screen->quests.newQuests = {quest(0), quest(1)};
  screen->clearQuestList();
  EXPECT_TRUE(screen->quests.liveQuests.empty());
  EXPECT_EQ(screen->quests.selectedQuest, nullptr);
  EXPECT_TRUE(screen->quests.newQuests.empty());
}

TEST_F(QuestGoalsTest, EndingTheTutorialReleasesTheBattleAndRemovesTheOverlay) {
  open({{5, 1, 0}});
  auto* overlay = engine::Node::create();
  overlay->retain();  // kept to look at once the screen has let it go
  screen->addChild(overlay);
  screen->tutorialLayer = overlay;
  screen->battleEndHold = true;
  userData->tutorialStep = 20;
  screen->clearTutorialEvent();
  EXPECT_FALSE(screen->battleEndHold);
  EXPECT_EQ(userData->tutorialStep, 100);
  EXPECT_EQ(screen->tutorialLayer, nullptr);
  EXPECT_EQ(overlay->getParent(), nullptr);
  overlay->release();
}

}  // namespace
}  // namespace scene_test
