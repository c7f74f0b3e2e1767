// Leaving a battle and entering the special ones: the leave question by battle, when the exit
// refuses, the piece events and the weekday dungeon and boss entries.
#include "board_side_fixture.h"
#include "battle/BattleBoard.h"
#include "engine/menus/Menu.h"
#include "engine/menus/MenuItemSprite.h"
#include "frontend/LoadingScene.h"
#include "model/quests/QuestInfo.h"

namespace scene_test {
namespace {

// Both helpers serve the entry tests: enterButton() finds what to press in the open dialog, and
// loadingSceneNext() tells whether the press led out of the battle.
class StageFlowTest : public BoardSideTest {
 protected:
  // The enter button of the event entry dialog in the main slot.
  static engine::MenuItem* enterButton(BattleScene* screen) {
    PopupLayer* dialog = screen->dialogs.mainPopup.get();
    // The enter button is the second item of the panel's menu. Null comes back for an empty slot,
    // a dialog without a menu or a menu with fewer than two items, so callers check before they
    // press.
    if (!dialog || !dialog->panelMenu || dialog->panelMenu->getChildrenCount() < 2) return nullptr;
    return dynamic_cast<engine::MenuItem*>(dialog->panelMenu->getChildren().at(1));
  }
  bool loadingSceneNext() {
    // A scene change needs frames to take effect. The loop stops at the first frame that shows the
    // loading scene, before that scene can move on, and gives up after 60.
    for (int i = 0; i < 60; ++i) {
      frames(1);
      engine::Scene* running = director()->getRunningScene();
      if (running && running->getChildrenCount() == 1 &&
          dynamic_cast<LoadingScene*>(running->getChildren().front())) {
        return true;
      }
    }
    return false;
  }
};

TEST_F(StageFlowTest, TheLeaveQuestionNamesTheDungeonFloorToComeBackTo) {
  struct Case {
    int state;
    int floors;
    std::string message;
  };
  BattleScene* screen = openStageBattle();
  ASSERT_NE(screen, nullptr);
  const std::string dungeon = dataManager->getLocalStringData(10198);
  // Puts the number in place of the first %d, so the text must contain one.
  auto withFloor = [&](int floor) { return dungeon.substr(0, dungeon.find("%d")) + std::to_string(floor) +
                                           dungeon.substr(dungeon.find("%d") + 2); };
  // From ten floors on, the question names the tens plus one: 37 gives 31 and 10 gives 11. Below
  // ten the count is named as it is, so 7 stays 7. State 1 has a text without a floor.
  for (const Case& c : {Case{1, 0, dataManager->getLocalStringData(10063)}, Case{15, 37, withFloor(31)},
                        Case{15, 7, withFloor(7)}, Case{15, 10, withFloor(11)}}) {
    userData->currentState = c.state;
    userData->setLastDungeonCount(c.floors);
    // The question of the pass before is still open, so each call has to put a new one in the slot
    // for the text to match.
    screen->stageExitCallback(nullptr);
    ASSERT_TRUE(screen->dialogs.mainPopup);
    EXPECT_EQ(screen->dialogs.mainPopup.get()->messageLabel->getString(), c.message) << c.floors;
    EXPECT_EQ(screen->dialogs.mainPopup.get()->getLocalZOrder(), 5000);
  }
}

TEST_F(StageFlowTest, TheExitRefusesWhilePausedInTheEarlyTutorialAndAfterTheBattle) {
  BattleScene* screen = openStageBattle();
  ASSERT_NE(screen, nullptr);
  // Each reason to refuse is undone before the next is set, so that every refusal has a single
  // cause.
  dataManager->gamePaused = true;
  screen->stageExitCallback(nullptr);
  EXPECT_FALSE(screen->dialogs.mainPopup);
  dataManager->gamePaused = false;
  screen->board->battleState = kBattleStageCleared;
  screen->stageExitCallback(nullptr);
  EXPECT_FALSE(screen->dialogs.mainPopup);
  screen->board->battleState = kBattleRunning;
  // The screen gets a bare pointer to a node that no parent holds, so the RefPtr keeps it alive
  // for the test.
  engine::RefPtr<engine::Node> overlay(engine::Node::create());
  screen->tutorialLayer = overlay.get();
  userData->tutorialStep = 35;
  screen->stageExitCallback(nullptr);
  EXPECT_FALSE(screen->dialogs.mainPopup);
  // The overlay is still set, so the step alone decides: 35 refuses and 36 lets the question open.
  userData->tutorialStep = 36;
  screen->stageExitCallback(nullptr);
  EXPECT_TRUE(screen->dialogs.mainPopup);
  // Cleared before the overlay is released at the end of the body, since the screen lives on until
  // TearDown.
  screen->tutorialLayer = nullptr;
}

TEST_F(StageFlowTest, ConfirmingTheLeaveQuestionGoesToTheWorldMapOnlyWhileTheBattleRuns) {
  // The same press is tried on a battle that ended while the question was open and on one that
  // still runs.
  for (bool endsMeanwhile : {true, false}) {
    SCOPED_TRACE(endsMeanwhile);
    BattleScene* screen = openStageBattle();
    ASSERT_NE(screen, nullptr);
    screen->stageExitCallback(nullptr);
    ASSERT_TRUE(screen->dialogs.mainPopup);
    tick(0.6f);
    engine::MenuItemSprite* leave = nullptr;
    // The leave button is the second item of the panel's child menu that has exactly two items.
    for (engine::Node* child : screen->dialogs.mainPopup.get()->panel->getChildren()) {
      if (auto* menu = dynamic_cast<engine::Menu*>(child); menu && menu->getChildrenCount() == 2) {
        leave = dynamic_cast<engine::MenuItemSprite*>(menu->getChildren().at(1));
      }
    }
    ASSERT_NE(leave, nullptr);
    if (endsMeanwhile) screen->board->battleState = kBattleStageCleared;
    engine::testing::tap(leave);
    if (endsMeanwhile) {
      EXPECT_FALSE(screen->dialogs.mainPopup);
    }
    // Mode 1 is the stage battle left as it was; only the confirmed leave stores mode 2 for the
    // world map.
    EXPECT_EQ(userData->SceneMode, endsMeanwhile ? 1 : 2);
    EXPECT_EQ(loadingSceneNext(), !endsMeanwhile);
    // Drops whichever scene is up, so that the second pass opens its battle from an empty one.
    director()->replaceScene(engine::Scene::create());
    frames(2);
  }
}

TEST_F(StageFlowTest, EnteringTheTwinDragonsSpendsOnlyTheirPiecesAtTheHigherDragonLevel) {
  // Both counts are filled, so that spending the wrong pieces would show: the 23 must go to 0 and
  // the 9 must stay.
  userData->subEventPieces = 23;
  userData->miningPieces = 9;
  BattleScene* screen = openStageBattle();
  ASSERT_NE(screen, nullptr);
  // Read before entering, so that the expected level does not depend on what the entry changes.
  const int dragon87 = userData->getSubBossLevel(87);
  const int dragon88 = userData->getSubBossLevel(88);
  screen->enterSubEvent(nullptr);
  engine::MenuItem* enter = enterButton(screen);
  ASSERT_NE(enter, nullptr);
  EXPECT_EQ(enter->getTag(), 5);
  EXPECT_TRUE(enter->isEnabled());
  tick(0.6f);
  engine::testing::tap(enter);
  // The button is disabled by its own press, which keeps a second tap from entering twice.
  EXPECT_FALSE(enter->isEnabled());
  EXPECT_EQ(dataManager->BattleType, kBattleSubEvent);
  EXPECT_EQ(userData->subEventPieces, 0);
  EXPECT_EQ(userData->miningPieces, 9);
  EXPECT_EQ(userData->currentSubBossLevel, std::max(dragon87, dragon88));
  EXPECT_EQ(screen->board->battleState, kBattleFinished);
  EXPECT_EQ(userData->SceneMode, 1);
  EXPECT_EQ(userData->getBattleScene(), nullptr);
  // A second press finds the slot empty.
  screen->pop_enterSubEventPop(enter);
  EXPECT_TRUE(loadingSceneNext());
}

TEST_F(StageFlowTest, TheCrystalMineQuestStartsTheCrystalDungeon) {
  BattleScene* screen = openStageBattle();
  ASSERT_NE(screen, nullptr);
  auto* quest = new QuestInfo(UserData::getNewQuestInfo(102));
  // The entry works only for a quest in the live list; the next test shows one outside it.
  screen->quests.liveQuests.push_back(quest);
  // Guards the bundled quest data: the literal 94 below and the crystal dungeon both rest on these
  // two values.
  ASSERT_EQ(quest->questKind, 2);
  ASSERT_EQ(static_cast<int>(quest->rewardAmount), 94);
  screen->quests.selectedQuest = quest;
  screen->removePop();
  screen->dialogs.mainPopup.open(screen, PopupLayer::showSubQuestEnterPop(
                                     quest->questKind, quest->titleText, 94, nullptr,
                                     [screen](engine::Ref* sender) { screen->pop_enterDungeonCallback(sender); }));
  // Filled with a value other than 0, so that the check below proves that the entry clears the
  // cast times.
  userData->globalSkillCastTime.fill(77);
  tick(0.6f);
  engine::testing::tap(enterButton(screen));
  EXPECT_EQ(dataManager->BattleType, kBattleCrystalMine);
  EXPECT_EQ(userData->currentSubBossCode, 94);
  EXPECT_EQ(userData->globalSkillCastTime[0], 0);
  EXPECT_EQ(screen->board->battleState, kBattleFinished);
  EXPECT_TRUE(loadingSceneNext());
}

TEST_F(StageFlowTest, ADungeonEntryWhoseQuestIsGoneOnlyCloses) {
  BattleScene* screen = openStageBattle();
  ASSERT_NE(screen, nullptr);
  QuestInfo gone(UserData::getNewQuestInfo(103));
  // Points at a quest on the stack that was not added to liveQuests, which is how a quest that has
  // gone looks to the callback.
  screen->quests.selectedQuest = &gone;  // not one of the live quests any more
  screen->dialogs.mainPopup.open(screen, PopupLayer::showSubQuestEnterPop(3, "boss", 87, nullptr, nullptr));
  screen->pop_enterDungeonCallback(nullptr);
  EXPECT_FALSE(screen->dialogs.mainPopup);
  EXPECT_EQ(screen->board->battleState, kBattleRunning);
  EXPECT_EQ(dataManager->BattleType, kBattleStage);
  // The quest ends with this body while the screen lasts until TearDown, so the pointer must not
  // stay behind.
  screen->quests.selectedQuest = nullptr;
}

}  // namespace
}  // namespace scene_test
