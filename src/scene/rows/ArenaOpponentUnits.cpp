// The arena lobby's opponent units on the unit detail panel: shown read-only, stepped through by the
// panel's arrows; none until the lobby shows an opponent.
#include "arena/ArenaScene.h"
#include "arena/UserDetailsLayer.h"
#include "menus/detail/UnitDetailLayer.h"
#include "scene/BattleScene.h"

const std::vector<Unit*>* BattleScene::opponentUnitList() const {
  if (!arenaLobby || !arenaLobby->userDetailsList) return nullptr;
  return &arenaLobby->userDetailsList->opponentUnits.raw();
}

bool BattleScene::showArenaUnitDetail(Unit* unit, int index) {
  if (!detailPanel || !unit) return false;
  detailPanel->updateUnitStatusArena(unit, index);
  tabView.tabViewOpen = true;
  if (arenaLobby) arenaLobby->coveredByPanel = true;
  showUnitDetailLayer(true);
  return true;
}
