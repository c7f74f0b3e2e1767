// The one-second update: the countdown to midnight, the day change (free boxes, the save, the day's
// quests once), the resynchronised countdown and the notices of a new day.
#include <filesystem>

#include "engine/text/Label.h"
#include "engine/util/Clock.h"
#include "menus/TapMenuList.h"
#include "model/units/Unit.h"
#include "model/quests/QuestInfo.h"
#include "model/save/FileOperation.h"
#include "popups/PopupLayer.h"
#include "scene_fixture.h"

namespace scene_test {
namespace {

// Plays the last second of a day on an open world-map screen and reads what the change left in
// userData, in the save slot and on the screen itself. The countdown is set by hand and
// oneSecondUpdate is called directly, so a day passes without waiting. The resynchronising test
// goes through setRemainTime under a fixed clock instead, and the resting test through restUnits.
// The notice test opens screens of its own, because the new-day flag has to be set before a screen
// opens.
class DayChangeTest : public SceneTest {
 protected:
  void SetUp() override {
    SceneTest::SetUp();
    userData->tutorialStep = 100;
    screen = openMainScreen(BattleScene::kModeWorldMap);
    // A fatal failure in SetUp makes the test framework skip the test body, so the tests use
    // screen without checking it again.
    ASSERT_NE(screen, nullptr);
  }
  // With one second left, a single update crosses midnight whatever the countdown was before, so a
  // test can call this repeatedly and get a new day each time.
  void lastSecondOfTheDay() {
    screen->dayCountdown = 1;
    screen->oneSecondUpdate(1.0f);
  }

  BattleScene* screen = nullptr;
};

// Hours are not padded, minutes and seconds are: 3661 is 1 hour, 1 minute and 1 second, "1:01:01".
// A full day reads 24:00:00 and does not wrap to zero, which matters because the countdown
// restarts at 86400.
TEST(CountdownTextTest, HoursMinutesAndSeconds) {
  const struct {
    int seconds;
    const char* text;
  } cases[] = {{0, "0:00:00"}, {59, "0:00:59"}, {3661, "1:01:01"}, {86399, "23:59:59"}, {86400, "24:00:00"}};
  for (const auto& c : cases) EXPECT_EQ(BattleScene::countdownText(c.seconds), c.text);
}

TEST_F(DayChangeTest, TheDayChangeGivesTwoFreeBoxesUpToNinetyNine) {
  // From 98 there is room for one box, so the gain is 1. At 99 nothing is added and dailyBoxGain
  // is not written at all, not even with 0.
  const struct {
    int before;
    int after;
    int gain;  // dailyBoxGain after; 7 stands for "kept"
  } cases[] = {{0, 2, 2}, {97, 99, 2}, {98, 99, 1}, {99, 99, 7}};
  for (const auto& c : cases) {
    // The count is moved by a difference: the second row adds 97 - 2 = 95 to what the first row
    // left, and the third adds 98 - 99 = -1.
    userData->addOpenboxCount(c.before - userData->getOpenboxCount());
    userData->dailyBoxGain = 7;
    // Cleared for each row, so that a true flag afterwards comes from this row's day change.
    userData->newDayFlag = false;
    lastSecondOfTheDay();
    EXPECT_EQ(userData->getOpenboxCount(), c.after) << c.before;
    EXPECT_EQ(userData->dailyBoxGain, c.gain) << c.before;
    EXPECT_TRUE(userData->newDayFlag);
    EXPECT_EQ(screen->dayCountdown, 86400);
  }
  screen->oneSecondUpdate(1.0f);
  EXPECT_EQ(screen->dayCountdown, 86399);
}

TEST_F(DayChangeTest, TheDayChangeSavesAndMovesTheDayOn) {
  const std::string slot = FileOperation::getFilePath(1);
  // Removed after SetUp has opened the screen, so the file found below can only come from the day
  // change. Removing a file that does not exist is no error here.
  std::filesystem::remove(slot);
  const int64_t before = userData->getChargeLastDate();
  lastSecondOfTheDay();
  EXPECT_TRUE(std::filesystem::exists(slot));
  EXPECT_GT(userData->getChargeLastDate(), before);
  EXPECT_GT(userData->getChargeLastDate(), 0);
}

TEST_F(DayChangeTest, TheDaysQuestsAreRebuiltOnceAndNothingPointsAtTheOldOnes) {
  ASSERT_FALSE(screen->quests.liveQuests.empty());
  // The selection and the open question both belong to the old day. The change has to drop them,
  // or the pointer would outlive the quest it names.
  screen->quests.selectedQuest = screen->quests.liveQuests.front();
  screen->showMainPopup(PopupLayer::showPopLayer("enter?", "no", "yes", nullptr, nullptr, true, true));
  lastSecondOfTheDay();
  EXPECT_EQ(screen->quests.selectedQuest, nullptr);
  EXPECT_FALSE(screen->dialogs.mainPopup);
  EXPECT_EQ(screen->quests.liveQuests.size(), userData->questList.size());
  // A server-time reply later that day leaves the quests as they are.
  const std::vector<QuestInfo*> rebuilt = screen->quests.liveQuests;
  screen->setRemainTime();
  // The vectors hold pointers, so this compares the quest objects themselves and their order, not
  // their contents.
  EXPECT_EQ(screen->quests.liveQuests, rebuilt);
}

TEST_F(DayChangeTest, TheServerTimeSetsTheCountdownToLocalMidnight) {
  // With local time equal to UTC, midnight falls at the same moment whatever zone the machine is
  // in.
  engine::ScopedTimeZone zone("UTC0");
  engine::Clock::setFixedTime(1767222000);  // 2025-12-31 23:00:00 UTC
  userData->serverTimeReceived = true;
  userData->serverTimeOffset = 1800;  // the server is half an hour ahead
  screen->setRemainTime();
  // 23:00 plus the 1800 seconds of offset is 23:30, which leaves 1800 seconds. Without the offset
  // the result would be 3600.
  EXPECT_EQ(screen->dayCountdown, 1800);
  // Without a server time the countdown runs on.
  userData->serverTimeReceived = false;
  screen->dayCountdown = 500;
  screen->setRemainTime();
  EXPECT_EQ(screen->dayCountdown, 500);
}

TEST_F(DayChangeTest, ANewDayShowsItsFreeBoxNoticeOnceOutsideTheArenaLobby) {
  userData->newDayFlag = true;
  userData->dailyBoxGain = 2;
  BattleScene* map = openMainScreen(BattleScene::kModeWorldMap);
  ASSERT_NE(map, nullptr);
  tick(1.0f);
  ASSERT_TRUE(map->dialogs.mainPopup);
  EXPECT_EQ(map->dialogs.mainPopup.get()->getLocalZOrder(), 5000);
  // Showing the notice uses the flag up, so it is set again below for the lobby.
  EXPECT_FALSE(userData->newDayFlag);

  userData->newDayFlag = true;
  BattleScene* lobby = openMainScreen(BattleScene::kModeArenaLobby);
  ASSERT_NE(lobby, nullptr);
  tick(1.0f);
  EXPECT_FALSE(lobby->dialogs.mainPopup);
  // The lobby leaves the flag set as well as showing no popup: the new day is not marked as
  // announced.
  EXPECT_TRUE(userData->newDayFlag);
}

}  // namespace
}  // namespace scene_test

