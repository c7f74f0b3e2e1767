// Nothing the player does to units is lost: after a card merge, a class change, a new unit, a
// rebirth and a release, the save file reads back to the roster, cards and currencies the game holds;
// and an action interrupted by the back key or by the screen going away (the window closed) while
// its effect still plays leaves a save that holds either all of the action or none of it.
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "board_side_fixture.h"
#include "menus/TapMenuList.h"
#include "menus/TapMenuObj.h"
#include "menus/detail/UnitDetailLayer.h"
#include "menus/detail/classes/ClassChangeLayer.h"
#include "model/save/SaveFormat.h"
#include "popups/PopupLayer.h"

namespace scene_test {
namespace {

// What the player would miss: every unit as stored, the class cards, the currencies and the items.
struct Holdings {
  std::vector<UnitDataInfo> roster;
  // The first index is the class id less one: the cards of class 3 lie in row 2. Merging ten cards
  // in column 3 of that row adds one in column 4.
  std::array<std::array<int32_t, 6>, 25> cards{};
  double gold = 0;
  double orbs = 0;
  double crystals = 0;
  std::vector<ItemDataInfo> items;
  // Stored beside the list rather than derived from it, so the two can drift apart; the first test
  // checks that they agree.
  int32_t rosterCount = 0;

  explicit Holdings(const SaveContent& c)
      : roster(c.unitList), cards(c.classCardCounts), gold(c.gold), orbs(c.orbs), crystals(c.crystals),
        items(c.itemList), rosterCount(c.rosterCount) {
    // What a fighter's battle changes by the second is not what an action must keep.
    for (UnitDataInfo& unit : roster) {
      // Only the copied records are reset, so the content passed in is left alone and two
      // snapshots taken seconds apart in a fight can still be equal.
      unit.conditionTimer = unit.conditionLife = 0;
      unit.hp = 0;
      unit.isAlive = false;
      unit.reviveCountdown = 0;
      unit.buffs.clear();
    }
  }
  // Compares every member, so a field added to the struct counts at once, while differenceFrom
  // needs its own line for it.
  bool operator==(const Holdings&) const = default;

  // The first difference, named: a failure message that says what was lost.
  std::string differenceFrom(const Holdings& other) const {
    if (gold != other.gold || orbs != other.orbs || crystals != other.crystals) return "currencies";
    if (cards != other.cards) return "class cards";
    if (items != other.items) return "items";
    if (rosterCount != other.rosterCount) return "rosterCount";
    // Must come before the loop, which uses one index for both lists and would run past the end of
    // a shorter one.
    if (roster.size() != other.roster.size()) return "roster size";
    for (size_t i = 0; i < roster.size(); ++i) {
      const UnitDataInfo& a = roster[i];
      const UnitDataInfo& b = other.roster[i];
      const std::string unit = "unit " + std::to_string(a.unitId) + ": ";
      // Checked first, since two records that belong to different units would differ in many
      // fields and be reported under a misleading name.
      if (a.unitId != b.unitId || a.classId != b.classId || a.grade != b.grade) return unit + "identity";
      if (a.level != b.level || a.exp != b.exp) return unit + "level";
      if (a.classLevels != b.classLevels || a.classChangeCount != b.classChangeCount) return unit + "class levels";
      if (a.rebirthCount != b.rebirthCount) return unit + "rebirths";
      if (a.learnedSkills != b.learnedSkills || a.inheritedSkills != b.inheritedSkills ||
          a.activeSkills != b.activeSkills || a.classSkills != b.classSkills || a.passiveSkills != b.passiveSkills) {
        return unit + "skills";
      }
      if (a.equipment != b.equipment) return unit + "equipment";
      if (a.isJoined != b.isJoined || a.sortIndex != b.sortIndex) return unit + "join or order";
      if (a.bonusStats != b.bonusStats) return unit + "bonus stats";
      if (a.customName != b.customName) return unit + "name";
      // The catch-all for fields without a name above; thanks to it the result is "none" just when
      // operator== holds.
      if (!(a == b)) return unit + "other";
    }
    return "none";
  }

