// The battle record panel: the record button's toggle in a stage battle (and nowhere else), the
// ranking taken when the panel opens, the touches it takes first, and the same ranking filled in an
// arena battle, which has no detail panel.
#include <fstream>
#include <string>
#include <vector>

#include "battle/BattleBoard.h"
#include "engine/menus/MenuItemSprite.h"
#include "engine/text/Label.h"
#include "menus/records/RecordListLayer.h"
#include "model/units/Unit.h"
#include "scene/arena/ArenaJoinButton.h"
#include "scene/records/BattleRecordLayer.h"
#include "scene_fixture.h"

namespace scene_test {
namespace {

class BattleRecordPanelTest : public SceneTest {
 protected:
  void SetUp() override {
    SceneTest::SetUp();
    userData->tutorialStep = 100;
  }
  BattleScene* openStage() {
    BattleScene* screen = openMainScreen(BattleScene::kModeStageBattle);
    if (screen) frames(1);
    return screen;
  }
  // A second into the stage battle, the panel opened and slid in.
  BattleScene* openStageWithPanel() {
    BattleScene* screen = openStage();
    if (!screen) return nullptr;
    tick(1.f);
    screen->recordLayer->showRecordPop(true);
    tick(0.6f);
    return screen;
  }
  // The player's units the ranking counts, in board order.
  static std::vector<Unit*> ownUnits(BattleScene* screen) {
    std::vector<Unit*> out;
    for (int n = 0; n < screen->board->getUnitCount(); ++n) out.push_back(screen->board->getUnitFromIndex(n));
    return out;
  }
  // Every statistic of every ranked unit to 0, so that a test sets only what it checks.
  static void clearStatistics(BattleScene* screen) {
    for (Unit* unit : ownUnits(screen)) {
      unit->battleKills = unit->totalDamage = unit->dps = unit->healingDone = unit->damageTaken = 0;
      unit->criticalHits = unit->totalExp = unit->etherSpent = unit->etherGained = unit->coinsEarned = 0;
      unit->deaths = unit->resurrections = 0;
    }
  }
  static RecordMenuObj* rankingRow(BattleScene* screen, int category, int place) {
    return screen->recordLayer->rankingList->recordRows.at(static_cast<size_t>(3 * (category - 1) + place - 1));
  }
  // What a ranking row shows: "<name line>|<value>", or "-" for the empty row.
  static std::string shown(RecordMenuObj* row) {
    if (row->nameLabel->getString().empty()) {
      return row->faceSprite->getColor() == engine::Color3B::BLACK ? "-" : "? not dark";
    }
    return row->nameLabel->getString() + "|" + row->valueLabel->getString();
  }
  static std::string line(Unit* unit, const std::string& value) {
    return "Lv " + DataManager::convertNumber(unit->level) + " " + unit->customName + "|" + value;
  }
};

TEST_F(BattleRecordPanelTest, TheRecordButtonTogglesThePanelOverAStageBattle) {
  BattleScene* screen = openStage();
  ASSERT_NE(screen, nullptr);
  BattleRecordLayer* panel = screen->recordLayer;
  ASSERT_NE(panel, nullptr);
  ASSERT_NE(screen->sideColumn.recordButton, nullptr);
  const float w = dataManager->designSize.width;
  EXPECT_EQ(panel->getLocalZOrder(), 2000);
  EXPECT_EQ(panel->recordPanel->getPosition(), engine::Vec2(w / 2 + 1000, 0));
  EXPECT_EQ(panel->recordTitle->getString(), dataManager->getLocalStringData(10039));
  engine::testing::tap(screen->sideColumn.recordButton);
  EXPECT_TRUE(panel->isPanelOpen);
  tick(0.6f);
  EXPECT_EQ(panel->recordPanel->getPosition(), engine::Vec2(0, 0));
  EXPECT_EQ(panel->recordDimmer->getPosition(), engine::Vec2(0, 0));
  EXPECT_EQ(panel->recordDimmer->getOpacity(), 180);
  // Pressed again while it slides out and in: the slide in progress turns back from where it is.
  engine::testing::tap(screen->sideColumn.recordButton);
  EXPECT_FALSE(panel->isPanelOpen);
  EXPECT_EQ(panel->recordDimmer->getPositionY(), BattleRecordLayer::kDimmerParkedY);
  frames(3);
  engine::testing::tap(screen->sideColumn.recordButton);
  EXPECT_TRUE(panel->isPanelOpen);
  const float from = panel->recordPanel->getPositionX();
  EXPECT_LT(from, 0.f);
  frames(2);
  EXPECT_NE(panel->recordPanel->getPositionX(), from);
  tick(0.6f);
  EXPECT_EQ(panel->recordPanel->getPosition(), engine::Vec2(0, 0));
  // The close button.
  engine::Node* close = nullptr;
  for (engine::Node* child : panel->recordPanel->getChildren()) {
    if (auto* menu = dynamic_cast<engine::Menu*>(child)) close = menu->getChildren().front();
  }
  ASSERT_NE(close, nullptr);
  engine::testing::tap(close);
  EXPECT_FALSE(panel->isPanelOpen);
  tick(0.6f);
  EXPECT_EQ(panel->recordPanel->getPosition(), engine::Vec2(w / 2 + 1000, 0));
  EXPECT_EQ(clicks(), 4u);
}

TEST_F(BattleRecordPanelTest, OutsideAStageBattleThePanelExistsButNeverOpens) {
  BattleScene* map = openMainScreen(BattleScene::kModeWorldMap);
  ASSERT_NE(map, nullptr);
  ASSERT_NE(map->recordLayer, nullptr);
  EXPECT_EQ(map->sideColumn.recordButton, nullptr);
  map->recordLayer->showRecordPopCallback(nullptr);
  EXPECT_FALSE(map->recordLayer->isPanelOpen);
  EXPECT_EQ(clicks(), 0u);
}

TEST_F(BattleRecordPanelTest, TheRankingIsTheBoardsOwnUnitsWhenThePanelOpens) {
  BattleScene* screen = openStage();
  ASSERT_NE(screen, nullptr);
  const std::vector<Unit*> units = ownUnits(screen);
  ASSERT_GE(units.size(), 2u);
  clearStatistics(screen);
  units[0]->battleKills = 5;
  units[1]->battleKills = 9;
  units[1]->totalDamage = 1500;
  units[0]->resurrections = 1;
  screen->recordLayer->showRecordPop(true);
  EXPECT_EQ(shown(rankingRow(screen, 1, 1)), line(units[1], "9"));
  EXPECT_EQ(shown(rankingRow(screen, 1, 2)), line(units[0], "5"));
  EXPECT_EQ(shown(rankingRow(screen, 1, 3)), "-");
  EXPECT_EQ(shown(rankingRow(screen, 2, 1)), line(units[1], DataManager::convertNumber(1500)));
  EXPECT_EQ(shown(rankingRow(screen, 2, 2)), "-");
  // Category 12 ranks resurrections.
  EXPECT_EQ(shown(rankingRow(screen, 12, 1)), line(units[0], "1"));
  // A category nobody scored in is empty throughout.
  for (int place = 1; place <= 3; ++place) EXPECT_EQ(shown(rankingRow(screen, 4, place)), "-");
  // The face of the first place is its unit's.
  EXPECT_EQ(rankingRow(screen, 1, 1)->faceSprite->getColor(), engine::Color3B::WHITE);

  // What happens while the panel is open shows only after the next opening.
  units[0]->battleKills = 20;
  tick(0.6f);
  EXPECT_EQ(shown(rankingRow(screen, 1, 1)), line(units[1], "9"));
  screen->recordLayer->showRecordPop(false);
  screen->recordLayer->showRecordPop(true);
  EXPECT_EQ(shown(rankingRow(screen, 1, 1)), line(units[0], "20"));
  EXPECT_EQ(shown(rankingRow(screen, 1, 2)), line(units[1], "9"));
}

TEST_F(BattleRecordPanelTest, ACharmedUnitIsNotRankedWhileTheCharmLasts) {
  BattleScene* screen = openStage();
  ASSERT_NE(screen, nullptr);
  const std::vector<Unit*> units = ownUnits(screen);
  ASSERT_GE(units.size(), 2u);
  clearStatistics(screen);
  units[0]->battleKills = 3;
  units[1]->battleKills = 7;
  units[1]->currentSide = 2;
  screen->recordLayer->showRecordPop(true);
  EXPECT_EQ(shown(rankingRow(screen, 1, 1)), line(units[0], "3"));
  EXPECT_EQ(shown(rankingRow(screen, 1, 2)), "-");
  units[1]->currentSide = 1;
}

TEST_F(BattleRecordPanelTest, WhileOpenThePanelTakesEveryTouchAndItsListScrollsWithinItsBounds) {
  BattleScene* screen = openStageWithPanel();
  ASSERT_NE(screen, nullptr);
  RecordListLayer* list = screen->recordLayer->rankingList;
  EXPECT_EQ(list->maxScroll, 3660);
  const float rest = list->getPositionY();
  screen->board->view.touchStartPoint = engine::Vec2(-1, -1);
  // A drag upward moves the list with the finger; the board hears nothing of it.
  dragBy(engine::Vec2(320, 300), engine::Vec2(0, 300), 10);
  engine::testing::touchEnded(engine::Vec2(320, 600));
  EXPECT_NEAR(list->getPositionY(), rest + 300, 0.5f);
  EXPECT_EQ(screen->board->view.touchStartPoint, engine::Vec2(-1, -1));
  // Pulled below its rest, it springs back (to within the 1.2 points at which a step falls under
  // the 0.1 at which coasting ends).
  list->setPositionY(-200);
  list->touchEndCheck(engine::Vec2());
  tick(3.f);
  EXPECT_NEAR(list->getPositionY(), 0, 1.25f);
  // And far past its last category too.
  list->setPositionY(4000);
  list->touchEndCheck(engine::Vec2());
  tick(3.f);
  EXPECT_NEAR(list->getPositionY(), 3660, 1.25f);
}

TEST_F(BattleRecordPanelTest, ThePanelReopensAtItsFirstCategoryWhereverItWasLeft) {
  BattleScene* screen = openStageWithPanel();
  ASSERT_NE(screen, nullptr);
  RecordListLayer* list = screen->recordLayer->rankingList;
  const float rest = list->getPositionY();
  for (const bool coasting : {false, true}) {
    SCOPED_TRACE(coasting ? "closed while coasting" : "closed at rest");
    dragBy(engine::Vec2(320, 300), engine::Vec2(0, 400), 10);
    engine::testing::touchEnded(engine::Vec2(320, 700));
    if (!coasting) tick(3.f);
    ASSERT_GT(list->getPositionY(), rest + 100);
    screen->recordLayer->showRecordPop(false);
    tick(0.6f);
    screen->recordLayer->showRecordPop(true);
    tick(0.6f);
    EXPECT_EQ(list->getPositionY(), rest);
  }
}

TEST_F(BattleRecordPanelTest, TheCategoryTitlesFollowTheLanguage) {
  BattleScene* screen = openStage();
  ASSERT_NE(screen, nullptr);
  RecordListLayer* list = screen->recordLayer->rankingList;
  ASSERT_EQ(list->categoryTitles.size(), 12u);
  for (int language : {2, 1, 0}) {
    dataManager->languageIndex = language;
    screen->changeLocalString();
    for (size_t c = 0; c < 12; ++c) {
      EXPECT_EQ(list->categoryTitles.at(c)->getString(), dataManager->getLocalStringData(11031 + static_cast<int>(c)));
    }
    EXPECT_EQ(screen->recordLayer->recordTitle->getString(), dataManager->getLocalStringData(10039));
  }
}

// In an arena battle the ranking is filled from the board as in a stage battle, although the screen
// has no detail panel.
TEST_F(BattleRecordPanelTest, InAnArenaBattleTheRankingShowsTheJoinedUnits) {
  std::ofstream(assetDir() + "/" + ArenaJoinButton::kJoinSound) << "sound";
  userData->unitList.clear();
  for (int i = 0; i < 3; ++i) userData->unitList.push_back(userData->getNewUnitDataInfo(1 + i, 0, "a" + std::to_string(i)));
  userData->arenaOpponent = std::make_unique<ArenaEnemyUnitInfo>();
  userData->arenaOpponent->nickname = "foe";
  userData->arenaOpponent->units = userData->unitList;
  userData->ArenaMatchType = 2;
  BattleScene* screen = openMainScreen(BattleScene::kModeStageBattle, 6);
  ASSERT_NE(screen, nullptr);
  ASSERT_EQ(screen->detailPanel, nullptr);
  ASSERT_NE(screen->sideColumn.recordButton, nullptr);
  screen->arenaBar.ownJoinPoints = 20;
  frames(1);
  ArenaJoinButton* first = screen->arenaBar.ownJoinButtons.at(0);
  engine::testing::tap(first->joinItem);
  frames(1);
  Unit* joined = first->joinUnit;
  ASSERT_TRUE(joined->isJoined);
  clearStatistics(screen);
  joined->battleKills = 4;
  engine::testing::tap(screen->sideColumn.recordButton);
  ASSERT_TRUE(screen->recordLayer->isPanelOpen);
  EXPECT_EQ(shown(rankingRow(screen, 1, 1)), line(joined, "4"));
  // No row keeps the built-in placeholder.
  for (RecordMenuObj* row : screen->recordLayer->rankingList->recordRows) {
    EXPECT_NE(row->nameLabel->getString(), "Lv 999.99k Unit Name") << row->recordIndex;
  }
}

}  // namespace
}  // namespace scene_test
