// Every screen of a player's road through the main screen, read from the node tree at the design
// size of a 640x1136 phone (640x960): no label leaves the screen or the panel it is written on, and
// no two labels of one panel cover each other. Each screen is read twice: with a new player's
// amounts, and with the largest amounts a save can hold, so that every number fits its place.
#include "arena/ArenaScene.h"
#include "arena/RankerListLayer.h"
#include "arena_lobby_fixture.h"
#include "engine/testing/EditBoxHelpers.h"
#include "engine/testing/InputHelpers.h"
#include "engine/testing/Screenshot.h"
#include "engine/testing/TextBoxes.h"
#include "label_fit.h"
#include "frontend/StateMapLayer.h"
#include "frontend/TitleScene.h"
#include "menus/TapMenuList.h"
#include "menus/TapMenuObj.h"
#include "menus/detail/UnitDetailLayer.h"
#include "scene/options/OptionLayer.h"
#include "scene/records/BattleRecordLayer.h"
#include "menus/shop/ShopItemLayer.h"
#include "scene_fixture.h"

namespace scene_test {
namespace {

using engine::testing::tap;

// The save keeps a whole amount as two int32 values, high and low, read back as hi * 1e9 + lo.
constexpr double kLargestSavedAmount = 2147483647.0 * 1e9 + 999999999.0;

struct Road {
  const char* screen;
  int mode;
  // What the player does on the main screen to reach it; false when it could not be reached.
  bool (*reach)(BattleScene& screen, SceneTest& test);
};

// The design size of a 640x1136 phone, 1:1, past the guide.
void readAsAPhone(DataManager& dataManager, UserData& userData) {
  dataManager.designSize = engine::Size(640, 960);
  engine::testing::useView("label fit", engine::Size(640, 960), engine::Size(640, 960));
  userData.tutorialStep = 100;
}

class LabelFitTest : public SceneTest, public ::testing::WithParamInterface<bool> {
 protected:
  void SetUp() override {
    SceneTest::SetUp();
    readAsAPhone(*dataManager, *userData);
  }

 public:
  using SceneTest::tick;

