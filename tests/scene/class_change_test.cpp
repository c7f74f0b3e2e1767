// The class change of the detail panel's unit: the class page's OK opens the question, its answer
// pays the class's orbs and one card, sends a weapon the new class cannot wield back to the inventory,
// and puts a fighter of the new class on the board in the old one's place, with the row, the panel
// and the face card following it; all of it saved at once. The gates (orbs, same class, the tutorial,
// a full inventory) refuse with their messages and change nothing.
#include <algorithm>
#include <string>
#include <vector>

#include "board_side_fixture.h"
#include "battle/BattleBoard.h"
#include "menus/TapMenuList.h"
#include "menus/TapMenuObj.h"
#include "menus/detail/UnitDetailLayer.h"
#include "menus/detail/classes/ClassChangeLayer.h"
#include "model/items/Item.h"
#include "model/save/SaveFormat.h"
#include "model/units/UnitClassTable.h"
#include "popups/PopupLayer.h"

namespace scene_test {
namespace {

constexpr size_t kWeaponSlot = 2;

class ClassChangeTest : public BoardSideTest {
 protected:
  // The stage battle with the first unit row's unit on the panel and the class page turned to a
  // class (its first grade held chosen).
  BattleScene* openOn(int targetClass, int sceneMode = BattleScene::kModeStageBattle) {
    userData->tutorialStep = 100;
    BattleScene* screen = openMainScreen(sceneMode);
    if (!screen) return nullptr;
    row = screen->tabView.tabLists[0]->menuObjList.at(0);
    screen->openUnitDetail(row);
    page = screen->detailPanel->classChangePage();
    if (!page) return nullptr;
    while (page->selectedUnit->classId != targetClass) page->nextSelectUnit(nullptr);
    return screen;
  }

  static int& cards(UserData* user, int classId, int grade) {
    return user->classCardCounts[static_cast<size_t>(classId - 1)][static_cast<size_t>(grade)];
  }

  // The weapon family a class wields.
  static int weaponFamily(int classId) {
    auto* probe = new Unit();
    EXPECT_TRUE(probe->init(classId, 1, 1, engine::Vec2(0, 0), 1, true));
    const int family = probe->equipKind;
    probe->release();
    return family;
  }

  // A weapon of the family worn by the unit.
  static void wearWeapon(Unit* unit, int family) {
    auto* item = new Item();
    ASSERT_TRUE(item->initWithGenIndex(30001, 1));
    item->equipKind = family;
    unit->equipment[kWeaponSlot] = item;
    item->release();
  }

  // The texts of the timed messages on the screen.
  static std::vector<std::string> messages(BattleScene* screen) {
    std::vector<std::string> shown;
    for (engine::Node* child : screen->getChildren()) {
      auto* dialog = dynamic_cast<PopupLayer*>(child);
      if (dialog && dialog->messageLabel && dialog != screen->dialogs.mainPopup.get()) {
        shown.push_back(dialog->messageLabel->getString());
      }
    }
    return shown;
  }

  bool showsMessage(BattleScene* screen, int text) {
    for (const std::string& shown : messages(screen)) {
      if (shown == dataManager->getLocalStringData(text)) return true;
    }
    return false;
  }

  // The class's price as the class table gives it: never read back from the unit the page built.
  static double classPrice(int classId) {
    const UnitClassStats* row = findClassStats(classId);
    EXPECT_NE(row, nullptr) << classId;
    return row ? row->classValue : 0;
  }

  SaveContent reloaded() {
    UserData fresh;
    EXPECT_TRUE(fresh.loadGame());
    return fresh.toSaveContent();
  }

  static const UnitDataInfo* record(const SaveContent& saved, int unitId) {
    for (const UnitDataInfo& r : saved.unitList) {
      if (r.unitId == unitId) return &r;
    }
    return nullptr;
  }

