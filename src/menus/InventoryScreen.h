#pragma once
// The item information boxes and the inventory's refresh flags, which the main screen keeps for the
// items tab and the detail panel's inventory page: the item grid and the equip slots show an item in
// the boxes and mark what must be rebuilt. The main screen implements it.
class ItemInfoLayer;

class InventoryScreen {
 public:
  virtual ~InventoryScreen() = default;

  // The box of the touched item and the box of what the panel's unit wears in its slot.
  virtual ItemInfoLayer* touchedItemInfo() const = 0;
  virtual ItemInfoLayer* wornItemInfo() const = 0;
  // Both boxes parked.
  virtual void hideItemInfoBoxes() = 0;
  // The items tab rebuilds its grid when it opens next.
  virtual void markItemTabDirty() = 0;
  // The detail panel's inventory page rebuilds from the stored inventory when it shows next.
  virtual void markInventoryDirty() = 0;
  virtual bool inventoryNeedsReload() const = 0;
  // Rebuilds the detail panel's inventory page from the stored inventory and clears the mark.
  virtual void reloadShownInventoryPage() = 0;
  // The items tab's sale mode: 0 taps show information, 1 taps select for sale, 2 everything selected.
  virtual int itemSaleMode() const = 0;
  // The sale total recounted from the selected items.
  virtual void sumSellItemPrice() = 0;
};
