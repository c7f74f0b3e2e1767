// The tab view's open and close by tab, its tutorial gates, the dialog slots and the standard
// answers.
#include <filesystem>

#include "engine/menus/Menu.h"
#include "engine/menus/MenuItemSprite.h"
#include "engine/sheets/Sprite.h"
#include "menus/TapMenuList.h"
#include "model/save/FileOperation.h"
#include "popups/PopupLayer.h"
#include "scene_fixture.h"

namespace scene_test {
namespace {

// Drives the main screen's tab view, dialog slots and standard answers through taps and direct
// callback calls, then reads flags and node positions back. A node counts as shown when its x is
// at the centre and as hidden when it is at kParkedX, so most checks compare positions rather than
// visibility. SetUp opens a stage battle for each test; tests about other modes open a further
// screen of their own. Inside a test the steps build on each other: a list has to be opened before
// its closing means anything.
class TabViewTest : public SceneTest {
 protected:
  void SetUp() override {
    SceneTest::SetUp();
    // Any step above 35 keeps the tutorial from holding the battle's end, so in the tests that
    // leave it alone battleEndHold follows the tab view.
    userData->tutorialStep = 100;
    screen = openMainScreen(BattleScene::kModeStageBattle);
    ASSERT_NE(screen, nullptr);
    w = dataManager->designSize.width;
  }

  engine::MenuItemSprite* tabButton(int tab) const { return screen->tabView.tabButtons.at(static_cast<size_t>(tab)); }
  // Half the width of the parent, for nodes placed in their parent's coordinates; the node must
  // have a parent. Lists, info bar and side menu are compared with w / 2 of the design size
  // instead.
  static float centreX(const engine::Node* node) { return node->getParent()->getContentSize().width / 2; }

