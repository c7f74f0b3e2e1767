// The main screen's side of its two side panels: building them, and the buttons of the side column
// that hand over to them.
#include "engine/base/Create.h"
#include "menus/records/RecordListLayer.h"
#include "model/data/DataManager.h"
#include "scene/BattleScene.h"
#include "scene/options/OptionLayer.h"
#include "scene/records/BattleRecordLayer.h"

namespace {
constexpr int kSidePanelDepth = 2000;
}  // namespace

void BattleScene::buildSidePanels() {
  const engine::Vec2 centre(dataManager->designSize.width / 2, dataManager->designSize.height / 2);
  optionLayer = engine::create<OptionLayer>();
  if (optionLayer) {
    optionLayer->ownerScene = this;
    optionLayer->setPosition(centre);
    addChild(optionLayer, kSidePanelDepth);
  }
  recordLayer = engine::create<BattleRecordLayer>();
  if (recordLayer) {
    recordLayer->ownerScene = this;
    if (recordLayer->rankingList) recordLayer->rankingList->hostScene = this;
    recordLayer->setPosition(centre);
    addChild(recordLayer, kSidePanelDepth);
  }
}
