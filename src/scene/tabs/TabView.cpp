// The tab view: one of the four tab lists over the lower screen, with the info bar's tool panel of
// that tab, the close button in place of the tab buttons and the tabView.dimmer behind; and the language
// change of every text the screen owns.
#include "arena/ArenaScene.h"
#include "engine/menus/Menu.h"
#include "engine/menus/MenuItemSprite.h"
#include "engine/menus/MenuItemToggle.h"
#include "engine/sheets/Sprite.h"
#include "engine/text/Label.h"
#include "frontend/WorldMapLayer.h"
#include "menus/TapMenuList.h"
#include "model/data/DataManager.h"
#include "model/player/UserData.h"
#include "scene/BattleScene.h"
#include "menus/detail/UnitDetailLayer.h"
#include "scene/furniture/ScreenParts.h"
#include "scene/records/BattleRecordLayer.h"

namespace {

// The skill bar is hidden by moving it down, while the other parts are parked sideways at
// kParkedX.
constexpr float kSkillBarHidden = -1000.f;
constexpr float kSkillBarAboveMargin = 125.f;
// The tutorial step at which each tab opens, and the guided event it reports.
struct TutorialTab {
  int step;
  int event;
};
// Indexed by tab: tab 1 opens at step 25 and reports event 7.
constexpr TutorialTab kTutorialTabs[BattleScene::kTabCount] = {{3, 0}, {25, 7}, {28, 8}, {32, 9}};
constexpr int kTutorialCloseEvent = 6;

void parkX(engine::Node* node) {
  if (node) node->setPositionX(BattleScene::kParkedX);
}

// A child's position is relative to its parent, so half the parent's width centres it: 320 in a
// parent 640 wide. Nothing moves if either node is null.
void centreOn(engine::Node* node, const engine::Node* parent) {
  if (node && parent) node->setPositionX(parent->getContentSize().width / 2);
}

}  // namespace

void BattleScene::menuTapCallback(engine::Ref* sender) {
  if (dataManager->gamePaused) return;
  playClick();
  auto* button = dynamic_cast<engine::Node*>(sender);
  if (!button) return;
  const int tab = button->getTag();
  tabView.currentTab = tab;
  if (tab == 0) updateAlarmIcon(1, -1);
  // While the tutorial runs a tab opens only at its own step, and the opening is its guided action.
  const bool guided = tutorialRunning() && tab >= 0 && tab < kTabCount;
  // At step 25, for example, a tap on tab 2 stops here, because that tab waits for step 28.
  if (guided && userData->tutorialStep != kTutorialTabs[tab].step) return;
  updateAlarmIcon(tab, -1);
  showTapMenuContents(true, tab);
  if (guided) reportTutorialEvent(kTutorialTabs[tab].event);
}

void BattleScene::closeTapMenuCallback(engine::Ref*) {
  playClick();
  if (tutorialRunning()) {
    const int step = userData->tutorialStep;
    // The tutorial lets the view close only at these four steps. 24, 27 and 31 come just before
    // the steps at which tabs 1, 2 and 3 open.
    if (step != 24 && step != 27 && step != 31 && step != 34) return;
    reportTutorialEvent(kTutorialCloseEvent);
  }
  if (!isDetailPanelOpen()) {
    showTapMenuContents(false, 0);
  } else if (dataManager->designSize.height > 1100.f) {
    showUnitDetailLayer(false);
  }
}

