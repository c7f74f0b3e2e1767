#pragma once
// The equipping operations' tests: a new game's first unit, made as the board makes it, wearing
// nothing, and an inventory of hand-made records. Every item carries its attack as its identity
// (a dearer item has more attack), so a list of identities shows where each item went.
#include <map>
#include <string>
#include <vector>

#include "../units/units_fixture.h"
#include "game/items/Inventory.h"

namespace game_items_test {

using Ids = std::vector<int>;

class ItemOpsTest : public game_units_test::UnitOpsTest {
 public:
  static constexpr int kHead = 1, kBody = 2, kWeapon = 3, kAccessory = 4;

  // A record of the part with the identity `id`; weapons and accessories of a kind.
  static ItemDataInfo item(int part, int id, int kind = 0) {
    ItemDataInfo r;
    r.part = part;
    r.grade = 1;
    const int number = 1 + id % 15;
    r.itemCode = part == kAccessory ? 41000 + number : part * 10000 + 1000 + number;
    r.equipKind = kind;
    r.reqLevel = 1;
    r.attack = id;
    return r;
  }
  static engine::RefPtr<Item> made(const ItemDataInfo& record) {
    engine::RefPtr<Item> item(new Item());
    item->release();
    item->initWithItemDataInfo(record, false);
    return item;
  }

 protected:
  void SetUp() override {
    UnitOpsTest::SetUp();
    start({});
  }

  // A fresh game whose first unit wears `worn` (slot -> record) and whose inventory is `stored`;
  // the unit's record is stored as it stands.
  void start(const std::vector<ItemDataInfo>& stored, const std::map<int, ItemDataInfo>& worn = {}) {
    freshGame();
    unit = fighter(0);
    ASSERT_NE(unit, nullptr);
    for (const auto& [slot, record] : worn) unit->equipment[static_cast<size_t>(slot)] = made(record);
    unit->setUnitBattleStat(true);
    user->saveCurrentUnit(unit.get());
    user->itemList = stored;
    screen.goals.clear();
  }

  // The unit's own weapon family and one it cannot wield.
  int ownKind() const { return unit->equipKind; }
  int foreignKind() const { return unit->equipKind == 1 ? 2 : 1; }

  Ids storedIds() const {
    Ids out;
    for (const ItemDataInfo& r : user->itemList) out.push_back(r.attack);
    return out;
  }
  // What the unit wears in slots 0-5, 0 for an empty slot.
  Ids wornIds() const {
    Ids out;
    for (const auto& worn : unit->equipment) out.push_back(worn ? worn->attack : 0);
    return out;
  }
  // What the unit's stored record wears.
  Ids recordWornIds() const {
    Ids out;
    for (const ItemDataInfo& worn : stored(*unit).equipment) out.push_back(worn.part != 0 ? worn.attack : 0);
    return out;
  }
  // The inventory's item of the identity.
  static Item* find(game::Inventory& inventory, int id) {
    for (Item* item : inventory.items()) {
      if (item->attack == id) return item;
    }
    return nullptr;
  }

  engine::RefPtr<Unit> unit;
};

}  // namespace game_items_test
