// Putting items on and taking them off: what a unit may wear, which slot an item goes into, where the
// item worn there goes, the stats recomputed and the unit stored when the item lands.
#include "game/items/Equip.h"
#include "items_fixture.h"

namespace game_items_test {
namespace {

using EquipTest = ItemOpsTest;

TEST_F(EquipTest, OnlyWeaponsOfAnotherFamilyAreBarred) {
  const struct {
    int part;
    // The table's -1 and -2 are placeholders that the loop swaps for real kinds. Weapon kind 30 is
    // wearable outside the family rule, while its neighbour 29 is not.
    int kind;  // 0: none, -1: the unit's own family, -2: another family, else as it stands
    bool wearable;
  } cases[] = {{kHead, 0, true},      {kBody, 0, true},        {kWeapon, -1, true}, {kWeapon, -2, false},
               {kWeapon, 29, false},  {kWeapon, 30, true},     {kAccessory, 31, true}, {kAccessory, 33, true},
               {kAccessory, 0, true}};
  for (const auto& c : cases) {
    const int kind = c.kind == -1 ? ownKind() : c.kind == -2 ? foreignKind() : c.kind;
    SCOPED_TRACE(testing::Message() << "part " << c.part << ", kind " << kind);
    const engine::RefPtr<Item> shown = made(item(c.part, 100, kind));
    // The yes-or-no answer and the refusal must agree, so both are checked on the same item.
    EXPECT_EQ(game::canWear(*unit, *shown), c.wearable);
    EXPECT_EQ(game::equipRefusal(*unit, *shown), c.wearable ? game::Refusal::kNone : game::Refusal::kCannotWear);
  }
  // An empty record is no item at all and is refused, even though it is not a weapon of another
  // family.
  EXPECT_EQ(game::equipRefusal(*unit, *made(ItemDataInfo{})), game::Refusal::kCannotWear);
}

// Each case starts from a unit wearing a head (901), its own weapon (903) and accessories of kinds 31
// and 32 in slots 4 and 5 (and one of kind 33 in slot 3 when `slot3Worn`), with the inventory
// {101, 201, 301, 401, 402, 302}.
struct DropCase {
  // Also becomes the test's name through the generator at the end, so it must be unique and free
  // of spaces and punctuation.
  const char* name;
  bool slot3Worn;
  int fromSlot;    // kFromInventory: the inventory's item `id`; else the unit's item in that slot
  // Looked up for inventory cases; when the item comes from a slot, the slot decides and this just
  // names it for the reader.
  int id;
  // -1 aims nowhere. The aim decides for an accessory without a kind and for a worn accessory
  // being moved; heads, bodies and weapons go to their own slot regardless.
  int aimedSlot;
  Ids wornAfter;
  Ids storedAfter;
  // -1 when no slot was free and the item stayed in the inventory, which still counts as done and
  // not as a refusal.
  int slot;        // where it went
  // The slot that took the displaced item in a swap between slots; -1 when that item went to the
  // inventory or nothing was displaced.
  int swappedTo;
};

// GoogleTest finds this by argument lookup, so it must stay in DropCase's namespace; without it a
// failure would print the raw bytes of the case.
void PrintTo(const DropCase& c, std::ostream* os) { *os << c.name; }

class EquipDropTest : public ItemOpsTest, public ::testing::WithParamInterface<DropCase> {};

// Dresses the unit, fills the inventory, picks the item up from its source and drops it once. The
// result, the unit, the inventory and the unit's stored record are then compared with the case.
TEST_P(EquipDropTest, TheItemLandsByTheRulesAndTheUnitIsStored) {
  const DropCase& c = GetParam();
  std::map<int, ItemDataInfo> worn = {{0, item(kHead, 901)}, {2, item(kWeapon, 903, 0)},
                                      {4, item(kAccessory, 931, 31)}, {5, item(kAccessory, 932, 32)}};
  if (c.slot3Worn) worn[3] = item(kAccessory, 933, 33);
  start({}, worn);
  // Gives the worn weapon the unit's own family, so that the case which drops 903 back has a
  // weapon the unit may wear.
  unit->equipment[2]->equipKind = ownKind();
  user->itemList = {item(kHead, 101),         item(kBody, 201),         item(kWeapon, 301, ownKind()),
                    item(kAccessory, 401, 31), item(kAccessory, 402, 0), item(kWeapon, 302, foreignKind())};
  game::StoreInventory inventory(*user);
  // Keeps the taken-off item alive after the block below ends; dropped is a plain pointer and owns
  // nothing.
  engine::RefPtr<Item> held;
  Item* dropped = nullptr;
  if (c.fromSlot == game::kFromInventory) {
    dropped = find(inventory, c.id);
  } else {
    const game::TakeOff off = game::takeOffItem(*user, *unit, c.fromSlot);
    ASSERT_TRUE(off.done());
    held = off.item;
    dropped = held.get();
  }
  ASSERT_NE(dropped, nullptr);
  // Read after any taking off, so for an item from a slot it is already the value without that
  // item.
  const double attackBefore = unit->attack;

  const game::EquipResult equipped = game::equipItem(*user, *unit, *dropped, c.fromSlot, c.aimedSlot, inventory);
  ASSERT_TRUE(equipped.done());
  EXPECT_EQ(equipped.slot, c.slot);
  EXPECT_EQ(equipped.swappedTo, c.swappedTo);
  EXPECT_EQ(wornIds(), c.wornAfter);
  EXPECT_EQ(storedIds(), c.storedAfter);
  EXPECT_EQ(recordWornIds(), c.wornAfter);
  // The stats follow what the unit wears.
  if (c.slot >= 0 && c.fromSlot == game::kFromInventory) {
    // Tests for a difference and not a gain, because a drop may put on something weaker: head 101
    // replaces head 901. Items from a slot are left out, since putting one back can restore the
    // old stats.
    EXPECT_NE(unit->attack, attackBefore);
  }
}

// Items are named by their attack, and the worn list runs head, body, weapon, then three accessory
// slots. When head 101 replaces 901, 101 leaves the front of the inventory and 901 joins its end.
// Accessory 401 of kind 31 goes to slot 4, where that kind is worn, despite aiming at 3. Accessory
// 402 has no kind, so it takes the aimed accessory slot or else the first free one. Moving 932
// from slot 5 to 4 sends 931 to 5 and leaves the inventory alone.
INSTANTIATE_TEST_SUITE_P(
    FromEachPlaceToEachSlot, EquipDropTest,
    ::testing::Values(
        DropCase{"HeadReplacesTheWornHeadWhichGoesToTheInventory", false, game::kFromInventory, 101, -1,
                 {101, 0, 903, 0, 931, 932}, {201, 301, 401, 402, 302, 901}, 0, -1},
        DropCase{"BodyIntoTheEmptyBodySlotWhateverTheAim", false, game::kFromInventory, 201, 5, {901, 201, 903, 0, 931, 932},
                 {101, 301, 401, 402, 302}, 1, -1},
        DropCase{"OwnWeaponReplacesTheWornOne", false, game::kFromInventory, 301, -1, {901, 0, 301, 0, 931, 932},
                 {101, 201, 401, 402, 302, 903}, 2, -1},
        DropCase{"KindAccessoryReplacesTheWornOneOfItsKindWhateverTheAim", false, game::kFromInventory, 401, 3,
                 {901, 0, 903, 0, 401, 932}, {101, 201, 301, 402, 302, 931}, 4, -1},
        DropCase{"KindlessAccessoryIntoTheAimedSlot", false, game::kFromInventory, 402, 5, {901, 0, 903, 0, 931, 402},
                 {101, 201, 301, 401, 302, 932}, 5, -1},
        DropCase{"KindlessAccessoryAimedNowhereFillsTheFirstFreeSlot", false, game::kFromInventory, 402, -1,
                 {901, 0, 903, 402, 931, 932}, {101, 201, 301, 401, 302}, 3, -1},
        DropCase{"AnAimAtAHeadSlotIsNoAccessorySlot", false, game::kFromInventory, 402, 0, {901, 0, 903, 402, 931, 932},
                 {101, 201, 301, 401, 302}, 3, -1},
        DropCase{"NoFreeAccessorySlotLeavesItInTheInventory", true, game::kFromInventory, 402, -1,
                 {901, 0, 903, 933, 931, 932}, {101, 201, 301, 401, 402, 302}, -1, -1},
        DropCase{"WornAccessoriesSwapSlots", false, 5, 932, 4, {901, 0, 903, 0, 932, 931}, {101, 201, 301, 401, 402, 302}, 4,
                 5},
        DropCase{"AWornWeaponDroppedBackIsWornAgain", false, 2, 903, -1, {901, 0, 903, 0, 931, 932},
                 {101, 201, 301, 401, 402, 302}, 2, -1},
        DropCase{"AWornHeadGoesBackIntoItsOwnSlot", false, 0, 901, 4, {901, 0, 903, 0, 931, 932},
                 {101, 201, 301, 401, 402, 302}, 0, -1}),
    [](const ::testing::TestParamInfo<DropCase>& info) { return std::string(info.param.name); });

TEST_F(EquipTest, AnItemTheUnitCannotWearChangesNothing) {
  start({item(kWeapon, 302, foreignKind())}, {{2, item(kWeapon, 903, ownKind())}});
  game::StoreInventory inventory(*user);
  unit->customName = "changed";  // what a store of the unit would write
  const game::EquipResult refused = game::equipItem(*user, *unit, *find(inventory, 302), game::kFromInventory, -1,
                                                    inventory);
  EXPECT_EQ(refused.refusal, game::Refusal::kCannotWear);
  EXPECT_EQ(wornIds(), (Ids{0, 0, 903, 0, 0, 0}));
  EXPECT_EQ(storedIds(), (Ids{302}));
  // The changed name lives in the unit alone; finding it in the record would mean that a refused
  // item still caused a store.
  EXPECT_NE(stored(*unit).customName, "changed");
}

TEST_F(EquipTest, TakingOffNeedsRoomForOneMoreItemAndAnItemThere) {
  const struct {
    size_t stored;
    int slot;
    // The inventory holds 450: with 449 there is room for the item, with 450 there is not. Slots 6
    // and -1 lie outside the six slots and answer like an empty one.
    game::Refusal refusal;
  } cases[] = {{449, 0, game::Refusal::kNone},        {450, 0, game::Refusal::kInventoryFull},
               {0, 1, game::Refusal::kNothingWorn},   {0, 3, game::Refusal::kNothingWorn},
               {0, 6, game::Refusal::kNothingWorn},   {0, -1, game::Refusal::kNothingWorn}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.stored << " stored, slot " << c.slot);
    // Slot 3 gets an empty record, which has to count as nothing worn.
    start(std::vector<ItemDataInfo>(c.stored, item(kBody, 5)), {{0, item(kHead, 901)}, {3, ItemDataInfo{}}});
    EXPECT_EQ(game::takeOffRefusal(*user, *unit, c.slot), c.refusal);
    const game::TakeOff off = game::takeOffItem(*user, *unit, c.slot);
    EXPECT_EQ(off.refusal, c.refusal);
    EXPECT_EQ(off.item != nullptr, off.done());
    EXPECT_EQ(wornIds()[0], off.done() ? 0 : 901);
    // The size stays the same even on success, because the item goes to the caller's hand and not
    // to the inventory. The free place is just checked in advance.
    EXPECT_EQ(user->itemList.size(), c.stored);
  }
}

// Follows an item through both ways of letting go: back into its slot, which leaves the record
// alone, and into the inventory, which stores the unit.
TEST_F(EquipTest, AnItemInTheHandIsStoredOnlyWhereItLands) {
  start({item(kBody, 201)}, {{0, item(kHead, 901)}, {2, item(kWeapon, 903, ownKind())}});
  const double attackWorn = unit->attack;
  game::TakeOff off = game::takeOffItem(*user, *unit, 0);
  ASSERT_TRUE(off.done());
  EXPECT_EQ(off.item->attack, 901);
  EXPECT_LT(unit->attack, attackWorn);  // the stats follow at once
  EXPECT_EQ(recordWornIds(), (Ids{901, 0, 903, 0, 0, 0}));  // the record waits for the landing

  // Back into its slot while it is free.
  EXPECT_TRUE(game::putBackItem(*user, *unit, *off.item, 0));
  EXPECT_EQ(unit->attack, attackWorn);
  EXPECT_EQ(recordWornIds(), (Ids{901, 0, 903, 0, 0, 0}));
  EXPECT_FALSE(game::putBackItem(*user, *unit, *off.item, 0));  // taken now
  // Slot 6 is past the last one. Like the occupied slot before it, it returns false and leaves
  // what is worn unchanged.
  EXPECT_FALSE(game::putBackItem(*user, *unit, *off.item, 6));
  EXPECT_EQ(wornIds(), (Ids{901, 0, 903, 0, 0, 0}));

  // Into the inventory: at its end, the unit stored without it.
  off = game::takeOffItem(*user, *unit, 2);
  ASSERT_TRUE(off.done());
  game::StoreInventory inventory(*user);
  // This is the landing: it appends 903 after 201 and writes the unit, so the record loses the
  // weapon it still listed while the item was in the hand.
  game::unequipItem(*user, *unit, *off.item, inventory);
  EXPECT_EQ(storedIds(), (Ids{201, 903}));
  EXPECT_EQ(recordWornIds(), (Ids{901, 0, 0, 0, 0, 0}));
  EXPECT_EQ(inventory.items().back()->attack, 903);
}

TEST_F(EquipTest, TheStoreInventoryTakesTheItemItShowedAndShowsWhatComesBack) {
  start({item(kHead, 101), item(kHead, 102), item(kHead, 101)});
  game::StoreInventory inventory(*user);
  // A copy of the list, so its indexes still hold after takeItem() shortens the inventory's own.
  const std::vector<Item*> shown = inventory.items();
  ASSERT_EQ(shown.size(), 3u);
  // The item must be matched by identity. Removing the first record equal to it would leave {102,
  // 101} instead of {101, 102}.
  inventory.takeItem(*shown[2]);  // the second of two equal records
  EXPECT_EQ(storedIds(), (Ids{101, 102}));
  EXPECT_EQ(inventory.items().size(), 2u);
  inventory.returnItem(*made(item(kBody, 201)));
  ASSERT_EQ(inventory.items().size(), 3u);
  EXPECT_EQ(inventory.items().back()->attack, 201);
  // A returned item can be taken again, which needs the shown items and the stored records to stay
  // in step after the return.
  inventory.takeItem(*inventory.items().back());
  EXPECT_EQ(storedIds(), (Ids{101, 102}));
}

}  // namespace
}  // namespace game_items_test
