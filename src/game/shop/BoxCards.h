#pragma once
// The cards a reward box opening draws.

// One drawn card of a reward box opening.
struct OpenBoxDataInfo {
  int type = 0;   // 7 class card, 3 item, anything else currency
  int index = 0;  // class 1-25, item gen index, or 1 orbs / 0 gold
  int value = 0;  // card grade, item grade, or the amount
};

namespace game {

// The card kinds (OpenBoxDataInfo::type), in the order an opening sorts them: currency first.
inline constexpr int kCardClass = 7;
inline constexpr int kCardItem = 3;
inline constexpr int kCardCurrency = 0;

}  // namespace game
