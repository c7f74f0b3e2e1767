/*
 * Looks an offer up in the fixed table and, once the balance covers its price, swaps orbs for gold
 * on the player state.
 */
#include "game/shop/GoldExchange.h"

#include "model/player/UserData.h"

namespace game {

const GoldExchangeOffer* findGoldExchange(int offer) {
  for (const GoldExchangeOffer& row : kGoldExchanges) {
    if (row.offer == offer) return &row;
  }
  return nullptr;
}

GoldExchange exchangeOrbsForGold(UserData& user, int offer) {
  GoldExchange exchange;
  const GoldExchangeOffer* row = findGoldExchange(offer);
  if (!row) {
    exchange.refusal = Refusal::kNotAnOffer;
    return exchange;
  }
  // The exact price is enough: 1000 orbs on offer 9 leave 0 and give 20000 gold.
  if (user.getOrbs() < row->orbs) {
    exchange.refusal = Refusal::kShortOfOrbs;
    return exchange;
  }
  user.addOrbs(-row->orbs);
  user.addGold(row->gold);
  exchange.orbsPaid = row->orbs;
  exchange.goldGot = row->gold;
  return exchange;
}

}  // namespace game