  TapMenuObj* row = nullptr;
  ClassChangeLayer* page = nullptr;
};

TEST_F(ClassChangeTest, TheChangeGoesEndToEndAndIsSaved) {
  const int target = 6;
  BattleScene* screen = openOn(target);
  ASSERT_NE(screen, nullptr);
  cards(userData, target, 1) = 2;
  page->updateCurrentUnitInfo(true);
  ASSERT_EQ(page->selectedGrade, 1);
  userData->setOrbs(1e7);
  engine::RefPtr<Unit> old(row->rowUnit);
  const int unitId = old->unitId;
  wearWeapon(old.get(), weaponFamily(target) + 1);
  const size_t items = userData->itemList.size();
  const int units = screen->board->getUnitCount();
  const int joined = screen->board->getJoinedUnitCount();
  const int changes = old->classChangeCount;
  const double cost = classPrice(target);
  ASSERT_GT(cost, 0);
  ASSERT_EQ(old->classLevels[target - 1], 0);

  screen->detailPanel->changeClassCallback(page->okButton);
  PopupLayer* question = screen->dialogs.mainPopup.get();
  ASSERT_NE(question, nullptr);
  screen->detailPanel->pop_changeClassOKCallback(nullptr);
  EXPECT_FALSE(screen->dialogs.mainPopup);

  Unit* fighter = row->rowUnit;
  ASSERT_NE(fighter, nullptr);
  EXPECT_NE(fighter, old.get());
  EXPECT_EQ(fighter->classId, target);
  EXPECT_EQ(fighter->grade, 1);
  EXPECT_EQ(fighter->unitId, unitId);
  EXPECT_EQ(fighter->classLevels[target - 1], 1);
  EXPECT_EQ(fighter->classChangeCount, changes + 1);
  EXPECT_EQ(fighter->equipment[kWeaponSlot], nullptr);
  EXPECT_EQ(screen->detailPanel->shownUnit(), fighter);
  EXPECT_EQ(screen->detailPanel->detailRow, row);
  // The old fighter is off the board's counts; the new one stands in for it.
  EXPECT_EQ(screen->board->getUnitCount(), units);
  EXPECT_EQ(screen->board->getJoinedUnitCount(), joined);
  EXPECT_FALSE(old->isOnBoard);
  size_t cardsOfFighter = 0;
  for (UnitFaceInfo* card : screen->faceCards.unitCards.raw()) {
    EXPECT_NE(card->cardUnit, old.get());
    cardsOfFighter += card->cardUnit == fighter;
  }
  EXPECT_EQ(cardsOfFighter, 1u);
  EXPECT_EQ(cards(userData, target, 1), 1);
  EXPECT_EQ(userData->getOrbs(), 1e7 - std::floor(static_cast<float>(cost)));
  EXPECT_EQ(userData->itemList.size(), items + 1);
  EXPECT_TRUE(screen->refreshMarks.itemTabDirty);
  // The page shows the counts after the change.
  EXPECT_EQ(page->cardCountLabels[1]->getString(), "1");

  const SaveContent saved = reloaded();
  const UnitDataInfo* stored = record(saved, unitId);
  ASSERT_NE(stored, nullptr);
  EXPECT_EQ(stored->classId, target);
  EXPECT_EQ(stored->grade, 1);
  EXPECT_EQ(stored->classLevels[target - 1], 1);
  EXPECT_EQ(stored->equipment[kWeaponSlot].part, 0);
  EXPECT_EQ(saved.orbs, userData->getOrbs());
  EXPECT_EQ(saved.classCardCounts, userData->classCardCounts);
  EXPECT_EQ(saved.itemList.size(), items + 1);
  EXPECT_EQ(saved.unitList.size(), userData->unitList.size());

  // A second press of the answer finds the slot empty and changes nothing more.
  screen->detailPanel->pop_changeClassOKCallback(nullptr);
  EXPECT_EQ(cards(userData, target, 1), 1);
  EXPECT_EQ(row->rowUnit, fighter);

  // The battle goes on with the new fighter; the old one's pending steps find it gone.
  tick(5.f);
  EXPECT_TRUE(fighter->isOnBoard);
  EXPECT_EQ(screen->board->getUnitCount(), units);
}

TEST_F(ClassChangeTest, AWeaponTheNewClassWieldsStaysOn) {
  const int target = 6;
  BattleScene* screen = openOn(target);
  ASSERT_NE(screen, nullptr);
  cards(userData, target, 0) = 1;
  page->updateCurrentUnitInfo(true);
  userData->setOrbs(1e7);
  wearWeapon(row->rowUnit, weaponFamily(target));
  const size_t items = userData->itemList.size();
  screen->detailPanel->changeClassCallback(page->okButton);
  screen->detailPanel->pop_changeClassOKCallback(nullptr);
  ASSERT_EQ(row->rowUnit->classId, target);
  ASSERT_NE(row->rowUnit->equipment[kWeaponSlot], nullptr);
  EXPECT_EQ(row->rowUnit->equipment[kWeaponSlot]->equipKind, weaponFamily(target));
  EXPECT_EQ(userData->itemList.size(), items);
}

TEST_F(ClassChangeTest, OneCardIsUsedExceptTheFreeStartingCards) {
  struct Case {
    int classId;
    int grade;
    int cardsAfter;
  };
  // The first row's unit is of class 1 at grade C; a change to the same class needs a higher grade.
  const std::vector<UnitDataInfo> roster = userData->unitList;
  for (const Case& c : {Case{2, 0, 3}, Case{2, 1, 2}, Case{1, 1, 2}, Case{9, 0, 2}}) {
    userData->unitList = roster;
    BattleScene* screen = openOn(c.classId);
    ASSERT_NE(screen, nullptr);
    ASSERT_EQ(row->rowUnit->classId, 1);
    ASSERT_EQ(row->rowUnit->grade, 0);
    for (int g = 0; g < 6; ++g) cards(userData, c.classId, g) = g == c.grade ? 3 : 0;
    page->updateCurrentUnitInfo(true);
    ASSERT_EQ(page->selectedGrade, c.grade);
    userData->setOrbs(1e9);
    screen->detailPanel->changeClassCallback(page->okButton);
    screen->detailPanel->pop_changeClassOKCallback(nullptr);
    EXPECT_EQ(row->rowUnit->classId, c.classId) << c.classId << " " << c.grade;
    EXPECT_EQ(row->rowUnit->grade, c.grade);
    EXPECT_EQ(cards(userData, c.classId, c.grade), c.cardsAfter) << c.classId << " " << c.grade;
  }
}

TEST_F(ClassChangeTest, TheGatesRefuseWithTheirMessagesAndChangeNothing) {
  struct Case {
    const char* what;
    int classId;
    double orbs;
    bool tutorial;
    int message;  // 0: none
  };
  ASSERT_GT(classPrice(6), 0) << "the short-of-orbs case needs a class that costs something";
  for (const Case& c : {Case{"orbs short", 6, 0, false, 10090}, Case{"same class, same grade", 1, 1e9, false, 10079},
                        Case{"tutorial", 6, 1e9, true, 0}}) {
    BattleScene* screen = openOn(c.classId);
    ASSERT_NE(screen, nullptr) << c.what;
    for (int g = 0; g < 6; ++g) cards(userData, c.classId, g) = g == 0 ? 1 : 0;
    page->updateCurrentUnitInfo(true);
    ASSERT_EQ(page->selectedGrade, 0) << c.what;
    userData->setOrbs(c.orbs);
    if (c.tutorial) {
      userData->tutorialStep = 30;
      if (!screen->tutorialLayer) {
        screen->tutorialLayer = engine::Node::create();
        screen->addChild(screen->tutorialLayer);
      }
    }
    const auto before = userData->toSaveContent();
    Unit* unit = row->rowUnit;
    screen->detailPanel->changeClassCallback(page->okButton);
    EXPECT_FALSE(screen->dialogs.mainPopup) << c.what;
    if (c.message != 0) {
      EXPECT_TRUE(showsMessage(screen, c.message)) << c.what;
    }
    EXPECT_EQ(row->rowUnit, unit) << c.what;
    EXPECT_EQ(userData->toSaveContent().unitList.front().classId, before.unitList.front().classId) << c.what;
    EXPECT_EQ(userData->classCardCounts, before.classCardCounts) << c.what;
    EXPECT_EQ(userData->getOrbs(), c.orbs) << c.what;
  }
}

// The change takes a weapon off into the inventory, so it is refused while the inventory holds its
// 450 items; a weapon that stays on needs no room.
TEST_F(ClassChangeTest, AFullInventoryRefusesAChangeThatTakesTheWeaponOff) {
  struct Case {
    size_t stored;
    bool barred;
    bool goes;
  };
  const std::vector<UnitDataInfo> roster = userData->unitList;
  for (const Case& c : {Case{450, true, false}, Case{449, true, true}, Case{450, false, true}}) {
    userData->unitList = roster;
    const int target = 6;
    BattleScene* screen = openOn(target);
    ASSERT_NE(screen, nullptr);
    cards(userData, target, 0) = 1;
    page->updateCurrentUnitInfo(true);
    userData->setOrbs(1e9);
    wearWeapon(row->rowUnit, weaponFamily(target) + (c.barred ? 1 : 0));
    const ItemDataInfo filler = UserData::getItemDataInfo(row->rowUnit->equipment[kWeaponSlot].get());
    userData->itemList.assign(c.stored, filler);
    screen->detailPanel->changeClassCallback(page->okButton);
    EXPECT_EQ(static_cast<bool>(screen->dialogs.mainPopup), c.goes) << c.stored << " " << c.barred;
    EXPECT_EQ(showsMessage(screen, 10048), !c.goes) << c.stored << " " << c.barred;
    screen->detailPanel->pop_changeClassOKCallback(nullptr);
    EXPECT_EQ(row->rowUnit->classId, c.goes ? target : 1) << c.stored << " " << c.barred;
    EXPECT_EQ(cards(userData, target, 0), c.goes ? 0 : 1);
    EXPECT_LE(userData->itemList.size(), BattleScene::kInventoryCapacity);
  }
}

// The inventory may fill while the question is up (a box the battle drops): the answer looks again.
TEST_F(ClassChangeTest, TheAnswerChecksTheOrbsAndTheInventoryAgain) {
  const int target = 6;
  ASSERT_GT(classPrice(target), 0);
  const std::vector<UnitDataInfo> roster = userData->unitList;
  for (const bool orbsGone : {true, false}) {
    userData->unitList = roster;
    BattleScene* screen = openOn(target);
    ASSERT_NE(screen, nullptr);
    cards(userData, target, 0) = 1;
    page->updateCurrentUnitInfo(true);
    userData->setOrbs(1e9);
    wearWeapon(row->rowUnit, weaponFamily(target) + 1);
    screen->detailPanel->changeClassCallback(page->okButton);
    ASSERT_TRUE(screen->dialogs.mainPopup);
    if (orbsGone) {
      userData->setOrbs(0);
    } else {
      userData->itemList.assign(BattleScene::kInventoryCapacity, ItemDataInfo{});
    }
    screen->detailPanel->pop_changeClassOKCallback(nullptr);
    EXPECT_FALSE(screen->dialogs.mainPopup);
    EXPECT_EQ(row->rowUnit->classId, 1) << orbsGone;
    EXPECT_EQ(cards(userData, target, 0), 1) << orbsGone;
    EXPECT_EQ(userData->itemList.size(), orbsGone ? userData->itemList.size() : BattleScene::kInventoryCapacity);
  }
}

// Outside the stage battle the old fighter still leaves the board's counts, so no ghost counts
// toward the join limit or the roster.
TEST_F(ClassChangeTest, OnTheWorldMapTheOldFighterLeavesTheCounts) {
  const int target = 6;
  BattleScene* screen = openOn(target, BattleScene::kModeWorldMap);
  ASSERT_NE(screen, nullptr);
  cards(userData, target, 0) = 1;
  page->updateCurrentUnitInfo(true);
  userData->setOrbs(1e9);
  const int units = screen->board->getUnitCount();
  const int joined = screen->board->getJoinedUnitCount();
  screen->detailPanel->changeClassCallback(page->okButton);
  screen->detailPanel->pop_changeClassOKCallback(nullptr);
  ASSERT_EQ(row->rowUnit->classId, target);
  EXPECT_EQ(screen->board->getUnitCount(), units);
  EXPECT_EQ(screen->board->getJoinedUnitCount(), joined);
  EXPECT_EQ(userData->rosterCount, static_cast<int>(userData->unitList.size()));
}

TEST_F(ClassChangeTest, TheQuestionShowsBothClassesTheirGradesAndTheCost) {
  userData->tutorialStep = 100;
  BattleScene* screen = openMainScreen(BattleScene::kModeStageBattle);
  ASSERT_NE(screen, nullptr);
  screen->showMainPopup(PopupLayer::showClassChangePop(2, 1, 6, 0, 25600, nullptr, nullptr));
  PopupLayer* question = screen->dialogs.mainPopup.get();
  ASSERT_NE(question, nullptr);
  std::string sentence = dataManager->getLocalStringData(10027);
  const std::string first = dataManager->getLocalStringData(30002);
  sentence.replace(sentence.find("%s"), 2, first);
  sentence.replace(sentence.find("%s", sentence.find(first) + first.size()), 2, dataManager->getLocalStringData(30006));
  EXPECT_EQ(question->messageLabel->getString(), sentence);
  std::vector<int> classes;
  std::vector<std::string> texts;
  for (engine::Node* child : question->panel->getChildren()) {
    if (auto* unit = dynamic_cast<Unit*>(child)) classes.push_back(unit->classId);
  }
  const auto collect = [&texts](engine::Node* node, const auto& self) -> void {
    if (auto* label = dynamic_cast<engine::Label*>(node)) texts.push_back(label->getString());
    for (engine::Node* child : node->getChildren()) self(child, self);
  };
  collect(question->panel, collect);
  EXPECT_EQ(classes, (std::vector<int>{2, 6}));
  EXPECT_NE(std::find(texts.begin(), texts.end(), "-25.60K"), texts.end());
}

}  // namespace
}  // namespace scene_test
