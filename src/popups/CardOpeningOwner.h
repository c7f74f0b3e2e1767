#pragma once
// What the card opening needs of the screen that opened the reward box dialog: the cards that the
// opening drew, in the order they are turned over, and the close of the dialog slot that holds it.
// The main screen implements it; the dialog finds it through its ownerScene.
#include <vector>

// One drawn card of a reward box opening.
struct OpenBoxDataInfo {
  int type = 0;   // 7 class card, 3 item, anything else currency
  int index = 0;  // class 1-25, item gen index, or 1 orbs / 0 gold
  int value = 0;  // card grade, item grade, or the amount
};

class CardOpeningOwner {
 public:
  virtual ~CardOpeningOwner() = default;
  // The cards of the last opening; the n-th reveal shows entry n - 1.
  virtual const std::vector<OpenBoxDataInfo>& openedBoxCards() const = 0;
  // Closes the dialog in the owner's main slot.
  virtual void removePop() = 0;
};
