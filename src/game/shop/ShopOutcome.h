#pragma once
// What a shop or reward operation did, for the screen that asked to show: done, or why it was
// refused (nothing paid, changed or saved then).

namespace game {

enum class ShopRefusal {
  kNone,
  kNoFreeBoxes,
  kShortOfCrystals,
  kShortOfOrbs,
  kNotAnOffer,       // an offer index that is neither a box nor an exchange
  kNotClaimable,     // a quest that is not complete, or a weekday quest, whose row opens its battle
};

}  // namespace game
