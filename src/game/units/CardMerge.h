#pragma once
// The class page's card merge: ten cards of a grade (C to SS) become one card of the next grade,
// for orbs by the grade; the free starting cards never merge. Saved at once.
#include "game/units/UnitOutcome.h"

class UserData;

namespace game {

inline constexpr int kMergeCount = 10;

struct CardMergeResult : Outcome {
  double paid = 0;
};

// Orbs to merge the grade's cards; 0 for a grade that never merges.
double cardMergePrice(int grade);
bool canMergeCards(const UserData& user, int classId, int grade);

// Refused with kShortOfOrbs when the orbs do not cover the grade's price, else with kNoCard when the
// cards may not be merged (a grade outside C to SS, a free starting card, fewer than ten).
CardMergeResult mergeCards(UserData& user, int classId, int grade);

}  // namespace game
