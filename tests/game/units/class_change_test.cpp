// The class change: the class's orbs and one card paid (none for the free starting cards), a weapon
// the new class cannot wield sent back to the inventory, the unit stored under the new class and
// saved; each refusal, in the order the player is told, changes nothing.
#include "game/units/ClassCards.h"
#include "game/units/ClassChange.h"
#include "units_fixture.h"

namespace game_units_test {
namespace {

constexpr size_t kWeaponSlot = 2;

class ClassChangeTest : public UnitOpsTest {
 protected:
  // The weapon family a class wields.
  static int familyOf(int classId) { return fighterOf(recordOf(classId))->equipKind; }
  static UnitDataInfo recordOf(int classId) {
    UnitDataInfo record;
    record.classId = classId;
    record.level = 1;
    record.unitId = 99;
    return record;
  }
  // A class other than the unit's whose weapon family is (or is not) the unit's.
  static int classWithFamily(const Unit& unit, bool same) {
    for (int classId = 3; classId <= game::kCardClassCount; ++classId) {
      if ((familyOf(classId) == unit.equipKind) == same) return classId;
    }
    return 0;
  }
  // A weapon of the unit's own family in its hand.
  static void arm(Unit& unit) {
    wear(unit, kWeaponSlot);
    unit.equipment[kWeaponSlot]->equipKind = unit.equipKind;
  }
  void holdCards(int classId, int grade, int count) {
    user->classCardCounts[static_cast<size_t>(classId - 1)][static_cast<size_t>(grade)] = count;
  }
  int cards(int classId, int grade) const {
    return user->classCardCounts[static_cast<size_t>(classId - 1)][static_cast<size_t>(grade)];
  }
};

TEST_F(ClassChangeTest, TheChangePaysOneCardTakesOffABarredWeaponAndIsSaved) {
  for (const bool sameFamily : {false, true}) {
    SCOPED_TRACE(sameFamily ? "a weapon the class wields" : "a weapon the class cannot wield");
    freshGame();
    engine::RefPtr<Unit> unit = fighter(0);
    arm(*unit);
    const int target = classWithFamily(*unit, sameFamily);
    ASSERT_NE(target, 0);
    holdCards(target, 2, 3);
    user->setOrbs(5000);
    const size_t items = user->itemList.size();
    const int changes = unit->classChangeCount;
    game::StoreItemReturn store(*user);

    EXPECT_EQ(game::weaponBarredByClass(*unit, target), !sameFamily);
    const game::ClassChangeResult changed = game::changeClass(*user, *unit, target, 2, 1200, store, nullptr, false);
    ASSERT_TRUE(changed.done());
    EXPECT_EQ(changed.weaponOff, !sameFamily);
    EXPECT_EQ(changed.fighter, nullptr);  // no board to rebuild it on
    EXPECT_DOUBLE_EQ(user->getOrbs(), 3800);
    EXPECT_EQ(cards(target, 2), 2);
    EXPECT_EQ(unit->classId, target);
    EXPECT_EQ(unit->grade, 2);
    EXPECT_EQ(unit->classLevels[static_cast<size_t>(target - 1)], 1);
    EXPECT_EQ(unit->classChangeCount, changes + 1);
    EXPECT_EQ(unit->equipment[kWeaponSlot] == nullptr, !sameFamily);
    EXPECT_EQ(user->itemList.size(), items + (sameFamily ? 0 : 1));

    EXPECT_EQ(stored(*unit).classId, target);
    EXPECT_EQ(stored(*unit).grade, 2);
    const SaveContent saved = reloaded();
    EXPECT_EQ(saved.unitList.front().classId, target);
    EXPECT_EQ(saved.unitList.front().classChangeCount, changes + 1);
    EXPECT_DOUBLE_EQ(saved.orbs, 3800);
    EXPECT_EQ(saved.itemList.size(), user->itemList.size());
  }
}

TEST_F(ClassChangeTest, AHigherGradeOfTheOwnClassIsAChangeAndTheFreeCardsNeverRunOut) {
  engine::RefPtr<Unit> unit = fighter(0);
  const int own = unit->classId;
  ASSERT_TRUE(game::isFreeStartingCard(own, 0));
  holdCards(own, 1, 1);
  const int freeCards = cards(own, 0);
  game::StoreItemReturn store(*user);
  user->setOrbs(0);

  ASSERT_TRUE(game::changeClass(*user, *unit, own, 1, 0, store, nullptr, false).done());
  EXPECT_EQ(unit->grade, 1);
  EXPECT_EQ(cards(own, 1), 0);
  // The other starting class at grade C: free, whatever the count says.
  const int other = own == 1 ? 2 : 1;
  holdCards(other, 0, 0);
  ASSERT_TRUE(game::changeClass(*user, *unit, other, 0, 0, store, nullptr, false).done());
  EXPECT_EQ(unit->classId, other);
  EXPECT_EQ(cards(other, 0), 0);
  EXPECT_EQ(cards(own, 0), freeCards);
}

TEST_F(ClassChangeTest, EachRefusalComesInItsOrderAndChangesNothing) {
  struct Case {
    const char* what;
    int grade;        // of the target class; -1 and 6 are outside the card table
    bool ownClass;    // the unit's own class at its own grade
    double orbs;      // held, against a price of 1000
    int cardsHeld;
    bool fullWithBarredWeapon;
    game::Refusal refusal;
  };
  const Case cases[] = {
      {"grade below the table", -1, false, 1e9, 9, false, game::Refusal::kOutOfRange},
      {"grade above the table", 6, false, 1e9, 9, false, game::Refusal::kOutOfRange},
      {"orbs short, no card either", 2, false, 999, 0, true, game::Refusal::kShortOfOrbs},
      {"the own class and grade", 0, true, 1e9, 9, false, game::Refusal::kNotAnUpgrade},
      {"no card", 2, false, 1000, 0, true, game::Refusal::kNoCard},
      {"no room for the weapon", 2, false, 1000, 1, true, game::Refusal::kInventoryFull},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    freshGame();
    engine::RefPtr<Unit> unit = fighter(0);
    arm(*unit);
    const int target = c.ownClass ? unit->classId : classWithFamily(*unit, false);
    if (game::isCardInTable(target, c.grade)) holdCards(target, c.grade, c.cardsHeld);
    user->setOrbs(c.orbs);
    if (c.fullWithBarredWeapon) user->itemList.assign(game::kInventoryCapacity, ItemDataInfo{});
    const auto cardsBefore = user->classCardCounts;
    const size_t items = user->itemList.size();
    const int classBefore = unit->classId;
    game::StoreItemReturn store(*user);

    EXPECT_EQ(game::classChangeRefusal(*user, *unit, target, c.grade, 1000), c.refusal);
    const game::ClassChangeResult changed =
        game::changeClass(*user, *unit, target, c.grade, 1000, store, nullptr, false);
    EXPECT_EQ(changed.refusal, c.refusal);
    EXPECT_EQ(unit->classId, classBefore);
    EXPECT_NE(unit->equipment[kWeaponSlot], nullptr);
    EXPECT_EQ(user->classCardCounts, cardsBefore);
    EXPECT_DOUBLE_EQ(user->getOrbs(), c.orbs);
    EXPECT_EQ(user->itemList.size(), items);
  }
  // With room, the last case goes ahead.
  user->itemList.pop_back();
  engine::RefPtr<Unit> unit = fighter(0);
  arm(*unit);
  game::StoreItemReturn store(*user);
  EXPECT_TRUE(game::changeClass(*user, *unit, classWithFamily(*unit, false), 2, 1000, store, nullptr, false).done());
  EXPECT_EQ(user->itemList.size(), game::kInventoryCapacity);
}

}  // namespace
}  // namespace game_units_test
