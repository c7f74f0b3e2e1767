/*
 * Creates a unit from a class card, on the board and in the roster. The fighter is built before
 * anything is paid, so a failed build costs the player nothing.
 */
#include "game/units/NewUnit.h"

#include "battle/BattleBoard.h"
#include "game/units/ClassCards.h"
#include "model/player/UserData.h"

namespace game {

NewUnitResult addNewUnit(UserData& user, BattleBoard& board, int classId, int grade, const std::string& name,
                         double price, bool placeOnBoard) {
  NewUnitResult result;
  // The first failing check gives the reason: card, then orbs, then roster room.
  if (!canUseClassCard(user, classId, grade)) {
    result.refusal = Refusal::kNoCard;
  } else if (user.getOrbs() < price) {
    result.refusal = Refusal::kShortOfOrbs;
  } else if (user.unitList.size() >= static_cast<size_t>(kRosterLimit)) {
    result.refusal = Refusal::kRosterFull;
  }
  if (!result.done()) return result;
  UnitDataInfo record = user.getNewUnitDataInfo(classId, grade, name);
  // Read before the unit is added, so that it does not count itself: with 7 joined it joins as the
  // eighth, with 8 it is benched.
  result.benched = board.getJoinedUnitCount() >= kJoinLimit;
  record.isJoined = !result.benched;
  result.unit = board.addJoinUnit(record, 1, placeOnBoard, true);
  if (!result.unit) {
    result.refusal = Refusal::kNoUnit;
    return result;
  }
  user.addOrbs(-price);
  useClassCard(user, classId, grade);
  // The roster takes the same record the fighter was built from, benched or not.
  user.unitList.push_back(record);
  user.rosterCount = static_cast<int32_t>(user.unitList.size());
  user.saveGame(1);
  return result;
}

}  // namespace game
