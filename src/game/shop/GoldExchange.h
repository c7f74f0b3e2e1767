#pragma once
// The shop's orbs-to-gold exchanges: offers 9, 10 and 11, each paying a fixed number of orbs for a
// fixed amount of gold.
#include <array>

#include "game/Refusal.h"

class UserData;

namespace game {

struct GoldExchangeOffer {
  int offer;
  double orbs;  // what it costs
  double gold;  // what it gives
};

inline constexpr std::array<GoldExchangeOffer, 3> kGoldExchanges = {{
    {9, 1000, 20000},
    {10, 100000, 2250000},
    {11, 10000000, 245000000},
}};

// The exchange of a shop offer index; null for the box offers and anything else.
const GoldExchangeOffer* findGoldExchange(int offer);

struct GoldExchange {
  Refusal refusal = Refusal::kNone;
  double orbsPaid = 0;
  double goldGot = 0;

  bool done() const { return refusal == Refusal::kNone; }
};

// Pays the exchange's orbs for its gold. Refused, with nothing changed, for an index that is no
// exchange and while the orbs fall short of its price. No save and no quest goal: the amounts reach
// the save with the next save of the player state.
GoldExchange exchangeOrbsForGold(UserData& user, int offer);

}  // namespace game