  std::string describe() const {
    std::ostringstream out;
    out << "gold " << gold << " orbs " << orbs << " crystals " << crystals << " items " << items.size()
        << " rosterCount " << rosterCount << " units:";
    for (const UnitDataInfo& u : roster) {
      out << " [" << u.unitId << " class " << u.classId << " grade " << u.grade << " level " << u.level << " reb "
          << u.rebirthCount << " " << u.customName << "]";
    }
    return out.str();
  }
};

class NothingLostTest : public BoardSideTest {
 protected:
  struct Action {
    const char* name;
    // The test is passed in because the actions are static functions and reach the player state
    // and the chosen row through it.
    std::function<void(NothingLostTest&, BattleScene*)> run;
  };

  // Opens a screen with the tutorial finished, ample currencies and the first unit's detail panel
  // showing. The funds and the level are changed here, so a caller takes its "before" snapshot
  // after this call.
  BattleScene* open(int mode) {
    userData->tutorialStep = 100;
    userData->setOrbs(1e9);
    userData->setCrystal(1e6);
    BattleScene* screen = openMainScreen(mode);
    if (!screen) return nullptr;
    // Taken anew from each screen, since the row belongs to the screen that built it and goes with
    // it.
    row = screen->tabView.tabLists[0]->menuObjList.at(0);
    row->rowUnit->setLevelUp(120);
    row->rowUnit->setUnitBattleStat(false);
    screen->openUnitDetail(row);
    return screen;
  }

  // What the game holds, at the file's precision (bonus stats are kept in hundredths).
  Holdings held() const {
    // The round trip rounds the values just as the file does: a bonus of 1.234 would stay so in
    // memory but read back as 1.23, and saved() could not match it.
    const std::optional<SaveContent> content = decodeSaveContent(encodeSaveContent(userData->toSaveContent()));
    EXPECT_TRUE(content.has_value());
    // After a failed decode the empty content stands in, because a fatal assertion cannot be used
    // in a function that returns a value.
    return Holdings(content ? *content : SaveContent{});
  }
  Holdings saved() const {
    // Loaded into a separate object, so reading the file does not overwrite the state the test
    // goes on playing with.
    UserData fresh;
    EXPECT_TRUE(fresh.loadGame());
    return Holdings(fresh.toSaveContent());
  }

  static ClassChangeLayer* classPage(BattleScene* screen) {
    ClassChangeLayer* page = screen->detailPanel->classChangePage();
    EXPECT_NE(page, nullptr);
    return page;
  }
  // The open-slot row's add-unit dialog, pressed with the panel closed as the player must.
  ClassChangeLayer* openAddUnit(BattleScene* screen) {
    screen->showUnitDetailLayer(false);
    tick(0.5f);
    screen->tabView.tabLists[0]->getOpenSlotBtnByUnitList()->slotOpenCallback(nullptr);
    PopupLayer* dialog = screen->dialogs.mainPopup.get();
    auto* page = dialog ? dynamic_cast<ClassChangeLayer*>(dialog->classPage) : nullptr;
    if (!page) ADD_FAILURE() << "no add-unit dialog";
    return page;
  }
  // Steps forward until the wanted class is selected. The class must be one that nextSelectUnit
  // reaches, as the loop has no other end.
  static void turnTo(ClassChangeLayer* page, int classId) {
    while (page->selectedUnit->classId != classId) page->nextSelectUnit(nullptr);
  }

