// The class page and the add-unit flow: the carousel after steps and held-arrow repeats, the grade
// chosen from the cards held, the card merge with its checks, and a new unit from the open-slot row
// through both dialogs.
#include "board_side_fixture.h"
#include "engine/menus/MenuItemSprite.h"
#include "engine/testing/DrawnLabels.h"
#include "engine/menus/MenuItemToggle.h"
#include "menus/TapMenuList.h"
#include "menus/TapMenuObj.h"
#include "menus/detail/UnitDetailLayer.h"
#include "menus/detail/classes/ClassChangeLayer.h"
#include "model/save/SaveFormat.h"
#include "model/units/UnitClassTable.h"
#include "popups/PopupLayer.h"

namespace scene_test {
namespace {

// The tests drive the page through its callbacks and held arrows, then read the outcome from
// userData, the labels and the node positions. Where a test needs cards it writes the counts
// before stepping to the class, since the grade is chosen when a class comes up.
class ClassPageTest : public BoardSideTest {
 protected:
  // Presses the button of the unit list's open-slot row and takes the class page out of the main
  // popup that this opens. The result is null when no dialog came up or it carries no class page,
  // so callers assert it before use.
  ClassChangeLayer* openAddUnit(BattleScene* screen) {
    userData->tutorialStep = 100;
    screen->tabView.tabLists[0]->getOpenSlotBtnByUnitList()->slotOpenCallback(nullptr);
    PopupLayer* dialog = screen->dialogs.mainPopup.get();
    return dialog ? dynamic_cast<ClassChangeLayer*>(dialog->classPage) : nullptr;
  }

