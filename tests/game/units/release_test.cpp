// Releasing a unit: its items back into the inventory, its record gone, its orbs paid and the game
// saved at once; refused while the worn items would take the inventory past 450.
#include "game/units/Release.h"
#include "units_fixture.h"

namespace game_units_test {
namespace {

using ReleaseTest = UnitOpsTest;

// Remembers what comes back, in order, and stores it as the plain store would.
class RecordingReturn : public game::ItemReturn {
 public:
  explicit RecordingReturn(UserData& user) : store_(user) {}
  void returnItem(const Item& item) override {
    // The code is noted before the item is handed on, so codes holds the order of the calls
    // whatever the store does.
    codes.push_back(item.itemCode);
    store_.returnItem(item);
  }
  std::vector<int> codes;

 private:
  game::StoreItemReturn store_;
};

TEST_F(ReleaseTest, TheItemsComeOffTheRecordGoesTheOrbsArePaidAndItIsSaved) {
  engine::RefPtr<Unit> unit = fighter(1);
  // Slots 0 and 2 get items generated from different indexes, 10001 and 30001, which lets the
  // order of return be checked.
  wear(*unit, 0);
  wear(*unit, 2);
  // Both codes are read now because the release empties the slots.
  const int head = unit->equipment[0]->itemCode;
  const int weapon = unit->equipment[2]->itemCode;
  const size_t items = user->itemList.size();
  const size_t roster = user->unitList.size();
  const double orbs = user->getOrbs();
  // orbValue is filled in by this call, and the assertion makes sure the payment checked below is
  // more than zero.
  unit->processExchangeOrbValue();
  ASSERT_GT(unit->orbValue, 0);
  RecordingReturn back(*user);

  const game::ReleaseResult released = game::releaseUnit(*user, *unit, nullptr, back);
  ASSERT_TRUE(released.done());
  EXPECT_EQ(released.itemsReturned, 2);
  EXPECT_EQ(back.codes, (std::vector<int>{head, weapon}));
  for (const auto& worn : unit->equipment) EXPECT_EQ(worn, nullptr);
  EXPECT_EQ(user->itemList.size(), items + 2);
  EXPECT_FALSE(inRoster(unit->unitId));
  EXPECT_EQ(user->unitList.size(), roster - 1);
  EXPECT_EQ(user->rosterCount, static_cast<int>(roster - 1));
  EXPECT_DOUBLE_EQ(released.orbsPaid, unit->orbValue);
  EXPECT_DOUBLE_EQ(user->getOrbs(), orbs + unit->orbValue);

  const SaveContent saved = reloaded();
  ASSERT_EQ(saved.unitList.size(), roster - 1);
  // The fighter is held by its RefPtr, so its id can still be read after its record has left the
  // roster.
  for (const UnitDataInfo& record : saved.unitList) EXPECT_NE(record.unitId, unit->unitId);
  EXPECT_EQ(saved.itemList.size(), items + 2);
  EXPECT_EQ(saved.itemList.back().itemCode, weapon);
  EXPECT_DOUBLE_EQ(saved.orbs, user->getOrbs());
}

TEST_F(ReleaseTest, TheInventoryMustHoldEveryWornItem) {
  const struct {
    size_t stored;
    size_t worn;
    bool refused;
  } cases[] = {{448, 2, false}, {449, 2, true}, {450, 0, false}, {450, 1, true}, {0, 6, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.stored << " stored, " << c.worn << " worn");
    freshGame();
    engine::RefPtr<Unit> unit = fighter(0);
    // Six worn items fill slots 0 to 5. wear() caps the part at 3, so slots 3, 4 and 5 all take an
    // item generated from index 40001.
    for (size_t slot = 0; slot < c.worn; ++slot) wear(*unit, slot);
    // Blank records replace the new game's eight items, as the number stored is what decides. With
    // 448 stored and 2 worn the total is exactly 450 and passes; 449 and 2 make 451 and are
    // refused. A full inventory still allows the release of a unit that wears nothing.
    user->itemList.assign(c.stored, ItemDataInfo{});
    const size_t roster = user->unitList.size();
    const double orbs = user->getOrbs();
    game::StoreItemReturn store(*user);

    // The question is put before the release, and both have to give the same answer for the same
    // state.
    EXPECT_EQ(game::releaseRefusal(*user, *unit), c.refused ? game::Refusal::kInventoryFull : game::Refusal::kNone);
    const game::ReleaseResult released = game::releaseUnit(*user, *unit, nullptr, store);
    EXPECT_EQ(released.done(), !c.refused);
    if (c.refused) {
      EXPECT_EQ(released.itemsReturned, 0);
      EXPECT_EQ(user->itemList.size(), c.stored);
      EXPECT_EQ(unit->getEquipItemCount(), static_cast<int>(c.worn));
      EXPECT_EQ(user->unitList.size(), roster);
      EXPECT_DOUBLE_EQ(user->getOrbs(), orbs);
    } else {
      EXPECT_EQ(user->itemList.size(), c.stored + c.worn);
      EXPECT_LE(user->itemList.size(), game::kInventoryCapacity);
      EXPECT_EQ(user->unitList.size(), roster - 1);
    }
  }
}

TEST_F(ReleaseTest, TakingEverythingOffStoresTheUnitOnlyWhenSomethingCameOff) {
  engine::RefPtr<Unit> unit = fighter(0);
  game::StoreItemReturn store(*user);
  // The name is changed on the fighter alone, so the roster record shows it only after the unit
  // has been stored.
  unit->customName = "changed";  // what a store of the unit would write
  EXPECT_EQ(game::takeOffAllItems(*user, *unit, store), 0);
  EXPECT_NE(stored(*unit).customName, "changed");

  wear(*unit, 1);
  wear(*unit, 4);
  const size_t items = user->itemList.size();
  EXPECT_EQ(game::takeOffAllItems(*user, *unit, store), 2);
  EXPECT_EQ(user->itemList.size(), items + 2);
  EXPECT_EQ(unit->getEquipItemCount(), 0);
  EXPECT_EQ(stored(*unit).customName, "changed");
  // The record must show the slot as empty too, or a fighter built from it later would wear an
  // item that is also in the inventory.
  EXPECT_EQ(stored(*unit).equipment[1].part, 0);
}

}  // namespace
}  // namespace game_units_test