// Switches the lower screen between an open tab list and the normal view. Most parts are moved to
// kParkedX and back instead of being destroyed, so whatever the opening half parks, the closing
// half must bring back for the modes that show it. The tab argument matters only when opening.
void BattleScene::showTapMenuContents(bool open, int tab) {
  const float w = dataManager->designSize.width;
  tabView.tabViewOpen = open;
  // The battle cannot end under an open list. After closing, the hold stays only if the tutorial
  // still needs it.
  battleEndHold = open || tutorialHoldsBattleEnd();
  if (open) {
    if (etherBar.etherGauge) etherBar.etherGauge->setVisible(false);
    parkX(arenaInfoBar);
    if (infoPanels.infoBar) infoPanels.infoBar->setPositionX(w / 2);
    parkX(tabView.tabMenu);
    centreOn(tabView.closeTabMenu, bottomBar);
    parkX(sideColumn.sideMenu);
    if (globalSkillBar.skillBar) globalSkillBar.skillBar->setPositionY(kSkillBarHidden);
    tabView.currentTab = tab;
    engine::Node* panel = nullptr;
    if (tab >= 0 && tab < kTabCount) {
      // Tab 3 has no tool panel, so panel stays null and the info bar is parked again further
      // down.
      if (tab != 3) panel = tab == 0 ? infoPanels.levelStepPanel : tab == 1 ? itemSale.itemToolsPanel : infoPanels.questToolsPanel;
      parkX(stageBar.stageInfoBar);
      tabView.currentList = tabView.tabLists[tab];
      // The mark is cleared only after a rebuild, so without a list it stays set for a later
      // opening.
      if (tab == 1 && tabView.currentList && refreshMarks.itemTabDirty) {
        tabView.currentList->reloadItemPosition();
        refreshMarks.itemTabDirty = false;
      }
      if (tabView.currentList) {
        tabView.currentList->setPositionX(w / 2);
        // Taken after the list has been moved in, so lastPosition holds the open place and not the
        // parked one.
        if (tab == 1) tabView.currentList->lastPosition = tabView.currentList->getPosition();
        if (tab == 1) showItemGradeSelectMenu();
        if (tab == 0) tabView.currentList->updateAllUnitInfo();
      }
    }
    if (panel) {
      centreOn(panel, infoPanels.infoBar);
    } else {
      parkX(infoPanels.infoBar);
    }
    if (tabView.dimmer) tabView.dimmer->setPositionX(w / 2);
    if (arenaLobby) {
      arenaLobby->coveredByPanel = true;
      parkX(arenaLobby->lobbyPanel);
    }
    return;
  }

  if (globalSkillBar.skillBar) globalSkillBar.skillBar->setPositionY(dataManager->bottomMargin + kSkillBarAboveMargin);
  if (etherBar.etherGauge) etherBar.etherGauge->setVisible(true);
  parkX(tabView.dimmer);
  if (sceneMode == kModeStageBattle) centreOn(stageBar.stageInfoBar, infoPanels.infoBar);
  // In the arena lobby the side menu and the tab buttons are not brought back here; the lobby is
  // told it is uncovered and changes its own menu.
  if (sceneMode == kModeArenaLobby) {
    centreOn(arenaInfoBar, infoPanels.infoBar);
    if (arenaLobby) {
      arenaLobby->coveredByPanel = false;
      arenaLobby->changeMainMenuScene(true, 0);
    }
  } else {
    if (sideColumn.sideMenu) sideColumn.sideMenu->setPositionX(w / 2);
    centreOn(tabView.tabMenu, bottomBar);
    parkX(tabView.closeTabMenu);
  }
  // The world map shows no info bar. In the other modes it returns to the centre.
  if (infoPanels.infoBar) infoPanels.infoBar->setPositionX(sceneMode == kModeWorldMap ? kParkedX : w / 2);
  parkX(infoPanels.levelStepPanel);
  parkX(itemSale.itemToolsPanel);
  parkX(infoPanels.questToolsPanel);
  tabView.currentTab = -1;
  for (TapMenuList* list : tabView.tabLists) parkX(list);
  if (itemSale.sellSelectToggle) itemSale.sellSelectToggle->setSelectedIndex(0);
  // Must be 0 before the showItemGradeSelectMenu() call below, which picks its branch by this
  // mode.
  itemSale.itemSellMode = 0;
  hideItemInfoBoxes();
  // Out of sale mode: the grade panel is put away and the selection and grade toggles cleared.
  showItemGradeSelectMenu();
  // The lobby panel was parked on opening and comes back only while the arena is on its lobby tab.
  if (arenaLobby && arenaLobby->currentArenaTab == ArenaScene::kTabLobby && arenaLobby->lobbyPanel) {
    arenaLobby->lobbyPanel->setPositionX(w / 2);
  }
}

void BattleScene::changeLocalString() {
  if (stageBar.stageTitleLabel) {
    // Runs before the label is set, because the label takes its text from stageBar.stageTitle.
    getMapNameProcess();
    stageBar.stageTitleLabel->setString(stageBar.stageTitle);
  }
  // Pairs each fixed caption with its text number. Labels that are null are skipped, so a new
  // caption needs only a row here.
  const struct {
    engine::Label* label;
    int text;
  } captions[] = {{stageBar.exitCaption, 10071},      {tabView.tabViewCloseCaption, 10034}, {itemSale.selectAllCaption, 10041},
                  {itemSale.sellSelectCaption, 10040}, {itemSale.sortCaption, 10042},         {itemSale.sellCaption, 10043},
                  {infoPanels.rewardAllCaption, 10067},  {sideColumn.boxCollectCaption, 10045}};
  for (const auto& caption : captions) {
    if (caption.label) caption.label->setString(screen::text(caption.text));
  }
  updateUnitFaceInfo();
  for (size_t tag = 0; tag < itemSale.gradeCaptions.size(); ++tag) {
    if (itemSale.gradeCaptions[tag]) itemSale.gradeCaptions[tag]->setString(gradeToggleCaption(static_cast<int>(tag)));
  }
  for (engine::Label* caption : tabView.tabCaptions.raw()) {
    // The caption's tag picks both its text and the list to translate, and the range check keeps
    // any other tag from reading outside tabLists.
    const int tab = caption->getTag();
    caption->setString(screen::text(tabCaptionText(tab)));
    if (tab >= 0 && tab < kTabCount && tabView.tabLists[tab]) tabView.tabLists[tab]->changeLocalString();
  }
  if (recordLayer) recordLayer->changeLocalString();
  if (detailPanel) detailPanel->changeLocalString();
  if (arenaLobby) arenaLobby->changeLocalString();
  if (worldMap) worldMap->changeLocalString();
}
