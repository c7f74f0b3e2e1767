// The way in of every reply: failed transfers, stale replies and the ranked entry's refund, through
// the engine's HTTP client.
#include "server_fixture.h"

namespace arena_server_test {
namespace {

using namespace gameserver;

// The 500 reply carries a readable error body, so an untouched account and an empty call list show
// that the body counts for nothing once the status is bad.
TEST_F(ServerClientTest, AFailedTransferOrHttpErrorIsDropped) {
  attachScreen();
  requestMyInfo();
  answer(kMyInfoTag, R"({"error":"2"})", 500);
  // The first request was used up by its answer, so the failed transfer needs a request of its
  // own.
  requestMyInfo();
  fail(kMyInfoTag);
  EXPECT_EQ(user->arenaAccount, "acc-1");
  EXPECT_TRUE(screen.calls.empty());
}

TEST_F(ServerClientTest, RepliesToGivenUpRequestsAreDropped) {
  attachScreen();
  requestRankPage(501, 50);  // the old channel's page
  // Only requests already sent under the tag are given up. The one sent next, under the same tag,
  // still counts.
  invalidateReplies(kRankPageTag);
  requestRankPage(1, 20);
  // The given-up request still waits in the transport and is the oldest of its tag, so this picks
  // page 501, not page 1.
  engine::HttpRequest* stale = http.pendingWithTag(kRankPageTag);
  const std::string page = R"({"error":"0","rank_list":[["1","A","1","0","10","0","0",""]]})";
  http.answer(stale, 200, page);
  frames(1);
  EXPECT_TRUE(user->arenaRankList.empty());
  // The same text now answers the second request and is taken, so the drop above was not caused by
  // the page itself.
  answer(kRankPageTag, page);
  EXPECT_EQ(user->arenaRankList.size(), 1u);
  EXPECT_EQ(screen.calls, (std::vector<std::string>{"ranks 1"}));
}

class RankedEntryTest : public ServerClientTest {
 protected:
  // The cost is taken and saved before the request leaves, so the stored balance is already lower
  // while the reply is awaited. A refund therefore has to be saved as well.
  void pay(int cost) {
    user->addOrbs(-cost);
    user->saveGame(1);
    requestBattleStart(cost);
  }
};

TEST_F(RankedEntryTest, AnyOutcomeButAcceptanceRefundsOnceAndRemovesTheCaption) {
  attachScreen();
  user->addOrbs(1000 - user->getOrbs());
  struct Case {
    const char* name;
    int status;
    const char* body;  // null: the transfer fails (time-out)
  } cases[] = {
      {"no opponent", 200, R"({"error":"101"})"}, {"other code", 200, R"({"error":"7"})"},
      {"http 500", 500, R"({"error":"0"})"},      {"not json", 200, "<html>"},
      {"array", 200, R"([{"error":"0"}])"},        {"time-out", 0, nullptr},
  };
  // Each case starts from the 1000 the last one restored: 1000 - 100 = 900, then 1000 again. A
  // second refund would show as 1100.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    screen.calls.clear();
    pay(100);
    EXPECT_EQ(user->getOrbs(), 900);
    if (c.body) {
      // The "http 500" case sends the accepting body, error 0, so only its status can cause the
      // refund.
      answer(kBattleStartTag, c.body, c.status);
    } else {
      fail(kBattleStartTag);
    }
    EXPECT_EQ(user->getOrbs(), 1000);
    ASSERT_FALSE(screen.calls.empty());
    // Only the first call is fixed, because what follows may differ with the outcome.
    EXPECT_EQ(screen.calls.front(), "removeCaption");
    EXPECT_EQ(user->ArenaMatchType, 1);
  }
  UserData::releaseInstance();
  // The released object must not be used again, and TearDown works through this pointer, so it is
  // set to the new instance, whose balance comes from the save.
  user = UserData::getInstance();
  EXPECT_EQ(user->getOrbs(), 1000) << "the refund is saved";
}

TEST_F(RankedEntryTest, AcceptanceKeepsThePaymentAndStarts) {
  attachScreen();
  user->addOrbs(500 - user->getOrbs());
  pay(200);
  answer(kBattleStartTag, R"({"error":"0","nickname":"Rival","save_data":"0"})");
  EXPECT_EQ(user->getOrbs(), 300);
  EXPECT_EQ(user->ArenaMatchType, 2);
  // The exact list also proves that an accepted entry makes no removeCaption call.
  EXPECT_EQ(screen.calls, (std::vector<std::string>{"start"}));
}

// No screen is attached, so the refund must not depend on one: 500 - 200 + 200 = 500.
TEST_F(RankedEntryTest, RefundWithoutAScreenStillPays) {
  user->addOrbs(500 - user->getOrbs());
  pay(200);
  answer(kBattleStartTag, R"({"error":"101"})");
  EXPECT_EQ(user->getOrbs(), 500);
}

}  // namespace
}  // namespace arena_server_test
