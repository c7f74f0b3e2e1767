#pragma once
// The main screen's two item information boxes: the item under the finger and, beside it, the worn
// item of the same part. Parked off screen while unused; none in arena battles.
class ItemInfoLayer;

struct ItemInfoBoxes {
  ItemInfoLayer* touchedItemBox = nullptr;
  ItemInfoLayer* wornItemBox = nullptr;
};