  static void merge(NothingLostTest& t, BattleScene* screen) {
    t.userData->classCardCounts[2][3] = 10;
    const int merged = t.userData->classCardCounts[2][4];
    ClassChangeLayer* page = classPage(screen);
    turnTo(page, 3);
    // The page was opened before the cards were granted, so it is refreshed to take in both the
    // new count and the class just turned to.
    page->updateCurrentUnitInfo(true);
    page->cardUpgradeCallback(page->upgradeButton);
    // The call before only asks; the cards change when this answer is given.
    page->pop_upgradeCardCallback(nullptr);
    EXPECT_EQ(t.userData->classCardCounts[2][4], merged + 1);
  }
  static void changeClass(NothingLostTest& t, BattleScene* screen) {
    t.userData->classCardCounts[5][0] = 1;
    ClassChangeLayer* page = classPage(screen);
    turnTo(page, 6);
    page->updateCurrentUnitInfo(true);
    screen->detailPanel->changeClassCallback(page->okButton);
    screen->detailPanel->pop_changeClassOKCallback(nullptr);
    EXPECT_EQ(t.row->rowUnit->classId, 6);
  }
  static void addUnit(NothingLostTest& t, BattleScene* screen) {
    t.userData->classCardCounts[3][1] = 1;
    const size_t roster = t.userData->unitList.size();
    ClassChangeLayer* page = t.openAddUnit(screen);
    ASSERT_NE(page, nullptr);
    turnTo(page, 4);
    page->updateCurrentUnitInfo(true);
    // This answer leads only to the name dialog. The unit joins the roster once the name is
    // confirmed, hence the count taken at the top.
    screen->pop_addUnitCallback(page->okButton);
    if (!screen->dialogs.subPopup) {
      ADD_FAILURE() << "no name dialog";
      return;
    }
    screen->dialogs.subPopup.get()->inputText = "Orla";
    screen->pop_unitNameOKCallback(nullptr);
    EXPECT_EQ(t.userData->unitList.size(), roster + 1);
  }
  static void rebirth(NothingLostTest& t, BattleScene* screen) {
    screen->detailPanel->rebirthCallback(nullptr);
    ASSERT_TRUE(screen->dialogs.mainPopup) << "the rebirth question";
    screen->pop_rebirthCallback(nullptr);
    // Already true with no time ticked since the answer: the level does not wait for the effect to
    // finish.
    EXPECT_EQ(t.row->rowUnit->level, 1);
  }
  static void release(NothingLostTest& t, BattleScene* screen) {
    const size_t roster = t.userData->unitList.size();
    screen->detailPanel->dischargeCallback(nullptr);
    ASSERT_TRUE(screen->dialogs.mainPopup) << "the release question";
    screen->pop_dischargeCallback(nullptr);
    // The unit leaves the roster at the answer, not at the end of the effect.
    EXPECT_EQ(t.userData->unitList.size(), roster - 1);
  }

  // The order matters: the interrupted-effect test picks rebirth and release as entries 3 and 4,
  // so a new action belongs at the end.
  const std::vector<Action> actions = {
      {"merge", merge}, {"class change", changeClass}, {"new unit", addUnit}, {"rebirth", rebirth}, {"release", release},
  };