  static UnitDetailLayer* openDetail(BattleScene& screen, SceneTest& test, engine::MenuItemSprite* UnitDetailLayer::*page) {
    screen.showTapMenuContents(true, 0);
    static_cast<LabelFitTest&>(test).tick(0.1f);
    tap(screen.tabView.tabLists[0]->menuObjList.at(1)->sideButton);
    static_cast<LabelFitTest&>(test).tick(1.f);
    UnitDetailLayer* panel = screen.detailPanel && screen.detailPanel->isOpen ? screen.detailPanel : nullptr;
    if (panel && page) {
      tap(panel->*page);
      static_cast<LabelFitTest&>(test).tick(0.5f);
    }
    return panel;
  }
};

bool tab(BattleScene& screen, SceneTest& test, int which) {
  screen.showTapMenuContents(true, which);
  static_cast<LabelFitTest&>(test).tick(0.5f);
  return true;
}

// The day changes on the main screen: its free box notice opens, the day's new quests wait behind it.
bool newDay(BattleScene& screen, SceneTest& test) {
  screen.changeDay();
  screen.checkEventPopUpdate(0);
  static_cast<LabelFitTest&>(test).tick(0.6f);
  return screen.dialogs.mainPopup.get() != nullptr;
}

const Road kRoad[] = {
    {"the stage battle", BattleScene::kModeStageBattle, [](BattleScene&, SceneTest&) { return true; }},
    {"the units tab", BattleScene::kModeStageBattle, [](BattleScene& s, SceneTest& t) { return tab(s, t, 0); }},
    {"the items tab", BattleScene::kModeStageBattle, [](BattleScene& s, SceneTest& t) { return tab(s, t, 1); }},
    {"the quests tab", BattleScene::kModeStageBattle, [](BattleScene& s, SceneTest& t) { return tab(s, t, 2); }},
    {"the shop tab", BattleScene::kModeStageBattle, [](BattleScene& s, SceneTest& t) { return tab(s, t, 3); }},
    {"the detail panel", BattleScene::kModeStageBattle,
     [](BattleScene& s, SceneTest& t) { return LabelFitTest::openDetail(s, t, nullptr) != nullptr; }},
    {"the detail panel's skills", BattleScene::kModeStageBattle,
     [](BattleScene& s, SceneTest& t) { return LabelFitTest::openDetail(s, t, &UnitDetailLayer::skillTabButton) != nullptr; }},
    {"the detail panel's classes", BattleScene::kModeStageBattle,
     [](BattleScene& s, SceneTest& t) { return LabelFitTest::openDetail(s, t, &UnitDetailLayer::classTabButton) != nullptr; }},
    {"the detail panel's records", BattleScene::kModeStageBattle,
     [](BattleScene& s, SceneTest& t) { return LabelFitTest::openDetail(s, t, &UnitDetailLayer::recordTabButton) != nullptr; }},
    {"the option panel", BattleScene::kModeStageBattle,
     [](BattleScene& s, SceneTest& t) {
       tap(s.sideColumn.optionButton);
       static_cast<LabelFitTest&>(t).tick(0.6f);
       return s.optionLayer->isPanelOpen;
     }},
    {"the battle record panel", BattleScene::kModeStageBattle,
     [](BattleScene& s, SceneTest& t) {
       tap(s.sideColumn.recordButton);
       static_cast<LabelFitTest&>(t).tick(0.6f);
       return s.recordLayer->isPanelOpen;
     }},
    {"the leave question", BattleScene::kModeStageBattle,
     [](BattleScene& s, SceneTest& t) {
       s.showLeaveConfirmation();
       static_cast<LabelFitTest&>(t).tick(0.6f);
       return s.dialogs.mainPopup.get() != nullptr;
     }},
    {"the free box's dialog", BattleScene::kModeStageBattle,
     [](BattleScene& s, SceneTest& t) {
       tab(s, t, 3);
       auto* box = dynamic_cast<ShopItemLayer*>(s.tabView.tabLists[3]->shopBoxes.at(0));
       if (!box) return false;
       tap(box->buyButton);
       static_cast<LabelFitTest&>(t).tick(0.6f);
       return s.dialogs.mainPopup.get() != nullptr;
     }},
    {"the new day's free boxes", BattleScene::kModeStageBattle, [](BattleScene& s, SceneTest& t) { return newDay(s, t); }},
    {"the day's new quests", BattleScene::kModeStageBattle,
     [](BattleScene& s, SceneTest& t) {
       if (!newDay(s, t) || s.quests.newQuests.empty()) return false;
       s.pop_cancelAndNextPopCallback(nullptr);
       static_cast<LabelFitTest&>(t).tick(0.6f);
       return s.dialogs.mainPopup.get() != nullptr;
     }},
    {"the opened free box", BattleScene::kModeStageBattle,
     [](BattleScene& s, SceneTest& t) {
       UserData::getInstance()->addOpenboxCount(1);
       s.showOpenBoxEvent(0);
       static_cast<LabelFitTest&>(t).tick(0.6f);
       if (!s.dialogs.mainPopup.get()) return false;
       s.pop_openBoxCallback(nullptr);
       // The cards dealt, then the first turned over.
       static_cast<LabelFitTest&>(t).tick(1.2f);
       PopupLayer* cards = s.dialogs.mainPopup.get();
       if (!cards || !cards->nextCardButton) return false;
       tap(cards->nextCardButton);
       static_cast<LabelFitTest&>(t).tick(0.6f);
       return s.dialogs.mainPopup.get() == cards && cards->featuredNode != nullptr;
     }},
    {"the world map", BattleScene::kModeWorldMap, [](BattleScene&, SceneTest&) { return true; }},
    {"the first state's panel", BattleScene::kModeWorldMap,
     [](BattleScene& s, SceneTest& t) {
       auto* map = engine::create<StateMapLayer>();
       if (!map) return false;
       s.addStateMap(map);
       map->reloadLayer(1);
       map->setMainScreen(&s);
       static_cast<LabelFitTest&>(t).tick(1.f);
       return true;
     }},
};

TEST_P(LabelFitTest, EveryLabelOfTheRoadFitsItsScreenAndPanel) {
  const bool largest = GetParam();
  for (const Road& road : kRoad) {
    SCOPED_TRACE(road.screen);
    userData->currentState = 1;
    BattleScene* screen = openMainScreen(road.mode);
    ASSERT_NE(screen, nullptr);
    if (largest) {
      userData->setGold(kLargestSavedAmount);
      userData->addOrbs(kLargestSavedAmount - userData->getOrbs());
      userData->addCrystal(kLargestSavedAmount - userData->getCrystal());
    }
    tick(2.f);
    ASSERT_TRUE(road.reach(*screen, *this)) << "not reached";
    frames(2);
    EXPECT_TRUE(labelsFit(director()->getRunningScene(), dataManager->designSize));
  }
}

// The arena lobby against the test game server: the ranking page once logged in, then the history,
// whose title stays clear of the lobby's strip above it.
class ArenaLabelFitTest : public ArenaLobbyTest {
 protected:
  void SetUp() override {
    ArenaLobbyTest::SetUp();
    readAsAPhone(*dataManager, *userData);
  }
  void expectFits(const char* page) {
    SCOPED_TRACE(page);
    EXPECT_TRUE(labelsFit(director()->getRunningScene(), dataManager->designSize));
  }
};

TEST_F(ArenaLabelFitTest, TheLobbysPagesFitTheirScreenAndPanels) {
  becomeGeneratedPlayer("Knight0300");
  BattleScene* screen = openLobby();
  ASSERT_NE(screen, nullptr);
  ASSERT_NE(screen->arenaLobby, nullptr);
  waitFor([&] { return screen->arenaLobby->rankedButton->isEnabled() && screen->arenaLobby->rankerList->rows.size() == 20; },
          "the login");
  tick(1.f);
  expectFits("the ranking page");
  screen->arenaLobby->changeMainMenuScene(false, ArenaScene::kTabHistory);
  tick(1.f);
  expectFits("the history page");
  // The page's title begins under the lobby's strip and its exit button, clear of both.
  const engine::Label* title = screen->arenaLobby->historyTitle;
  ASSERT_NE(title, nullptr);
  for (const engine::Rect& line : engine::testing::lineBoxesInParent(*title)) {
    const engine::Rect box = worldBox(title->getParent(), line);
    for (const engine::Node* bar : {static_cast<const engine::Node*>(screen->arenaInfoBar), static_cast<const engine::Node*>(screen->stageBar.exitButton)}) {
      ASSERT_NE(bar, nullptr);
      const engine::Size size = bar->getContentSize();
      const engine::Rect barBox = worldBox(bar, engine::Rect(0, 0, size.width, size.height));
      EXPECT_FALSE(box.intersectsRect(barBox)) << title->getString() << " at " << describe(box) << " under " << describe(barBox);
    }
  }
}

// A new player's way in: the nickname dialog over the lobby, then the welcome once the account is made.
TEST_F(ArenaLabelFitTest, TheNicknameDialogAndTheWelcomeFit) {
  BattleScene* screen = openLobby();
  ASSERT_NE(screen, nullptr);
  waitFor([&] { return screen->dialogs.mainPopup.get() && screen->dialogs.mainPopup.get()->editBox; }, "the nickname dialog");
  tick(0.6f);
  expectFits("the nickname dialog");
  PopupLayer* dialog = screen->dialogs.mainPopup.get();
  engine::testing::enterText(dialog->editBox, "WWWWWWWWWWWWWWWW");
  press(dialog, 1);
  waitFor([&] { return !userData->arenaAccount.empty() && userData->arenaAccount != UserData::kNoAccount; }, "the account");
  tick(0.6f);
  expectFits("the welcome");
}

TEST_F(LabelFitTest, TheTitleFits) {
  director()->replaceScene(TitleScene::createScene());
  tick(3.f);
  EXPECT_TRUE(labelsFit(director()->getRunningScene(), dataManager->designSize));
}

INSTANTIATE_TEST_SUITE_P(Amounts, LabelFitTest, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "Largest" : "NewPlayer"; });

}  // namespace
}  // namespace scene_test