namespace scene_test {
namespace {

// Units that sit out regain condition each second the rows exist; joined, full or dead ones do not.
TEST_F(DayChangeTest, AUnitSittingOutRestsSecondBySecond) {
  TapMenuList* units = screen->tabView.tabLists[0];
  ASSERT_NE(units, nullptr);
  std::vector<TapMenuObj*> rows;
  // Rows without a unit are passed over, as there is nobody in them to rest.
  for (TapMenuObj* row : units->menuObjList.raw()) {
    if (row->rowUnit) rows.push_back(row);
  }
  ASSERT_GE(rows.size(), 4u);
  // The first row rests; each of the others differs from it in a single condition, so a failure
  // names the condition that was missed.
  const struct {
    bool joined;
    int life;
    bool alive;
    bool rests;
  } cases[] = {{false, 5, true, true}, {true, 5, true, false}, {false, 10, true, false}, {false, 5, false, false}};
  for (size_t i = 0; i < 4; ++i) {
    Unit* unit = rows[i]->rowUnit;
    unit->isJoined = cases[i].joined;
    unit->conditionLife = cases[i].life;
    unit->isAlive = cases[i].alive;
    unit->conditionTimer = 1;
  }
  screen->restUnits();
  for (size_t i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(rows[i]->restLabel->isVisible(), cases[i].rests);
    // A resting unit's timer goes from 1 to 0, the others keep their 1.
    EXPECT_EQ(rows[i]->rowUnit->conditionTimer, cases[i].rests ? 0 : 1);
  }
  EXPECT_EQ(rows[0]->restLabel->getString(), dataManager->getLocalStringData(10138) + " 00:01");
  // The 601st tick of a rest gives a life back and a full timer.
  screen->restUnits();
  // The timer was already 0, so this call gives the life, 5 to 6, and restarts at 600. Counting
  // 600 down to 0 takes 600 calls and the next one pays out, hence the 601st.
  EXPECT_EQ(rows[0]->rowUnit->conditionLife, 6);
  EXPECT_EQ(rows[0]->rowUnit->conditionTimer, 600);
  EXPECT_EQ(rows[1]->rowUnit->conditionLife, 5);
}

}  // namespace
}  // namespace scene_test
