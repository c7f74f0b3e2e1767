// What the unit rows' detail and open-slot buttons open. The detail panel and the add-unit dialog
// belong to the unit screens, which fill these in; until then the detail button slides the (empty)
// panel seam and the open-slot row opens nothing.
#include "menus/TapMenuObj.h"
#include "scene/BattleScene.h"

void BattleScene::openUnitDetail(TapMenuObj*) { showUnitDetailLayer(true); }

void BattleScene::showAddSlotUnitPop() {}
