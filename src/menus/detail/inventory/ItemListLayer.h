#pragma once
// The inventory page of the detail panel (tab 11): a scrolling grid of 9 x 50 cells, 62 points
// apart, that shows every item of the stored inventory in stored order. The page and the stored
// inventory take turns being the authority: a rebuild makes the page from the stored records, and
// every layout (a sort, a drop, a pick-up that ends in a layout, best equip, a put-back) writes the
// stored inventory back from the page in grid order.
//
// An icon picked up leaves the page and follows the finger as the panel's moving copy; its record
// stays in the stored inventory until the drag ends, so that a save or a rebuild taken meanwhile
// still holds it.
#include "engine/base/Geometry.h"
#include "engine/base/RefVector.h"
#include "menus/detail/DetailPage.h"
#include "model/items/Item.h"

class DataManager;
class UserData;

class ItemListLayer : public DetailPage {
 public:
  static constexpr int kColumns = 9;
  static constexpr int kRows = 50;
  static constexpr int kSlots = kColumns * kRows;
  static constexpr float kCell = 62.f;
  static constexpr float kFirstColumnX = -264.f;
  static constexpr float kFirstRowY = -575.f;
  static constexpr int kMaxScroll = 2850;
  static constexpr int kIconDepth = 3;
  static constexpr const char* kClickSound = "sound/se_click2.wav";
  static constexpr const char* kEquipSound = "sound/se_equip.wav";

  ~ItemListLayer() override;
  using DetailPage::init;
  bool init() override;

  // The centre of cell n in page coordinates (cells past the last row continue below it).
  static engine::Vec2 cellPosition(int n);
  // A screen point in page coordinates, as the page stands now.
  engine::Vec2 toPage(engine::Vec2 screenPoint) const;

  // Rebuilds the icons from the stored inventory. The record of an icon being dragged off the page
  // gets no icon: it is on its way back already.
  void reloadItemPosition();
  // Lays the icons out cell by cell and rewrites the stored inventory in that order.
  void sortInvenItemIcon();
  // By item code, then laid out.
  void sortInvenItemGrade();
  // By position (rows top to bottom, then left to right), then laid out.
  void sortInvenItemList();
  // A copy of the item back on the page: at the cell it was picked from, or where the point falls;
  // with resort the page is laid out at once. The copy on the page, null for an empty item.
  Item* returnItemToInven(const Item* item, engine::Vec2 point, bool resort, bool toSavedSlot);
  void removeItem(Item* icon);
  // Marks red the weapons the shown unit cannot wield (game::canWear).
  void checkItemEquipAble();
  static bool sortInvenByPos(const Item* a, const Item* b);
  static bool sortInvenByGrade(const Item* a, const Item* b);

  // DetailPage. Both rebuild the page first when the stored inventory changed behind it (the main
  // screen's inventoryDirty: a released unit's or a changed class's items put back), since the next
  // layout would otherwise drop those records.
  void unitStatsChanged() override;
  void pageShown() override;
  bool pageTouchBegan(engine::Vec2 location) override;
  bool pageTouchMoved(engine::Vec2 delta, engine::Vec2 location) override;
  bool pageTouchEnded(engine::Vec2 location) override;
  void moveScreenUpdate(float dt);

  DataManager* dataManager = nullptr;
  UserData* userData = nullptr;
  int maxScroll = kMaxScroll;
  int scrollState = 0;  // 0 idle, 2 coasting
  float scrollVelocity = 0;
  float clickDistance = 0;
  // Page position of the icon picked up last; a put-back to its slot goes there.
  engine::Vec2 pickedSlotPosition;
  engine::RefVector<Item> itemIcons;

 private:
  void reorder(bool (*before)(const Item*, const Item*));
  bool reloadIfStoreChanged();
};