  // Class ids count from 1 and grades from 0, so class 4 at grade 1 is classCardCounts[3][1]. The
  // reference lets a test set a count as well as read it.
  static int& cards(UserData* user, int classId, int grade) {
    return user->classCardCounts[static_cast<size_t>(classId - 1)][static_cast<size_t>(grade)];
  }
};

TEST_F(ClassPageTest, ArrowsWrapAndTheCarouselStacksAllButSevenOnTheEdges) {
  BattleScene* screen = openStageBattle();
  ASSERT_NE(screen, nullptr);
  ClassChangeLayer* page = openAddUnit(screen);
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->selectedUnit->classId, 1);
  // One step back from class 1 wraps to 25; of the two steps forward, the first wraps back to 1
  // and the second reaches 2.
  page->preSelectUnit(nullptr);
  EXPECT_EQ(page->selectedUnit->classId, 25);
  page->nextSelectUnit(nullptr);
  page->nextSelectUnit(nullptr);
  EXPECT_EQ(page->selectedUnit->classId, 2);
  tick(0.3f);
  // Class 2 in the middle: classes 3-5 and 1, 25, 24 beside it; the fourth neighbours stack.
  const auto at = [&](int classId) { return page->previewUnits.at(static_cast<size_t>(classId - 1))->getPosition(); };
  // Slot 4 is the middle, and a class sits at 4 plus its steps from the class shown. Class 5 is
  // three steps on, so slot 7; class 24 is three steps back across the wrap (1, 25, 24), so slot
  // 1. Classes 6 and 23 are four steps away and land on the edge slots 8 and 0.
  EXPECT_EQ(at(2), ClassChangeLayer::kCarouselSlots[4]);
  EXPECT_EQ(at(5), ClassChangeLayer::kCarouselSlots[7]);
  EXPECT_EQ(at(24), ClassChangeLayer::kCarouselSlots[1]);
  EXPECT_EQ(at(6), ClassChangeLayer::kCarouselSlots[8]);
  EXPECT_EQ(at(23), ClassChangeLayer::kCarouselSlots[0]);
}

TEST_F(ClassPageTest, AHeldArrowStepsFromItsSecondTickOnce) {
  BattleScene* screen = openStageBattle();
  ASSERT_NE(screen, nullptr);
  ClassChangeLayer* page = openAddUnit(screen);
  ASSERT_NE(page, nullptr);
  // Puts the arrow in its pressed state without a release, so the steps below come from the ticks
  // alone.
  page->nextClassButton->selected();
  struct Step {
    float seconds;
    int classId;
  };
  // Ticks at 0.1, 0.2, ...: the first only counts, each later one steps.
  for (const Step& s : {Step{0.15f, 1}, Step{0.1f, 2}, Step{0.5f, 7}}) {
    // The times add up over the rows: 0.15 s holds only the tick at 0.1, 0.25 s adds the one at
    // 0.2, and 0.75 s adds five more, from class 2 to 7. Each sum ends halfway between two ticks,
    // so frame rounding cannot shift the count.
    tick(s.seconds);
    EXPECT_EQ(page->selectedUnit->classId, s.classId) << s.seconds;
  }
  page->nextClassButton->unselected();
  // Long enough for about three more ticks if the release had not stopped them. The counter must
  // be back at 0, or the next hold would step on its first tick.
  tick(0.3f);
  EXPECT_EQ(page->selectedUnit->classId, 7);
  EXPECT_EQ(page->holdTicks, 0);
}

TEST_F(ClassPageTest, TheFirstGradeHeldIsChosenAndOKIsOffWithoutCards) {
  BattleScene* screen = openStageBattle();
  ASSERT_NE(screen, nullptr);
  cards(userData, 5, 2) = 3;
  ClassChangeLayer* page = openAddUnit(screen);
  ASSERT_NE(page, nullptr);
  for (int i = 0; i < 4; ++i) page->nextSelectUnit(nullptr);
  EXPECT_EQ(page->selectedUnit->classId, 5);
  EXPECT_EQ(page->selectedGrade, 2);
  // The unit on the page takes the chosen grade too, not only the page's own field.
  EXPECT_EQ(page->selectedUnit->grade, 2);
  EXPECT_TRUE(page->okButton->isEnabled());
  EXPECT_EQ(engine::testing::drawnLabel(page->classCostLabel).drawn(), engine::Color3B(255, 100, 0));
  EXPECT_EQ(engine::testing::drawnLabel(page->okLabel).drawn(), engine::Color3B::WHITE);
  for (int g = 0; g < 6; ++g) {
    EXPECT_EQ(engine::testing::drawnLabel(page->cardCountLabels[static_cast<size_t>(g)]).drawn(),
              g == 2 ? engine::Color3B(233, 203, 85) : engine::Color3B(50, 50, 50))
        << g;
  }
  // A toggle without cards keeps the choice.
  page->selectGradeCallback(page->cardGradeToggles[4]);
  EXPECT_EQ(page->selectedGrade, 2);
  // The toggle of the chosen grade is disabled, so pressing it again cannot clear the choice.
  EXPECT_FALSE(page->cardGradeToggles[2]->isEnabled());
  // Class 6 holds no cards, and -1 stands for no grade chosen.
  page->nextSelectUnit(nullptr);
  EXPECT_EQ(page->selectedGrade, -1);
  EXPECT_FALSE(page->okButton->isEnabled());
  // Off: the icon and the caption grey, the price dim, the button's own images as drawn.
  EXPECT_EQ(engine::testing::drawnLabel(page->okLabel).drawn(), engine::Color3B(100, 100, 100));
  EXPECT_EQ(engine::testing::drawnLabel(page->classCostLabel).drawn(), engine::Color3B(99, 52, 21));
  EXPECT_EQ(page->okIcon->getDisplayedColor(), engine::Color3B(100, 100, 100));
  for (engine::Node* image : {page->okButton->getNormalImage(), page->okButton->getSelectedImage(),
                              page->upgradeButton->getNormalImage()}) {
    EXPECT_EQ(image->getDisplayedColor(), engine::Color3B::WHITE);
  }
  EXPECT_EQ(page->upgradeIcon->getDisplayedColor(), engine::Color3B(100, 100, 100));
  EXPECT_EQ(engine::testing::drawnLabel(page->upgradeLabel).drawn(), engine::Color3B(100, 100, 100));
}

TEST_F(ClassPageTest, MergeTakesTenForOneAndIsOffWhereItMustBe) {
  BattleScene* screen = openStageBattle();
  ASSERT_NE(screen, nullptr);
  struct Case {
    int classId;
    int grade;
    int count;
    bool enabled;
  };
  // Grade 5 is the highest, so 99 cards have nothing to merge into. Class 1 at grade 0 is refused
  // whatever the count, while its grade 1 follows the usual rule of ten.
  for (const Case& c : {Case{3, 3, 10, true}, Case{3, 3, 9, false}, Case{3, 5, 99, false}, Case{1, 0, 99, false},
                        Case{1, 1, 10, true}}) {
    EXPECT_EQ(ClassChangeLayer::canMerge(c.classId, c.grade) , false);
    cards(userData, c.classId, c.grade) = c.count;
    EXPECT_EQ(ClassChangeLayer::canMerge(c.classId, c.grade), c.enabled) << c.classId << " " << c.grade;
    // Back to zero, so the next case's first check starts without cards and no leftover sways the
    // grade the page picks later.
    cards(userData, c.classId, c.grade) = 0;
  }
  cards(userData, 3, 3) = 10;
  // Exactly the price of this merge: having just enough must pass and leave 0.
  userData->setOrbs(14500);
  ClassChangeLayer* page = openAddUnit(screen);
  ASSERT_NE(page, nullptr);
  page->nextSelectUnit(nullptr);
  page->nextSelectUnit(nullptr);
  ASSERT_EQ(page->selectedGrade, 3);
  ASSERT_TRUE(page->upgradeButton->isEnabled());
  page->cardUpgradeCallback(page->upgradeButton);
  // The question opens as the sub popup, over the add-unit dialog that stays in the main slot.
  ASSERT_NE(screen->dialogs.subPopup.get(), nullptr);
  EXPECT_EQ(screen->dialogs.subPopup.get()->upgradeCost, 14500);
  page->pop_upgradeCardCallback(nullptr);
  EXPECT_EQ(cards(userData, 3, 3), 0);
  EXPECT_EQ(cards(userData, 3, 4), 1);
  EXPECT_EQ(userData->getOrbs(), 0);
  EXPECT_FALSE(screen->dialogs.subPopup);
  // Loading into a fresh UserData shows that the merge was saved, not just changed in memory.
  UserData fresh;
  ASSERT_TRUE(fresh.loadGame());
  EXPECT_EQ(fresh.classCardCounts[2][4], 1);
}

TEST_F(ClassPageTest, AMergeAnswerWithABadGradeOrTooFewCardsWritesNoCard) {
  BattleScene* screen = openStageBattle();
  ASSERT_NE(screen, nullptr);
  userData->setOrbs(1e6);
  // Ten cards in both grades, so the bad grades below are not refused merely for a lack of cards
  // at 4 or 5. Class 25 is the last class and 5 the last grade, where a merge upward would index
  // past the grades.
  cards(userData, 25, 5) = 10;
  cards(userData, 25, 4) = 10;
  ClassChangeLayer* page = openAddUnit(screen);
  ASSERT_NE(page, nullptr);
  page->preSelectUnit(nullptr);
  ASSERT_EQ(page->selectedUnit->classId, 25);
  const auto before = userData->classCardCounts;
  for (int grade : {5, -1, 6}) {
    screen->showSubPopup(PopupLayer::showCardUpgradePop(4, nullptr, nullptr));
    // The popup is built for a valid grade and its value swapped afterwards, so the answer itself
    // has to check the grade.
    screen->dialogs.subPopup.get()->selectedValue = grade;
    page->pop_upgradeCardCallback(nullptr);
    EXPECT_EQ(userData->classCardCounts, before) << grade;
  }
  // One card short of the ten: neither the source count nor the target count may move.
  cards(userData, 25, 4) = 9;
  screen->showSubPopup(PopupLayer::showCardUpgradePop(4, nullptr, nullptr));
  page->pop_upgradeCardCallback(nullptr);
  EXPECT_EQ(cards(userData, 25, 4), 9);
  EXPECT_EQ(cards(userData, 25, 5), 10);
}

TEST_F(ClassPageTest, ANewUnitFromTheOpenSlotRowThroughBothDialogs) {
  BattleScene* screen = openStageBattle();
  ASSERT_NE(screen, nullptr);
  cards(userData, 4, 1) = 2;
  userData->setOrbs(1e7);
  ClassChangeLayer* page = openAddUnit(screen);
  ASSERT_NE(page, nullptr);
  EXPECT_TRUE(page->newUnitMode);
  for (int i = 0; i < 3; ++i) page->nextSelectUnit(nullptr);
  ASSERT_EQ(page->selectedGrade, 1);
  ASSERT_EQ(page->selectedUnit->classId, 4);
  // The price from the class table, not from the unit the page built.
  const double price = findClassStats(4)->classValue;
  ASSERT_GT(price, 0);
  const size_t roster = userData->unitList.size();

  // The first OK only asks for the name; nobody joins the roster until the name is confirmed.
  screen->pop_addUnitCallback(page->okButton);
  PopupLayer* nameDialog = screen->dialogs.subPopup.get();
  ASSERT_NE(nameDialog, nullptr);
  // Cancel returns to the class page as it was.
  screen->pop_unitNameCancelCallback(nullptr);
  EXPECT_FALSE(screen->dialogs.subPopup);
  EXPECT_EQ(page->selectedGrade, 1);
  EXPECT_EQ(userData->unitList.size(), roster);

  screen->pop_addUnitCallback(page->okButton);
  nameDialog = screen->dialogs.subPopup.get();
  ASSERT_NE(nameDialog, nullptr);
  nameDialog->inputText = "Brannoc";
  // Confirming the name closes both dialogs, the class page's included, so the checks from here on
  // go through userData and no longer through page.
  screen->pop_unitNameOKCallback(nullptr);
  EXPECT_FALSE(screen->dialogs.subPopup);
  EXPECT_FALSE(screen->dialogs.mainPopup);
  ASSERT_EQ(userData->unitList.size(), roster + 1);
  EXPECT_EQ(userData->unitList.back().customName, "Brannoc");
  EXPECT_EQ(userData->unitList.back().classId, 4);
  EXPECT_EQ(userData->unitList.back().grade, 1);
  EXPECT_EQ(cards(userData, 4, 1), 1);
  // The price is narrowed to float and rounded down before it is paid; the expected value repeats
  // those steps so that the exact comparison holds.
  EXPECT_EQ(userData->getOrbs(), 1e7 - std::floor(static_cast<float>(price)));
  UserData fresh;
  ASSERT_TRUE(fresh.loadGame());
  EXPECT_EQ(fresh.unitList.size(), roster + 1);
  EXPECT_EQ(fresh.classCardCounts[3][1], 1);
}

TEST_F(ClassPageTest, TooFewOrbsKeepsTheAddUnitDialogAndOpensNoName) {
  BattleScene* screen = openStageBattle();
  ASSERT_NE(screen, nullptr);
  userData->setOrbs(0);
  ClassChangeLayer* page = openAddUnit(screen);
  ASSERT_NE(page, nullptr);
  // With a free class, 0 orbs would be enough and the refusal below would not be tested.
  ASSERT_GT(findClassStats(page->selectedUnit->classId)->classValue, 0) << "the class shown first costs something";
  screen->pop_addUnitCallback(page->okButton);
  EXPECT_FALSE(screen->dialogs.subPopup);
  // The add-unit dialog stays open after the refusal.
  EXPECT_TRUE(screen->dialogs.mainPopup);
}

}  // namespace
}  // namespace scene_test
