#pragma once
// A unit's class change: the class's orbs and one card paid, a weapon the new class cannot wield
// sent back to the inventory, the unit under the new class and grade (its level in the class at
// least 1) stored, and, with a board, rebuilt there from its record as a new fighter; the game is
// saved at once.
#include "engine/base/RefPtr.h"
#include "game/units/ItemReturn.h"
#include "game/units/UnitOutcome.h"

class BattleBoard;
class Unit;
class UserData;

namespace game {

struct ClassChangeResult : Outcome {
  bool weaponOff = false;
  // The board's new fighter (null without a board or when the board could not build it), and the
  // old one, kept until the screen has moved its row, panel and card over.
  Unit* fighter = nullptr;
  engine::RefPtr<Unit> previous;
};

// Whether the unit wears a weapon of another family than the class wields.
bool weaponBarredByClass(const Unit& unit, int classId);

// In the order the player is told: kOutOfRange (a class or grade outside the tables: no button
// asks for it), kShortOfOrbs, kNotAnUpgrade (the same class without a higher grade), kNoCard,
// kInventoryFull (no room for the weapon that must come off).
Refusal classChangeRefusal(const UserData& user, const Unit& unit, int classId, int grade, double cost);

// The fighter is rebuilt where the old one stood; placeOnBoard as for any joining unit.
ClassChangeResult changeClass(UserData& user, Unit& unit, int classId, int grade, double cost, ItemReturn& items,
                              BattleBoard* board, bool placeOnBoard);

}  // namespace game
