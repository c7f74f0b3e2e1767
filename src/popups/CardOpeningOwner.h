#pragma once
// What the card opening needs of the screen that opened the reward box dialog: the cards that the
// opening drew, in the order they are turned over, and the close of the dialog slot that holds it.
// The main screen implements it; the dialog finds it through its ownerScene.
#include <vector>

#include "game/shop/BoxCards.h"

class CardOpeningOwner {
 public:
  virtual ~CardOpeningOwner() = default;
  // The cards of the last opening; the n-th reveal shows entry n - 1.
  virtual const std::vector<OpenBoxDataInfo>& openedBoxCards() const = 0;
  // Closes the dialog in the owner's main slot.
  virtual void removePop() = 0;
};
