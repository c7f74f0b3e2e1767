// The player's unit actions on the main screen: release and rebirth of the detail panel's unit (what
// is paid, cleared and saved at once, and what the delayed close only shows), a new unit from a class
// card, and a skill bought for crystals or orbs.
#include <algorithm>

#include "board_side_fixture.h"
#include "battle/BattleBoard.h"
#include "engine/menus/MenuItemToggle.h"
#include "menus/TapMenuList.h"
#include "menus/TapMenuObj.h"
#include "menus/detail/UnitDetailLayer.h"
#include "menus/detail/inventory/ItemListLayer.h"
#include "model/items/Item.h"
#include "model/save/SaveFormat.h"
#include "model/units/SkillInfo.h"
#include "popups/PopupLayer.h"
#include "scene/cards/UnitFaceInfo.h"

namespace scene_test {
namespace {

class UnitActionsTest : public BoardSideTest {
 protected:
  // Shows the first unit row's unit on the panel, as the row's detail button does.
  static TapMenuObj* showFirstRow(BattleScene* screen) {
    TapMenuObj* row = screen->tabView.tabLists[0]->menuObjList.at(0);
    screen->detailPanel->detailRow = row;
    screen->detailPanel->detailUnit = row->rowUnit;
    return row;
  }

  // The release (1) or rebirth (2) question for the panel's unit, in the main slot.
  static void askRelease(BattleScene* screen, int kind) {
    Unit* unit = screen->detailPanel->detailUnit.get();
    screen->showMainPopup(PopupLayer::showDiscahrgeUnitPop(kind, unit->classId, static_cast<int>(unit->orbValue),
                                                           nullptr, nullptr));
  }

  // The saved game read back: what a later start would find.
  SaveContent reloaded() {
    UserData fresh;
    EXPECT_TRUE(fresh.loadGame());
    return fresh.toSaveContent();
  }

  static size_t rowsWithUnits(BattleScene* screen) {
    size_t n = 0;
    for (TapMenuObj* row : screen->tabView.tabLists[0]->menuObjList.raw()) n += row->rowUnit != nullptr;
    return n;
  }

