#pragma once
// The class cards the player holds, by class (1 to 25) and grade (C to SSS, 0 to 5): a class change
// or a new unit spends one; grade C of the first two classes is free and never runs out.
class UserData;

namespace game {

inline constexpr int kCardClassCount = 25;
inline constexpr int kCardGradeCount = 6;

bool isCardInTable(int classId, int grade);
bool isFreeStartingCard(int classId, int grade);
// Whether the player holds a card of the class and grade to spend; false outside the table.
bool canUseClassCard(const UserData& user, int classId, int grade);
// Spends one (nothing for the free starting cards, nor for a card not held).
void useClassCard(UserData& user, int classId, int grade);

}  // namespace game
