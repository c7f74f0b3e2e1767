// The class change of the detail panel's unit on this screen: the change itself (game/units), then
// the row, the panel and the face card moved over to the new fighter, the weapon that came off shown
// in the inventory, and the notice.
#include "battle/BattleBoard.h"
#include "game/units/ClassChange.h"
#include "menus/TapMenuObj.h"
#include "menus/detail/DetailPage.h"
#include "menus/detail/UnitDetailLayer.h"
#include "model/data/DataManager.h"
#include "model/player/UserData.h"
#include "scene/BattleScene.h"
#include "scene/cards/UnitFaceInfo.h"
#include "scene/units/ScreenItemReturn.h"
#include "model/data/TextPlaces.h"

namespace {

constexpr float kToastSeconds = 2.0f;
const engine::Color3B kToastColour(255, 127, 0);

}  // namespace

Unit* BattleScene::changeUnitClass(Unit* unit, TapMenuObj* row, int classId, int grade, double cost) {
  if (!unit) return nullptr;
  ScreenItemReturn items(*this);
  const game::ClassChangeResult changed =
      game::changeClass(*userData, *unit, classId, grade, cost, items, board, sceneMode == kModeStageBattle);
  if (!changed.done()) return nullptr;
  followClassChange(row, changed);
  return changed.fighter;
}

void BattleScene::followClassChange(TapMenuObj* row, const game::ClassChangeResult& changed) {
  Unit* old = changed.previous.get();
  if (changed.weaponOff) refreshMarks.itemTabDirty = true;
  if (board && old) {
    if (detailPanel && detailPanel->detailUnit.get() == old) detailPanel->detailUnit = nullptr;
    if (Unit* fighter = changed.fighter) {
      if (row) {
        row->rowUnit = fighter;
        row->updateUnitInfo();
        row->updateLevelUpCost();
        if (detailPanel) detailPanel->updateUnitStatus(row);
      } else if (detailPanel) {
        detailPanel->updateUnitStatusFromUnit(fighter);
      }
      for (UnitFaceInfo* card : faceCards.unitCards.raw()) {
        if (card->cardUnit != old) continue;
        card->cardUnit = fighter;
        card->updateUnitFace();
        updateUnitFaceInfo();
        break;
      }
      showNotiPop(fillTextPlaces(dataManager->getLocalStringData(10061), {fighter->customName, fighter->className}),
                  kToastSeconds, kToastColour);
    }
  }
  if (detailPanel) {
    if (DetailPage* inventory = detailPanel->inventoryPage(); inventory && changed.weaponOff) {
      inventory->unitStatsChanged();
    }
  }
}
