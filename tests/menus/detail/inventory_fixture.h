#pragma once
// The detail panel on its inventory page, opened the player's way over the units tab, with helpers
// that find the grid's cells and the six slots on the screen, drag between them through the real
// dispatcher, and read where every item is. Every item carries its own attack value as its identity.
#include <map>
#include <set>
#include <vector>

#include "detail_fixture.h"
#include "engine/testing/InputHelpers.h"
#include "menus/detail/UnitDetailLayer.h"
#include "menus/detail/inventory/ItemListLayer.h"
#include "model/units/Unit.h"

namespace menus_test {

using engine::Vec2;

class InventoryPageTest : public DetailTest {
 public:
  static constexpr int kHead = 1, kBody = 2, kWeapon = 3, kAccessory = 4;

  // A record of the part with the identity `id` (its attack); weapons and accessories of a kind.
  static ItemDataInfo item(int part, int id, int kind = 0, int grade = 1) {
    ItemDataInfo r;
    r.part = part;
    r.grade = grade;
    const int number = 1 + id % 15;
    r.itemCode = part == kAccessory ? 41000 + number : part * 10000 + grade * 1000 + number;
    r.equipKind = kind;
    r.reqLevel = 1;
    r.attack = id;
    return r;
  }
  static Vec2 slot(int j) { return Vec2(118.f + 80.5f * static_cast<float>(j), 714.f); }

 protected:
  // The inventory as stored, the units tab, the second row's detail button and the slide-up; the
  // shown unit (a soldier, weapon family 1) then wears `worn` (slot -> record), nothing else.
  void openPanel(const std::vector<ItemDataInfo>& inventory, const std::map<int, ItemDataInfo>& worn = {}) {
    userData->itemList = inventory;
    ASSERT_NO_FATAL_FAILURE(openDetailPanel());
    ASSERT_EQ(panel->currentPage, UnitDetailLayer::kInventoryTab);
    page = panel->itemList();
    ASSERT_NE(page, nullptr);
    unit = panel->shownUnit();
    ASSERT_NE(unit, nullptr);
    ASSERT_EQ(unit->equipKind, 1);
    for (auto& slot : unit->equipment) slot = nullptr;
    for (const auto& [slot, record] : worn) {
      engine::RefPtr<Item> made(new Item());
      made->release();
      ASSERT_TRUE(made->initWithItemDataInfo(record, true));
      unit->equipment[static_cast<size_t>(slot)] = made;
    }
    userData->saveCurrentUnit(unit);
    panel->updateUnitStatus(row(1));
  }

  // The screen point of grid cell n, as the page stands (slot(j) above gives equipment slot j).
  Vec2 cell(int n) const {
    return Vec2(56.f + 62.f * static_cast<float>(n % 9), 561.f - 62.f * static_cast<float>(n / 9) + page->getPositionY());
  }

  // A drag through the dispatcher: down, two moves, up; then the icons settle.
  void drag(Vec2 from, Vec2 to) {
    engine::testing::touchBegan(from);
    engine::testing::touchMoved(from + (to - from) * 0.5f);
    engine::testing::touchMoved(to);
    engine::testing::touchEnded(to);
    tick(0.1f);
  }
  // Down and one move, the finger still on the screen.
  void pickUp(Vec2 from, Vec2 to) {
    engine::testing::touchBegan(from);
    engine::testing::touchMoved(to);
  }

  std::vector<int> pageIds() const {
    std::vector<int> out;
    for (const Item* icon : page->itemIcons.raw()) out.push_back(icon->attack);
    return out;
  }
  std::vector<int> storedIds() const {
    std::vector<int> out;
    for (const ItemDataInfo& r : userData->itemList) out.push_back(r.attack);
    return out;
  }
  // The identities the shown unit wears in slots 0-5, 0 for an empty slot.
  std::vector<int> wornIds() const {
    std::vector<int> out;
    for (const auto& worn : unit->equipment) out.push_back(worn ? worn->attack : 0);
    return out;
  }
  // What the unit's stored record wears.
  std::vector<int> recordWornIds() const {
    for (const UnitDataInfo& record : userData->unitList) {
      if (record.unitId != unit->unitId) continue;
      std::vector<int> out;
      for (const ItemDataInfo& worn : record.equipment) out.push_back(worn.part != 0 ? worn.attack : 0);
      return out;
    }
    return {};
  }
  // Every identity on the page, worn by the shown unit or in the finger.
  std::multiset<int> everywhere() const {
    std::multiset<int> out;
    for (int id : pageIds()) out.insert(id);
    for (int id : wornIds()) {
      if (id != 0) out.insert(id);
    }
    if (panel->movingItem) out.insert(panel->movingItem->attack);
    return out;
  }

  ItemListLayer* page = nullptr;
  Unit* unit = nullptr;
};

}  // namespace menus_test