  BattleScene* screen = nullptr;
  float w = 0;
};

// All four tabs run on one screen, so each pass also depends on the close before it having put
// everything back. Tab 3 has no tool panel, which the null function marks.
TEST_F(TabViewTest, EachTabOpensItsListWithItsToolPanelAndTheCloseButtonBringsTheBattleBack) {
  const struct {
    int tab;
    engine::Sprite* (*panel)(const BattleScene&);
  } tabs[] = {{0, [](const BattleScene& s) { return s.infoPanels.levelStepPanel; }},
              {1, [](const BattleScene& s) { return s.itemSale.itemToolsPanel; }},
              {2, [](const BattleScene& s) { return s.infoPanels.questToolsPanel; }},
              {3, nullptr}};
  for (const auto& t : tabs) {
    SCOPED_TRACE(t.tab);
    engine::testing::tap(tabButton(t.tab));
    EXPECT_TRUE(screen->tabView.tabViewOpen);
    EXPECT_TRUE(screen->battleEndHold);
    EXPECT_EQ(screen->tabView.currentTab, t.tab);
    EXPECT_EQ(screen->tabView.currentList, screen->tabView.tabLists[t.tab]);
    EXPECT_FLOAT_EQ(screen->tabView.tabLists[t.tab]->getPositionX(), w / 2);
    // With a tool panel the info bar stays in view beside it; for tab 3 it is parked while the
    // list is open and has to be back at w / 2 after the close.
    if (t.panel) {
      EXPECT_FLOAT_EQ(t.panel(*screen)->getPositionX(), centreX(t.panel(*screen)));
      EXPECT_FLOAT_EQ(screen->infoPanels.infoBar->getPositionX(), w / 2);
    } else {
      EXPECT_FLOAT_EQ(screen->infoPanels.infoBar->getPositionX(), BattleScene::kParkedX);
    }
    EXPECT_FLOAT_EQ(screen->tabView.tabMenu->getPositionX(), BattleScene::kParkedX);
    EXPECT_FLOAT_EQ(screen->sideColumn.sideMenu->getPositionX(), BattleScene::kParkedX);
    EXPECT_FLOAT_EQ(screen->tabView.closeTabMenu->getPositionX(), centreX(screen->tabView.closeTabMenu));
    EXPECT_FLOAT_EQ(screen->tabView.dimmer->getPositionX(), w / 2);

    engine::testing::tap(screen->tabView.tabViewCloseButton);
    EXPECT_FALSE(screen->tabView.tabViewOpen);
    EXPECT_FALSE(screen->battleEndHold);
    // -1 stands for no open tab, since 0 is already the first one.
    EXPECT_EQ(screen->tabView.currentTab, -1);
    // Every list and all three panels are checked, not just the pair of this tab, so one left in
    // view by another tab's close is caught too.
    for (TapMenuList* list : screen->tabView.tabLists) EXPECT_FLOAT_EQ(list->getPositionX(), BattleScene::kParkedX);
    for (engine::Sprite* panel : {screen->infoPanels.levelStepPanel, screen->itemSale.itemToolsPanel, screen->infoPanels.questToolsPanel}) {
      EXPECT_FLOAT_EQ(panel->getPositionX(), BattleScene::kParkedX);
    }
    EXPECT_FLOAT_EQ(screen->infoPanels.infoBar->getPositionX(), w / 2);
    EXPECT_FLOAT_EQ(screen->sideColumn.sideMenu->getPositionX(), w / 2);
    EXPECT_FLOAT_EQ(screen->tabView.tabMenu->getPositionX(), centreX(screen->tabView.tabMenu));
    EXPECT_FLOAT_EQ(screen->tabView.closeTabMenu->getPositionX(), BattleScene::kParkedX);
    EXPECT_FLOAT_EQ(screen->tabView.dimmer->getPositionX(), BattleScene::kParkedX);
  }
}

// Up to step 35 the tutorial holds the battle's end whatever the tab view does, even before its
// overlay is up; once the overlay turned out impossible to build, nothing would release the hold, so
// the tab view alone decides.
TEST_F(TabViewTest, DuringTheTutorialClosingKeepsTheEndHeldUnlessItsOverlayCannotBeBuilt) {
  // The screen was opened at step 100, so the hold has to follow the step as it is when the tab
  // closes.
  userData->tutorialStep = 0;
  screen->showTapMenuContents(true, 0);
  screen->showTapMenuContents(false, 0);
  EXPECT_TRUE(screen->battleEndHold) << "a new game's first stage waits for the guide";
  screen->showTutorialOverlay();  // no overlay is installed in these tests
  ASSERT_EQ(screen->tutorialLayer, nullptr);
  // The same open and close as above, now after the failed overlay: opening still sets the hold,
  // but this time closing releases it.
  screen->showTapMenuContents(true, 0);
  EXPECT_TRUE(screen->battleEndHold);
  screen->showTapMenuContents(false, 0);
  EXPECT_FALSE(screen->battleEndHold);
}

// In a stage battle the close brings the info bar back to w / 2; on the world map the bar is in
// view only while a list is open, so the same call has to park it.
TEST_F(TabViewTest, ClosingOnTheWorldMapKeepsTheInfoBarAway) {
  BattleScene* map = openMainScreen(BattleScene::kModeWorldMap);
  ASSERT_NE(map, nullptr);
  map->showTapMenuContents(true, 0);
  EXPECT_TRUE(map->isTabMenuShown());
  EXPECT_FLOAT_EQ(map->infoPanels.infoBar->getPositionX(), w / 2);
  map->showTapMenuContents(false, 0);
  EXPECT_FLOAT_EQ(map->infoPanels.infoBar->getPositionX(), BattleScene::kParkedX);
}

TEST_F(TabViewTest, WhilePausedTheTabsStayShut) {
  screen->setGamePaused(true);
  // Calling the callback directly tests its own refusal, whether or not a tap would reach the
  // button during a pause. The refusal is silent, hence no click.
  screen->menuTapCallback(tabButton(0));
  EXPECT_FALSE(screen->tabView.tabViewOpen);
  EXPECT_EQ(clicks(), 0u);
  screen->setGamePaused(false);
}

TEST_F(TabViewTest, AnEmptySlotClosesWithoutASound) {
  // Empties the slot first, so the cancel that follows has no dialog to close.
  screen->removePop();
  screen->pop_cancelCallback(nullptr);
  EXPECT_EQ(clicks(), 0u);
  screen->showMainPopup(PopupLayer::showPopLayer("question", "no", "yes", nullptr, nullptr, true, true));
  // The cancel below empties the slot, so the dialog is held by a plain pointer; it has to outlive
  // the slot for isClosing to be read.
  PopupLayer* dialog = screen->dialogs.mainPopup.get();
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->getLocalZOrder(), 5000);
  screen->pop_cancelCallback(nullptr);
  EXPECT_EQ(clicks(), 1u);
  EXPECT_FALSE(screen->dialogs.mainPopup);
  EXPECT_TRUE(dialog->isClosing());
}

TEST_F(TabViewTest, MessagesAndTheDimmedCaptionStandAboveTheDialogs) {
  const size_t before = screen->getChildrenCount();
  screen->showSimplePop("saved", 1.0f, engine::Color3B(107, 218, 255));
  screen->showNotiPop("done", 1.0f, engine::Color3B(107, 218, 255));
  screen->showBlackBG("waiting");
  // A fatal check, because the loop below indexes the three new children at before to before + 2.
  // Their 6000 puts them above a main dialog's 5000.
  ASSERT_EQ(screen->getChildrenCount(), before + 3);
  for (size_t i = before; i < before + 3; ++i) EXPECT_EQ(screen->getChildren()[i]->getLocalZOrder(), 6000);
  // A second caption replaces the first.
  PopupLayer* first = screen->dialogs.blackCaption.get();
  screen->showBlackBG("still waiting");
  EXPECT_NE(screen->dialogs.blackCaption.get(), first);
  screen->removeBlackBG();
  EXPECT_FALSE(screen->dialogs.blackCaption);
}

TEST_F(TabViewTest, TheRoadsBackToANormalStageForgetTheSpecialBattle) {
  const std::string slot = FileOperation::getFilePath(1);
  // With the file gone beforehand, its presence after the answer proves that this answer saved.
  std::filesystem::remove(slot);
  dataManager->BattleType = 3;
  screen->pop_cancelAndQuitCallback(nullptr);
  EXPECT_EQ(dataManager->BattleType, 0);
  EXPECT_EQ(userData->SceneMode, BattleScene::kModeStageBattle);
  // The answer leaves no current battle scene, so the second half opens a screen of its own.
  EXPECT_EQ(userData->getBattleScene(), nullptr);
  EXPECT_TRUE(std::filesystem::exists(slot));

  BattleScene* next = openMainScreen(BattleScene::kModeArenaLobby);
  ASSERT_NE(next, nullptr);
  dataManager->BattleType = 5;
  // The first answer wrote this file; unless it is removed again, the check that the second one
  // does not save would fail.
  std::filesystem::remove(slot);
  next->pop_gotoBattleMapCallback(nullptr);
  EXPECT_EQ(dataManager->BattleType, 0);
  EXPECT_EQ(userData->SceneMode, BattleScene::kModeStageBattle);
  // This road does not save.
  EXPECT_FALSE(std::filesystem::exists(slot));
}

}  // namespace
}  // namespace scene_test
