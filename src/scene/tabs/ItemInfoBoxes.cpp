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
const engine::Vec2 kParked(-2000, 0);
const engine::Color3B kWornTint(0, 191, 255);
}  // namespace

void BattleScene::buildItemInfoBoxes() {
  if (dataManager->BattleType == kBattleArena) return;
  touchedItemBox = engine::create<ItemInfoLayer>();
  wornItemBox = engine::create<ItemInfoLayer>();
  for (ItemInfoLayer* box : {touchedItemBox, wornItemBox}) {
    if (!box) continue;
    box->setPosition(kParked);
    addChild(box, kItemBoxDepth);
  }
  if (wornItemBox) {
    if (wornItemBox->boxBackground) wornItemBox->boxBackground->setColor(kWornTint);
    if (wornItemBox->wornCaption) wornItemBox->wornCaption->setVisible(true);
  }
}

void BattleScene::hideItemInfoBoxes() {
  if (touchedItemBox) touchedItemBox->updateItemInfo(nullptr, kParked);
  if (wornItemBox) wornItemBox->updateItemInfo(nullptr, kParked);
}
