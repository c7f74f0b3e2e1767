/*
 * Turns ten class cards of one grade into one of the next grade for orbs. mergeCards checks the
 * price, then the cards, and only then pays, moves the counts and saves, so a refusal leaves the
 * player state as it was.
 */
#include "game/units/CardMerge.h"

#include <array>

#include "game/units/ClassCards.h"
#include "model/player/UserData.h"

namespace game {

namespace {
// Orbs for merging grade C, B, A, S and SS.
constexpr std::array<double, kCardGradeCount - 1> kMergePrices = {100, 500, 2250, 14500, 51200};
}  // namespace

double cardMergePrice(int grade) {
  // An unknown grade costs 0, so mergeCards gets past its orb check and leaves the refusal to
  // canMergeCards.
  if (grade < 0 || grade >= static_cast<int>(kMergePrices.size())) return 0;
  return kMergePrices[static_cast<size_t>(grade)];
}

bool canMergeCards(const UserData& user, int classId, int grade) {
  // The table check comes first because class and grade index the counts below.
  if (!isCardInTable(classId, grade) || grade >= kCardGradeCount - 1 || isFreeStartingCard(classId, grade)) {
    return false;
  }
  return user.classCardCounts[static_cast<size_t>(classId - 1)][static_cast<size_t>(grade)] >= kMergeCount;
}

CardMergeResult mergeCards(UserData& user, int classId, int grade) {
  CardMergeResult result;
  const double price = cardMergePrice(grade);
  if (user.getOrbs() < price) {
    result.refusal = Refusal::kShortOfOrbs;
    return result;
  }
  if (!canMergeCards(user, classId, grade)) {
    result.refusal = Refusal::kNoCard;
    return result;
  }
  user.addOrbs(-price);
  auto& counts = user.classCardCounts[static_cast<size_t>(classId - 1)];
  counts[static_cast<size_t>(grade)] -= kMergeCount;
  // canMergeCards has ruled out the top grade, so grade + 1 stays inside the table. From 23 cards
  // of grade 1, 13 remain and grade 2 gains one, for 500 orbs.
  counts[static_cast<size_t>(grade + 1)] += 1;
  result.paid = price;
  user.saveGame(1);
  return result;
}

}  // namespace game
