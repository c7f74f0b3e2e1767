// What the board lets go of when it is destroyed.
#include "battle/BattleBoard.h"

BattleBoard::~BattleBoard() {
  tileSprites.clear();
  // The reward boxes' ItemGenInfo records belong to the board.
  for (engine::Sprite* box : itemBoxes) delete static_cast<ItemGenInfo*>(box->getUserData());
  itemBoxes.clear();
  for (Unit* unit : units) {
    unit->resetThisUnit();
    unit->removeFromParentAndCleanup(true);
  }
  units.clear();
  fallenUnits.clear();
  subBosses.clear();
  airships.clear();
  groundEffects.clear();
  knives.clear();
  bolts.clear();
  etherOrbs.clear();
  removeAllChildrenWithCleanup(true);
}
