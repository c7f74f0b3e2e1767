#pragma once
// Reward box openings as an operation of the player state: how many boxes one opening holds at the
// level in UserData::openBoxType and what it costs, the six cards of each box drawn from the engine's
// shared generator, their order, the open-ten collapse of the currency cards, the credit and the save.
#include <vector>

#include "game/shop/BoxCards.h"
#include "game/Refusal.h"

class UserData;

namespace game {

struct BoxOpening {
  Refusal refusal = Refusal::kNone;
  int boxes = 0;                        // how many were paid and opened
  std::vector<OpenBoxDataInfo> cards;   // what the reveal turns over, in its order
  bool itemsAdded = false;

  bool done() const { return refusal == Refusal::kNone; }
};

// How many boxes an opening holds: what the free boxes or crystals pay for, at most 10 with open-ten
// and at most 1 without; 1 for a level that is not paid.
int rewardBoxCount(const UserData& user, bool openTen);
// One card of a kind for the level in openBoxType.
OpenBoxDataInfo getOpenBoxItem(const UserData& user, int kind);
bool sortOpenBoxItems(const OpenBoxDataInfo& a, const OpenBoxDataInfo& b);
// The cards of `boxes` boxes, six each, sorted by type; with open-ten the currency collapsed into
// one orb and one gold card. Items are dealt only while the inventory, a whole box, the reward boxes
// lying on the board and the items drawn so far stay within the inventory cap.
std::vector<OpenBoxDataInfo> drawRewardBoxes(const UserData& user, int boxes, bool openTen, int boardBoxes);
// Classes, items and currency of the cards into the player state; whether any item was added.
bool creditBoxCards(UserData& user, const std::vector<OpenBoxDataInfo>& cards);
// One opening: paid, the quest goal and achievements moved, drawn, credited and saved (slot 1).
// Refused, with nothing paid, drawn or saved, when not even one box can be paid.
BoxOpening openRewardBoxes(UserData& user, bool openTen, int boardBoxes);

}  // namespace game
