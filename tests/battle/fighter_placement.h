#pragma once
// Puts fighters straight onto a test board, without the board's own joining rules: a unit of a
// class at a point, joined and placed, a child of the board and one of its units.
#include "battle/BattleBoard.h"

namespace battle_test {

inline Unit* placeFighter(BattleBoard* board, int classId, int side, engine::Vec2 point, int level = 1) {
  auto* unit = new Unit();
  if (!unit->init(classId, side, board->nextBoardUnitId++, point, level, false)) {
    unit->release();
    return nullptr;
  }
  unit->isJoined = true;
  unit->isOnBoard = true;
  board->addChild(unit, static_cast<int>(3000.f - point.y));
  board->units.pushBack(unit);
  unit->release();
  return unit;
}

// The statuses of a unit that have not ended, as codes in order of arrival.
inline std::vector<int> presentStatuses(const Unit* unit) {
  std::vector<int> codes;
  for (const BuffObj* status : unit->buffs) {
    if (!status->isRemoved) codes.push_back(status->buffType);
  }
  return codes;
}

}  // namespace battle_test
