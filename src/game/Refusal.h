#pragma once
// Why an operation of the player state was refused, for the screen that asked to show it. A refused
// operation pays, changes and saves nothing.

namespace game {

enum class Refusal {
  kNone,
  kNoUnit,           // no unit, or one the operation cannot act on
  kOutOfRange,       // a class or grade outside the tables: no button asks for it
  kShortOfGold,
  kShortOfOrbs,
  kShortOfCrystals,
  kNoCard,           // neither a card held nor a free starting card
  kNotAnUpgrade,     // the unit's own class at the same or a lower grade
  kInventoryFull,    // the items that come off have no room in the inventory
  kRosterFull,
  kBelowLevel100,
  kNoFreeBoxes,
  kNotAnOffer,       // an offer index that is neither a box nor an exchange
  kNotClaimable,     // a quest that is not complete, or a weekday quest, whose row opens its battle
  kCannotWear,       // an empty item, or a weapon of another family than the unit's
  kNothingWorn,      // an empty slot, or one that holds an empty item
  kBelowClassLevel,  // a skill the unit's class level does not reach yet
  kAlreadyKnown,     // a skill the unit has learned or inherited already
  kFieldFull,        // the board already fields as many units as may fight at once
};

}  // namespace game
