#pragma once
// The main screen's refresh marks for the inventory: the items tab's list and the detail panel's
// inventory page are rebuilt from the stored inventory when next shown.
struct InventoryMarks {
  bool itemTabDirty = false;
  bool inventoryDirty = false;
};