  TapMenuObj* row = nullptr;
};

TEST_F(NothingLostTest, TheSaveReadsBackToWhatTheGameHoldsAfterEachAction) {
  for (const int mode : {BattleScene::kModeStageBattle, BattleScene::kModeWorldMap}) {
    for (const Action& action : actions) {
      BattleScene* screen = open(mode);
      ASSERT_NE(screen, nullptr) << action.name;
      const Holdings before = held();
      action.run(*this, screen);
      const Holdings after = held();
      // Without this an action that was quietly refused might pass, as an untouched save can also
      // equal an untouched game.
      EXPECT_NE(after, before) << action.name << " changed nothing";
      // Nothing here calls saveGame, so the action must have written the file itself.
      EXPECT_TRUE(saved() == after) << action.name << " in mode " << mode << ": "
                                    << saved().differenceFrom(after) << "\nsaved: " << saved().describe()
                                    << "\nheld:  " << after.describe();
      EXPECT_EQ(after.rosterCount, static_cast<int32_t>(after.roster.size())) << action.name;
    }
  }
}

// The effects of rebirth and release outlast the answer: the back key closes the panel under them,
// and the screen may go while they play. The save already holds the whole action either way.
TEST_F(NothingLostTest, AnInterruptedEffectLeavesTheWholeActionSaved) {
  for (const bool windowClosed : {false, true}) {
    for (const Action& action : {actions[3], actions[4]}) {
      BattleScene* screen = open(BattleScene::kModeWorldMap);
      ASSERT_NE(screen, nullptr) << action.name;
      // Does not keep the screen alive, so a null later shows that the screen was truly destroyed.
      engine::WeakRef<BattleScene> alive(screen);
      action.run(*this, screen);
      // Taken before the effect has played, so the later comparison also fails if the effect
      // itself changes the save.
      const Holdings after = held();
      tick(0.5f);
      if (windowClosed) {
        director()->replaceScene(engine::Scene::create());
        frames(1);
        EXPECT_EQ(alive.get(), nullptr) << action.name;
      } else {
        screen->onKeyReleased(BattleScene::kBackKey, nullptr);
        EXPECT_FALSE(screen->detailPanel->isOpen) << action.name;
      }
      // The rest of the effect and its notice play out, or find their screen gone.
      tick(3.f);
      EXPECT_TRUE(saved() == after) << action.name << (windowClosed ? " window closed" : " back key") << ": "
                                    << saved().differenceFrom(after) << "\nsaved: " << saved().describe()
                                    << "\nheld:  " << after.describe();
    }
  }
}

// Questions still open when the window closes were never answered: nothing of them is paid or saved.
TEST_F(NothingLostTest, AnUnansweredQuestionLeavesTheSaveAsItWas) {
  struct Question {
    const char* name;
    std::function<void(BattleScene*)> open;
  };
  const std::vector<Question> questions = {
      {"new unit's name",
       [this](BattleScene* screen) {
         UserData::getInstance()->classCardCounts[3][1] = 1;
         ClassChangeLayer* page = openAddUnit(screen);
         ASSERT_NE(page, nullptr);
         turnTo(page, 4);
         page->updateCurrentUnitInfo(true);
         screen->pop_addUnitCallback(page->okButton);
         // The class has been chosen, but without a name nothing is paid yet.
         EXPECT_TRUE(screen->dialogs.subPopup);
       }},
      {"class change",
       [](BattleScene* screen) {
         UserData::getInstance()->classCardCounts[5][0] = 1;
         ClassChangeLayer* page = classPage(screen);
         turnTo(page, 6);
         page->updateCurrentUnitInfo(true);
         screen->detailPanel->changeClassCallback(page->okButton);
         EXPECT_TRUE(screen->dialogs.mainPopup);
       }},
      {"merge",
       [](BattleScene* screen) {
         UserData::getInstance()->classCardCounts[2][3] = 10;
         ClassChangeLayer* page = classPage(screen);
         turnTo(page, 3);
         page->updateCurrentUnitInfo(true);
         page->cardUpgradeCallback(page->upgradeButton);
         EXPECT_TRUE(screen->dialogs.subPopup);
       }},
      {"release",
       [](BattleScene* screen) {
         screen->detailPanel->dischargeCallback(nullptr);
         EXPECT_TRUE(screen->dialogs.mainPopup);
       }},
      {"rebirth",
       [](BattleScene* screen) {
         screen->detailPanel->rebirthCallback(nullptr);
         EXPECT_TRUE(screen->dialogs.mainPopup);
       }},
  };
  for (const Question& question : questions) {
    BattleScene* screen = open(BattleScene::kModeWorldMap);
    ASSERT_NE(screen, nullptr) << question.name;
    // Writes the funds and level set by open(), which gives a known file to compare with. The
    // cards granted by a question afterwards exist only in memory, so a save made while it is open
    // could show up as a difference.
    ASSERT_TRUE(userData->saveGame(1));
    const Holdings before = saved();
    question.open(screen);
    tick(0.2f);
    director()->replaceScene(engine::Scene::create());
    frames(1);
    // Gives anything still delayed its chance to run before the file is read.
    tick(1.f);
    EXPECT_TRUE(saved() == before) << question.name << ": " << saved().differenceFrom(before)
                                   << "\nsaved: " << saved().describe() << "\nbefore: " << before.describe();
  }
}

}  // namespace
}  // namespace scene_test