  // An item worn in a slot.
  static void wear(Unit* unit, int slot) {
    auto* item = new Item();
    item->initWithGenIndex(10001 + 10000 * std::min(slot, 3), 1);
    unit->equipment[static_cast<size_t>(slot)] = item;
    item->release();
  }
};

// --- release ---

TEST_F(UnitActionsTest, ReleaseTakesTheUnitOutEverywhereAndSavesAtOnce) {
  BattleScene* screen = openStageBattle();
  ASSERT_NE(screen, nullptr);
  showFirstRow(screen);
  engine::RefPtr<Unit> unit(screen->detailPanel->detailUnit.get());
  const int unitId = unit->unitId;
  const double orbs = userData->getOrbs();
  const size_t roster = userData->unitList.size();
  const size_t cards = screen->faceCards.unitCards.size();
  wear(unit.get(), 2);
  askRelease(screen, 1);
  screen->pop_dischargeCallback(nullptr);

  EXPECT_FALSE(screen->dialogs.mainPopup);
  EXPECT_EQ(rowsWithUnits(screen), roster - 1);
  EXPECT_EQ(screen->faceCards.unitCards.size(), cards - 1);
  // The panel forgets the row and unit it showed.
  EXPECT_EQ(screen->detailPanel->detailRow, nullptr);
  EXPECT_EQ(screen->detailPanel->shownUnit(), nullptr);
  EXPECT_EQ(userData->unitList.size(), roster - 1);
  EXPECT_EQ(userData->getOrbs(), orbs + std::floor(static_cast<float>(unit->orbValue)));
  EXPECT_EQ(screen->board->getUnitCount(), static_cast<int>(roster - 1));
  EXPECT_EQ(userData->rosterCount, static_cast<int>(roster - 1));
  EXPECT_EQ(unit->equipment[2], nullptr);

  const SaveContent saved = reloaded();
  EXPECT_EQ(saved.unitList.size(), roster - 1);
  for (const UnitDataInfo& record : saved.unitList) EXPECT_NE(record.unitId, unitId);
  EXPECT_EQ(saved.orbs, userData->getOrbs());
  EXPECT_EQ(saved.itemList.size(), userData->itemList.size());

  // A level-step press afterwards reaches the panel without a row.
  screen->upRiseCallback(screen->infoPanels.levelStepButtons[1]);
  // A second press of the answer finds the slot empty and does nothing.
  screen->pop_dischargeCallback(nullptr);
  EXPECT_EQ(userData->unitList.size(), roster - 1);
}

// The worn items go back through the inventory page into the cell picked up last, not to the end of
// the stored inventory, and the save keeps that order.
TEST_F(UnitActionsTest, ReleasedItemsGoBackIntoThePagesLastPickedCell) {
  BattleScene* screen = openStageBattle();
  ASSERT_NE(screen, nullptr);
  showFirstRow(screen);
  Unit* unit = screen->detailPanel->detailUnit.get();
  ItemDataInfo stored;
  stored.part = 1;
  stored.grade = 3;
  stored.itemCode = 13001;
  stored.reqLevel = 1;
  stored.attack = 10;
  userData->itemList.assign(4, stored);
  screen->setInventoryChanged();
  ItemListLayer* page = screen->detailPanel->itemList();
  ASSERT_NE(page, nullptr);
  // Just before the second cell: the put-backs sort in between the first and the second item.
  page->pickedSlotPosition = ItemListLayer::cellPosition(1) - engine::Vec2(20, 0);
  wear(unit, 0);
  wear(unit, 2);
  const int head = unit->equipment[0]->itemCode;
  const int weapon = unit->equipment[2]->itemCode;
  ASSERT_TRUE(head != 13001 && weapon != 13001 && head != weapon);
  askRelease(screen, 1);
  screen->pop_dischargeCallback(nullptr);

  // Each put-back lands before the icon already in that cell: the weapon, taken off second, first.
  std::vector<int> codes;
  for (const ItemDataInfo& item : userData->itemList) codes.push_back(item.itemCode);
  EXPECT_EQ(codes, (std::vector<int>{13001, weapon, head, 13001, 13001, 13001}));
  std::vector<int> saved;
  for (const ItemDataInfo& item : reloaded().itemList) saved.push_back(item.itemCode);
  EXPECT_EQ(saved, codes);
}

TEST_F(UnitActionsTest, ReleaseOutsideTheStageBattleLeavesNoGhostOnTheBoard) {
  BattleScene* screen = openMainScreen(BattleScene::kModeWorldMap);
  ASSERT_NE(screen, nullptr);
  showFirstRow(screen);
  const int before = screen->board->getUnitCount();
  const int joined = screen->board->getJoinedUnitCount();
  askRelease(screen, 1);
  screen->pop_dischargeCallback(nullptr);
  EXPECT_EQ(screen->board->getUnitCount(), before - 1);
  EXPECT_EQ(screen->board->getJoinedUnitCount(), joined - 1);
  EXPECT_EQ(userData->rosterCount, static_cast<int>(userData->unitList.size()));
}

TEST_F(UnitActionsTest, ReleaseIsRefusedWhenTheWornItemsWouldPassTheInventory) {
  struct Case {
    size_t stored;
    bool goes;
  };
  for (const Case& c : {Case{445, false}, Case{444, true}}) {
    BattleScene* screen = openStageBattle();
    ASSERT_NE(screen, nullptr);
    showFirstRow(screen);
    Unit* unit = screen->detailPanel->detailUnit.get();
    for (int slot = 0; slot < 6; ++slot) wear(unit, slot);
    userData->itemList.assign(c.stored, userData->itemList.empty() ? ItemDataInfo{} : userData->itemList.front());
    const size_t roster = userData->unitList.size();
    askRelease(screen, 1);
    screen->pop_dischargeCallback(nullptr);
    EXPECT_EQ(static_cast<bool>(screen->dialogs.mainPopup), !c.goes) << c.stored;
    EXPECT_EQ(userData->unitList.size(), c.goes ? roster - 1 : roster) << c.stored;
    EXPECT_EQ(userData->itemList.size(), c.goes ? c.stored + 6 : c.stored);
  }
}

TEST_F(UnitActionsTest, ReleaseEffectKeepsThePanelOneSecondAndLowEffectNone) {
  for (const bool low : {false, true}) {
    BattleScene* screen = openStageBattle();
    ASSERT_NE(screen, nullptr);
    dataManager->isLowEffect = low;
    showFirstRow(screen);
    askRelease(screen, 1);
    engine::WeakRef<PopupLayer> dialog(screen->dialogs.mainPopup.get());
    screen->pop_dischargeCallback(nullptr);
    tick(low ? 0.45f : 1.45f);
    EXPECT_NE(dialog.get(), nullptr) << low;
    tick(0.2f);
    EXPECT_EQ(dialog.get(), nullptr) << low;
  }
}

// --- rebirth ---

TEST_F(UnitActionsTest, RebirthPaysResetsAndSavesBeforeTheEffectEnds) {
  BattleScene* screen = openStageBattle();
  ASSERT_NE(screen, nullptr);
  TapMenuObj* row = showFirstRow(screen);
  Unit* unit = row->rowUnit;
  unit->setLevelUp(120);
  unit->setUnitBattleStat(false);
  const double crystals = userData->getCrystal();
  const double gain = std::floor(static_cast<float>(unit->crystalValue));
  const int rebirths = unit->rebirthCount;
  askRelease(screen, 2);
  engine::WeakRef<PopupLayer> dialog(screen->dialogs.mainPopup.get());
  screen->pop_rebirthCallback(nullptr);

  EXPECT_FALSE(screen->dialogs.mainPopup);
  EXPECT_EQ(userData->getCrystal(), crystals + gain);
  EXPECT_EQ(unit->level, 1);
  EXPECT_EQ(unit->rebirthCount, rebirths + 1);
  EXPECT_EQ(userData->rebirthCounter, 1);
  const SaveContent saved = reloaded();
  EXPECT_EQ(saved.crystals, userData->getCrystal());
  EXPECT_EQ(saved.unitList.front().rebirthCount, rebirths + 1);

  // The dialog stays for its effect, 2.5 s, then leaves.
  tick(2.45f);
  EXPECT_NE(dialog.get(), nullptr);
  tick(0.6f);
  EXPECT_EQ(dialog.get(), nullptr);
  screen->pop_rebirthCallback(nullptr);
  EXPECT_EQ(unit->rebirthCount, rebirths + 1);
}

// --- a new unit ---

TEST_F(UnitActionsTest, NewUnitUsesACardExceptTheFreeStartingCards) {
  struct Case {
    int classId;
    int grade;
    int cards;
    int cardsAfter;
  };
  for (const Case& c : {Case{1, 0, 0, 0}, Case{2, 0, 3, 3}, Case{1, 1, 2, 1}, Case{7, 0, 1, 0}}) {
    BattleScene* screen = openStageBattle();
    ASSERT_NE(screen, nullptr);
    userData->setOrbs(1e9);
    userData->classCardCounts[static_cast<size_t>(c.classId - 1)][static_cast<size_t>(c.grade)] = c.cards;
    const size_t roster = userData->unitList.size();
    ASSERT_TRUE(screen->addNewUnit(c.classId, c.grade, "Aster", 100)) << c.classId << c.grade;
    EXPECT_EQ(userData->classCardCounts[static_cast<size_t>(c.classId - 1)][static_cast<size_t>(c.grade)], c.cardsAfter);
    EXPECT_EQ(userData->getOrbs(), 1e9 - 100);
    EXPECT_EQ(userData->unitList.size(), roster + 1);
    EXPECT_EQ(rowsWithUnits(screen), roster + 1);
    EXPECT_EQ(screen->faceCards.unitCards.size(), roster + 1);
    EXPECT_EQ(userData->unitList.back().customName, "Aster");
    const SaveContent saved = reloaded();
    EXPECT_EQ(saved.unitList.size(), roster + 1);
    EXPECT_EQ(saved.classCardCounts, userData->classCardCounts);
  }
}

TEST_F(UnitActionsTest, TheNinthUnitStartsBenchedWithItsJoinSwitchOff) {
  BattleScene* screen = openStageBattle();
  ASSERT_NE(screen, nullptr);
  userData->setOrbs(1e9);
  while (screen->board->getJoinedUnitCount() < 8) ASSERT_TRUE(screen->addNewUnit(1, 0, "j", 0));
  ASSERT_TRUE(screen->addNewUnit(1, 0, "ninth", 0));
  EXPECT_EQ(screen->board->getJoinedUnitCount(), 8);
  EXPECT_FALSE(userData->unitList.back().isJoined);
  TapMenuObj* last = nullptr;
  for (TapMenuObj* row : screen->tabView.tabLists[0]->menuObjList.raw()) {
    if (row->rowUnit) last = row;
  }
  ASSERT_NE(last, nullptr);
  EXPECT_EQ(last->rowUnit->customName, "ninth");
  EXPECT_EQ(last->joinToggle->getSelectedIndex(), 0);
  // The open-slot row stays the last one.
  EXPECT_EQ(screen->tabView.tabLists[0]->menuObjList.back()->rowUnit, nullptr);
}

// --- skills ---

TEST_F(UnitActionsTest, CrystalSkillsAreInheritedAndOrbSkillsAreNot) {
  BattleScene* screen = openStageBattle();
  ASSERT_NE(screen, nullptr);
  Unit* unit = showFirstRow(screen)->rowUnit;
  userData->setCrystal(1e6);
  userData->setOrbs(1e6);
  const int crystalSkill = 71001;
  const int orbSkill = 71002;
  ASSERT_TRUE(SkillInfo::hasTableRow(crystalSkill));
  ASSERT_TRUE(SkillInfo::hasTableRow(orbSkill));
  // The learn buttons open the dialog only from the skills' class level on.
  unit->classLevels[static_cast<size_t>(unit->classId - 1)] =
      std::max(SkillInfo(crystalSkill).learnLevel, SkillInfo(orbSkill).learnLevel);
  ASSERT_TRUE(screen->learnSkill(crystalSkill, true));
  // The dialog's orb button reaches the same purchase and closes the dialog.
  screen->showLearnSkillPop(orbSkill);
  ASSERT_NE(screen->dialogs.mainPopup.get(), nullptr);
  screen->pop_skillLearnFromOrbs(nullptr);
  EXPECT_EQ(screen->dialogs.mainPopup.get(), nullptr);
  EXPECT_EQ(userData->getCrystal(), 1e6 - SkillInfo(crystalSkill).crystalPrice);
  EXPECT_EQ(userData->getOrbs(), 1e6 - SkillInfo(orbSkill).orbPrice);
  EXPECT_TRUE(unit->getSkillInfoFromSkillIndex(crystalSkill)->inherited);
  EXPECT_FALSE(unit->getSkillInfoFromSkillIndex(orbSkill)->inherited);
  unit->processRebirthEvent();
  EXPECT_NE(unit->getSkillInfoFromSkillIndex(crystalSkill), nullptr);
  EXPECT_EQ(unit->getSkillInfoFromSkillIndex(orbSkill), nullptr);
}

TEST_F(UnitActionsTest, ShortCurrencyBuysNothing) {
  BattleScene* screen = openStageBattle();
  ASSERT_NE(screen, nullptr);
  Unit* unit = showFirstRow(screen)->rowUnit;
  userData->setCrystal(0);
  userData->setOrbs(0);
  const size_t macro = unit->battleMacro.size();
  for (const bool crystals : {true, false}) EXPECT_FALSE(screen->learnSkill(71001, crystals));
  EXPECT_EQ(unit->battleMacro.size(), macro);
}

}  // namespace
}  // namespace scene_test
