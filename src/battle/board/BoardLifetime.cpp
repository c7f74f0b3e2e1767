// What the board lets go of when it is destroyed, and the lists a new set-up starts without.
#include "battle/BattleBoard.h"

BattleBoard::~BattleBoard() {
  tileSprites.clear();
  // Each reward box carries its own content and frees it with itself.
  itemBoxes.clear();
  for (Unit* unit : units) {
    unit->resetThisUnit();
    unit->removeFromParentAndCleanup(true);
  }
  dropPieceLists();
  removeAllChildrenWithCleanup(true);
}

void BattleBoard::dropPieceLists() {
  units.clear();
  Unit::noteSearchChange();
  fallenUnits.clear();
  subBosses.clear();
  airships.clear();
  groundEffects.clear();
  knives.clear();
  bolts.clear();
  etherOrbs.clear();
}
