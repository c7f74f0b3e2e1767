/*
 * Answers whether a class card can be spent and spends it, on counts kept in the player state with
 * class ids from 1 and grades from 0. useClassCard relies on canUseClassCard, so a count never
 * drops below zero here.
 */
#include "game/units/ClassCards.h"

#include "model/player/UserData.h"

namespace game {

namespace {
// Does no range check: the caller must have passed isCardInTable.
int32_t& heldCards(UserData& user, int classId, int grade) {
  return user.classCardCounts[static_cast<size_t>(classId - 1)][static_cast<size_t>(grade)];
}
}  // namespace

bool isCardInTable(int classId, int grade) {
  return classId >= 1 && classId <= kCardClassCount && grade >= 0 && grade < kCardGradeCount;
}

bool isFreeStartingCard(int classId, int grade) { return (classId == 1 || classId == 2) && grade == 0; }

bool canUseClassCard(const UserData& user, int classId, int grade) {
  if (!isCardInTable(classId, grade)) return false;
  return isFreeStartingCard(classId, grade) ||
         user.classCardCounts[static_cast<size_t>(classId - 1)][static_cast<size_t>(grade)] >= 1;
}

void useClassCard(UserData& user, int classId, int grade) {
  // Returns silently when there is nothing to spend, so callers that need a reason must ask
  // canUseClassCard beforehand.
  if (!canUseClassCard(user, classId, grade) || isFreeStartingCard(classId, grade)) return;
  heldCards(user, classId, grade) -= 1;
}

}  // namespace game
