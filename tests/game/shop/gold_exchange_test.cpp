// The shop's orbs-to-gold exchanges: each offer's price and gold, paid only while the orbs cover the
// price; a short purse or an index that is no exchange changes nothing.
#include <gtest/gtest.h>

#include "../../common/game_test.h"
#include "game/shop/GoldExchange.h"
#include "model/player/UserData.h"

namespace {

using GoldExchangeTest = game_test::GameTest;

TEST_F(GoldExchangeTest, PaysTheOffersOrbsForItsGoldOnlyWhileTheOrbsCoverIt) {
  const struct {
    int offer;
    double orbs;
    game::Refusal refusal;
    double orbsAfter, goldGot;
  } cases[] = {
      {9, 1000, game::Refusal::kNone, 0, 20000},
      {9, 999, game::Refusal::kShortOfOrbs, 999, 0},
      {10, 150000, game::Refusal::kNone, 50000, 2250000},
      {11, 10000000, game::Refusal::kNone, 0, 245000000},
      {11, 9999999, game::Refusal::kShortOfOrbs, 9999999, 0},
      // The box offers are paid in the box dialog, not here.
      {0, 5000, game::Refusal::kNotAnOffer, 5000, 0},
      {2, 5000, game::Refusal::kNotAnOffer, 5000, 0},
      {12, 5000, game::Refusal::kNotAnOffer, 5000, 0},
  };
  UserData& user = *UserData::getInstance();
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.offer << " " << c.orbs);
    user.setOrbs(c.orbs);
    user.setGold(100);
    const game::GoldExchange exchange = game::exchangeOrbsForGold(user, c.offer);
    EXPECT_EQ(exchange.refusal, c.refusal);
    EXPECT_EQ(exchange.goldGot, c.goldGot);
    EXPECT_EQ(user.getOrbs(), c.orbsAfter);
    EXPECT_EQ(user.getGold(), 100 + c.goldGot);
  }
}

}  // namespace
