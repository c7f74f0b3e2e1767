// The main screen's two item information boxes: the item under the finger and, beside it, the worn
// item of the same part.
#include "engine/base/Create.h"
#include "engine/sheets/Sprite.h"
#include "engine/text/Label.h"
#include "menus/ItemInfoLayer.h"
#include "model/data/BattleTypes.h"
#include "model/data/DataManager.h"
#include "scene/BattleScene.h"

namespace {
constexpr int kItemBoxDepth = 100;
// Parking moves a box far to the left instead of hiding it.
const engine::Vec2 kParked(-2000, 0);
const engine::Color3B kWornTint(0, 191, 255);
}  // namespace

void BattleScene::buildItemInfoBoxes() {
  // In arena battles both pointers stay null, which is why the code that uses the boxes checks
  // them first.
  if (dataManager->BattleType == kBattleArena) return;
  itemInfoBoxes.touchedItemBox = engine::create<ItemInfoLayer>();
  itemInfoBoxes.wornItemBox = engine::create<ItemInfoLayer>();
  for (ItemInfoLayer* box : {itemInfoBoxes.touchedItemBox, itemInfoBoxes.wornItemBox}) {
    if (!box) continue;
    box->setPosition(kParked);
    addChild(box, kItemBoxDepth);
  }
  if (itemInfoBoxes.wornItemBox) {
    // The tint and the caption tell the worn item's box from the touched one, as both are the same
    // class.
    if (itemInfoBoxes.wornItemBox->boxBackground) itemInfoBoxes.wornItemBox->boxBackground->setColor(kWornTint);
    if (itemInfoBoxes.wornItemBox->wornCaption) itemInfoBoxes.wornItemBox->wornCaption->setVisible(true);
  }
}

void BattleScene::hideItemInfoBoxes() {
  // A null item together with the parked position clears a box and puts it away in one call.
  if (itemInfoBoxes.touchedItemBox) itemInfoBoxes.touchedItemBox->updateItemInfo(nullptr, kParked);
  if (itemInfoBoxes.wornItemBox) itemInfoBoxes.wornItemBox->updateItemInfo(nullptr, kParked);
}
