// Best equip: the head, body and weapon slots each take the dearest wearable item of the inventory
// when it is strictly dearer than what is worn; accessories stay; what gave way is back in the
// inventory and the unit is stored with its stats recomputed.
#include "game/items/BestEquip.h"
#include "items_fixture.h"

namespace game_items_test {
namespace {

using BestEquipTest = ItemOpsTest;

TEST_F(BestEquipTest, EachSlotTakesTheDearestWearableItemOnlyWhenStrictlyDearer) {
  const struct {
    const char* name;
    std::vector<ItemDataInfo> stored;  // the foreign weapon's kind is filled in below
    std::map<int, ItemDataInfo> worn;
    Ids wornAfter;
    Ids storedAfter;
    std::vector<int> slotsChanged;
  } cases[] = {
      {"EmptySlotsTakeTheDearest",
       {item(kHead, 100), item(kHead, 300), item(kHead, 200), item(kBody, 50)},
       {},
       {300, 50, 0, 0, 0, 0},
       {100, 200},
       {0, 1}},
      {"AsDearAsTheWornOneStays", {item(kHead, 500)}, {{0, item(kHead, 500)}}, {500, 0, 0, 0, 0, 0}, {500}, {}},
      {"DearerReplacesAndTheWornOneGoesToTheEnd",
       {item(kHead, 600), item(kBody, 10)},
       {{0, item(kHead, 500)}},
       {600, 10, 0, 0, 0, 0},
       {500},
       {0, 1}},
      {"TheFirstOfEqualPricesWins",
       {item(kBody, 900, 0), item(kBody, 900, 0), item(kBody, 700)},
       {},
       {0, 900, 0, 0, 0, 0},
       {900, 700},
       {1}},
      {"AWeaponOfAnotherFamilyIsPassedOver",
       {item(kWeapon, 9000, -2), item(kWeapon, 2000, -1)},
       {},
       {0, 0, 2000, 0, 0, 0},
       {9000},
       {2}},
      {"AccessoriesAreLeftAsTheyAre",
       {item(kAccessory, 99999, 31), item(kAccessory, 88888, 0)},
       {{3, item(kAccessory, 1, 31)}},
       {0, 0, 0, 1, 0, 0},
       {99999, 88888},
       {}},
      {"AnEmptyInventoryChangesNothing", {}, {{2, item(kWeapon, 3000, -1)}}, {0, 0, 3000, 0, 0, 0}, {}, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Weapon kinds: -1 the unit's own family, -2 another.
    auto kinds = [this](ItemDataInfo r) {
      if (r.equipKind == -1) r.equipKind = ownKind();
      if (r.equipKind == -2) r.equipKind = foreignKind();
      return r;
    };
    std::vector<ItemDataInfo> stored;
    for (const ItemDataInfo& r : c.stored) stored.push_back(kinds(r));
    std::map<int, ItemDataInfo> worn;
    for (const auto& [slot, r] : c.worn) worn[slot] = kinds(r);
    start(stored, worn);
    // The two equal bodies told apart by their codes, which do not count in the price.
    const bool equalBodies = std::string(c.name) == "TheFirstOfEqualPricesWins";
    if (equalBodies) user->itemList[0].itemCode += 1;
    const double attackBefore = unit->attack;
    game::StoreInventory inventory(*user);

    const game::BestEquipResult best = game::bestEquip(*user, *unit, inventory);
    EXPECT_TRUE(best.done());
    EXPECT_EQ(wornIds(), c.wornAfter);
    EXPECT_EQ(storedIds(), c.storedAfter);
    EXPECT_EQ(recordWornIds(), c.wornAfter);
    EXPECT_EQ(best.slotsChanged, c.slotsChanged);
    if (!c.slotsChanged.empty()) {
      EXPECT_GT(unit->attack, attackBefore);
    }
    if (equalBodies) {
      EXPECT_EQ(unit->equipment[1]->itemCode, item(kBody, 900).itemCode + 1);
    }
  }
}

TEST_F(BestEquipTest, TheWornItemGoesBackASecondPressChangesNothingAndTheSaveHoldsTheUnit) {
  start({item(kHead, 800), item(kBody, 50)}, {{0, item(kHead, 500)}});
  game::StoreInventory inventory(*user);
  const game::BestEquipResult best = game::bestEquip(*user, *unit, inventory);
  EXPECT_EQ(best.itemsReturned, 1);
  EXPECT_EQ(wornIds(), (Ids{800, 50, 0, 0, 0, 0}));
  EXPECT_EQ(storedIds(), (Ids{500}));
  // Nothing better is left: a second press changes nothing.
  EXPECT_TRUE(game::bestEquip(*user, *unit, inventory).slotsChanged.empty());
  EXPECT_EQ(storedIds(), (Ids{500}));
  // The saved game holds the unit as it now stands.
  user->saveGame(1);
  const SaveContent saved = reloaded();
  for (const UnitDataInfo& record : saved.unitList) {
    if (record.unitId == unit->unitId) {
      EXPECT_EQ(record.equipment[0].attack, 800);
    }
  }
}

}  // namespace
}  // namespace game_items_test
