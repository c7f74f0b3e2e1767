#pragma once
// The scrolling list of one bottom tab of the main screen: the unit rows with the open-slot row, the
// item grid, the quest rows or the shop offers. It drags with the finger, coasts after release and
// springs back into its bounds.
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/RefVector.h"
#include "engine/scene/Layer.h"
#include "game/units/ItemReturn.h"
#include "game/units/NewUnit.h"
#include "menus/TapMenuObj.h"
#include "model/items/Item.h"

class TabListScreen;
class DataManager;
class UserData;

class TapMenuList : public engine::Layer {
 public:
  ~TapMenuList() override;
  using engine::Layer::init;
  bool init() override;

  // Builds the unit list (0) or the quest list (2); a rebuild empties the list first.
  void reloadTapMenuList(int mode);
  void reloadItemTapMenuList();
  // Rebuilds the item icons from the stored inventory; nothing outside listMode 1.
  void reloadItemPosition();
  void reloadShopItemList();
  // Recomputes maxScroll for the list's mode and entries.
  void reloadTapMenuListForMaxHeight();
  void removeAllTapMenuObj();
  // The rows' fixed captions again, after a language change.
  void changeLocalString();
  // Every unit row's texts and gauges at once.
  void updateAllUnitInfo();
  bool touchBeganCheck(engine::Vec2 point);
  // The items tab's tap on the grid: information outside sale selection, (un)marking inside it.
  void touchItemGrid(engine::Vec2 point);
  bool touchMoveCheck(engine::Vec2 delta, engine::Vec2 point);
  bool touchEndCheck(engine::Vec2 point);
  void moveScreenUpdate(float dt);
  static bool sortTapMenuObjByPos(TapMenuObj* a, TapMenuObj* b);

  // --- the units list's order (nothing outside listMode 0) ---
  // Lays the rows out at once after a unit was added or discharged.
  void sortMenuObjUnitList();
  // While a row is held: swaps it with the first other unit row less than 50 points away.
  void sortMenuObjUnitListByMovingObj();
  // After a held row is dropped: rows slide into height order, which becomes the stored roster order.
  void sortMenuObjUnitListByPos();
  // --- the item grid (nothing outside listMode 1) ---
  // Lays the icons out in itemIcons order and rewrites the stored inventory in that order.
  void sortItemIconPosition();
  void allSelectItemsAction(bool select);
  // Grades 1 to 10 match the non-accessories of that grade, 11 every accessory.
  void selectItemByGrade(int grade, bool select);
  // After a confirmed sale: the selected icons and their records go, the rest close up.
  void sellItemIconProcess();
  // Orders the icons by item code and stores that order.
  void sortItemIconProcess();
  // Hides and forgets the mark of the icon last tapped outside sale selection.
  void clearTouchedMark();
  // Reading order on the grid: rows top to bottom, then left to right.
  static bool sortInvenByPos(const Item* a, const Item* b);
  static bool sortInvenByGrade(const Item* a, const Item* b);

  // The open-slot row; none in other modes.
  TapMenuObj* getOpenSlotBtnByUnitList() const;

  // The roster's limit: with this many unit rows the open-slot row is disabled.
  static constexpr int kMaxUnitRows = game::kRosterLimit;
  // The grid shows this many icons; the flows that add items keep within it.
  static constexpr int kItemSlots = static_cast<int>(game::kInventoryCapacity);

  TabListScreen* scene = nullptr;
  DataManager* dataManager = nullptr;
  UserData* userData = nullptr;
  int listMode = 0;  // TabKind
  int rowCount = 0;
  float topY = 0;
  float rowHeight = 0;
  int maxScroll = 0;
  engine::RefVector<TapMenuObj> menuObjList;
  engine::RefVector<engine::Node> shopBoxes;
  engine::RefVector<Item> itemIcons;
  engine::RefVector<Item> selectedItems;
  engine::Layer* itemGrid = nullptr;
  TapMenuObj* heldRow = nullptr;
  engine::Node* touchedMark = nullptr;
  Item* touchedIcon = nullptr;  // the icon whose mark touchedMark is
  bool inputLocked = false;
  int scrollState = 0;  // 0 idle, 2 coasting
  float scrollVelocity = 0;
  float clickDistance = 0;
  engine::Vec2 lastPosition;
};
