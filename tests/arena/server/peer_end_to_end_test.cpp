// The arena's requests end to end: real HTTP to the test game server and back into the player state.
#include <algorithm>

#include "peer_fixture.h"

#include "engine/testing/TestHttpTransport.h"

namespace arena_server_test {
namespace {

using namespace gameserver;

// Two logins of the same player: the first creates the account and uploads the line-up, the second
// takes the path of a player the server already knows.
TEST_F(PeerTest, ANewPlayerLogsInCreatesAnAccountAndUploads) {
  loginNewPlayer("Hero \xc3\xa9");
  EXPECT_EQ(user->server_addr, peer.baseUrl());
  EXPECT_EQ(user->arenaNickname, "Hero \xc3\xa9") << "the peer decoded the encoded nickname";
  ASSERT_FALSE(user->arenaAccount.empty());
  EXPECT_EQ(user->arenaRankList.size(), 20u);
  EXPECT_EQ(user->arenaRankList[0].nickname, "Knight0001");
  EXPECT_EQ(user->arenaRankList[0].countryCode, "kr");
  EXPECT_EQ(user->league_enterCost, 100) << "league info of the lowest league";
  // The peer's stored text is compared with a fresh encoding of the current roster, so a cut or
  // altered upload fails. An unknown account gives false instead of a null access.
  const bool uploaded = peer.withWorld([&](arena_peer::PeerWorld& w) {
    const arena_peer::PeerPlayer* p = w.byAccount(user->arenaAccount);
    return p && p->uploaded && p->saveData == UserData::vectorToString(user->getArenaSaveData());
  });
  EXPECT_TRUE(uploaded);
  // The next login finds the account and reads the own record.
  screen.calls.clear();
  requestServerInfo();
  // The replies are awaited in waves because a follow-up request goes out only once the reply
  // before it is handled: one, then three, then the upload.
  deliver(1);
  deliver(3);  // my_info_get, my_info_modify, rank list; the own info sends my_away_info_modify
  deliver(1);
  // The ladder's generated ranks end at 1000, as the channel test below shows, so the new player
  // stands last at 1001.
  EXPECT_EQ(user->rank_total, 1001);
  EXPECT_EQ(user->ranking, 1001);
  EXPECT_NE(std::find(screen.calls.begin(), screen.calls.end(), "ranking"), screen.calls.end());
}

// The name belongs to a generated player of the ladder. A refusal must leave the account value as
// it was, whatever that was before the login.
TEST_F(PeerTest, ATakenNicknameIsRefused) {
  const std::string before = user->arenaAccount;
  screen.nickname = "Knight0005";
  requestServerInfo();
  deliver(1);
  deliver(2);
  EXPECT_EQ(user->arenaAccount, before);
  EXPECT_NE(std::find(screen.calls.begin(), screen.calls.end(), "duplicate"), screen.calls.end());
}

TEST_F(PeerTest, EveryChannelPagesThroughItsRanks) {
  struct Channel {
    // The first rank, the number of ranks and the page size. The five channels cover ranks 1 to
    // 1000 without a gap or an overlap.
    int first, ranks, page;
  } channels[] = {{501, 500, 50}, {201, 300, 50}, {101, 100, 50}, {21, 80, 50}, {1, 20, 20}};
  user->server_addr = peer.baseUrl();
  for (const Channel& c : channels) {
    SCOPED_TRACE(c.first);
    user->arenaRankList.clear();
    // A reply to an earlier page request must not add its rows to the list just cleared.
    invalidateReplies(kRankPageTag);
    // Progress is read from the list, not from what was asked, and the assertion that it grew
    // keeps an empty page from looping forever.
    for (int loaded = 0; loaded < c.ranks;) {
      // The last page may be shorter: the channel at 21 asks for 50 rows from 21, then min(50, 80
      // - 50) = 30 from 71, ending at rank 100.
      requestRankPage(c.first + loaded, std::min(c.page, c.ranks - loaded));
      deliver(1);
      ASSERT_GT(user->arenaRankList.size(), static_cast<size_t>(loaded));
      loaded = static_cast<int>(user->arenaRankList.size());
    }
    EXPECT_EQ(user->arenaRankList.front().ranking, c.first);
    EXPECT_EQ(user->arenaRankList.back().ranking, c.first + c.ranks - 1);
  }
}

TEST_F(PeerTest, OpponentInfoCommentAndReport) {
  loginNewPlayer("Critic");
  screen.infoPanel = true;
  requestPlayerInfo("Knight0003");
  deliver(1);
  ASSERT_NE(user->arenaOpponent, nullptr);
  EXPECT_EQ(user->arenaOpponent->nickname, "Knight0003");
  EXPECT_EQ(user->arenaOpponent->ranking, 3);
  EXPECT_EQ(user->arenaOpponent->units.size(), 3u) << "the generated line-up decodes whole";
  // Quotes need escaping in JSON and an ampersand in URL encoding, so the comment must come back
  // character for character.
  requestCommentModify("Knight0003", "Nice \"team\" & more");
  deliver(1);
  user->arenaCommentList.clear();
  requestCommentList("Knight0003");
  deliver(1);
  ASSERT_EQ(user->arenaCommentList.size(), 1u);
  EXPECT_EQ(user->arenaCommentList[0].comment, "Nice \"team\" & more");
  EXPECT_EQ(user->arenaCommentList[0].nickname, "Critic");
  requestReport("Knight0003");
  deliver(1);
  // The same report again on purpose: the first is answered with notice 10163, the repeat with
  // 10164.
  requestReport("Knight0003");
  deliver(1);
  const std::vector<std::string> notices(screen.calls.end() - 2, screen.calls.end());
  EXPECT_EQ(notices, (std::vector<std::string>{"notice 10163", "notice 10164"}));
}

TEST_F(PeerTest, RankedBattleAgainstAnUploadedOpponentWonAndLost) {
  // A first player uploads a line-up; a second meets it in battle_start.
  loginNewPlayer("Uploader");
  const std::string uploaderSave = UserData::vectorToString(user->getArenaSaveData());
  user->setBattleScene(nullptr);
  // The new instance starts from the save on disk, so the account has to be reset before the
  // second login or it would be the first player's.
  UserData::releaseInstance();
  user = UserData::getInstance();
  user->arenaAccount = UserData::kNoAccount;  // a second player on this machine
  user->setBattleScene(&screen);
  loginNewPlayer("Challenger");
  const double crystals = user->getCrystal();
  // addOrbs takes a difference, so this sets the purse to exactly 1000. The request does not take
  // the entry itself; paying 100 here leaves the 900 checked below.
  user->addOrbs(1000 - user->getOrbs());
  user->addOrbs(-user->league_enterCost);
  requestBattleStart(user->league_enterCost);
  deliver(1);
  ASSERT_EQ(user->ArenaMatchType, 2);
  ASSERT_NE(user->arenaOpponent, nullptr);
  EXPECT_EQ(user->arenaOpponent->nickname, "Uploader");
  // The snapshot text opens with its unit count, so the number before the first space is the size
  // the decoded line-up must have.
  EXPECT_EQ(user->arenaOpponent->units.size(), static_cast<size_t>(std::stoi(uploaderSave.substr(0, uploaderSave.find(' ')))))
      << "the uploaded line-up came back whole";
  EXPECT_EQ(user->getOrbs(), 900) << "an accepted entry stays paid";
  requestBattleEnd(true, "Uploader", user->win, user->defeat, user->point);
  deliver(1);
  EXPECT_EQ(user->win, 1);
  EXPECT_EQ(user->point, 10);
  EXPECT_EQ(user->gain_reward, 10);
  EXPECT_EQ(user->getCrystal(), crystals + 10);
  // The loss takes 5 of the 10 points, oldPoint keeps the 10 from before it, and no crystals are
  // added.
  requestBattleEnd(false, "Uploader", user->win, user->defeat, user->point);
  deliver(1);
  EXPECT_EQ(user->defeat, 1);
  EXPECT_EQ(user->point, 5);
  EXPECT_EQ(user->oldPoint, 10);
  EXPECT_EQ(user->getCrystal(), crystals + 10);
  requestBattleHistory();
  deliver(1);
  ASSERT_EQ(user->arenaHistoryList.size(), 2u);
  EXPECT_EQ(user->arenaHistoryList[0].nickname, "Uploader");
  UserData::releaseInstance();
  user = UserData::getInstance();
  EXPECT_EQ(user->getCrystal(), crystals + 10) << "the reward is in the save";
}

TEST_F(PeerTest, ANewPlayerFindsARankedOpponentOnTheDefaultLadder) {
  // Nobody else uploaded: the opponent can only come from the generated ladder, which must reach
  // down to the 0 points a new player starts with.
  loginNewPlayer("Freshman");
  ASSERT_EQ(user->point, 0);
  user->addOrbs(1000 - user->getOrbs());
  user->addOrbs(-user->league_enterCost);
  requestBattleStart(user->league_enterCost);
  deliver(1);
  EXPECT_EQ(std::count(screen.calls.begin(), screen.calls.end(), "noOpponent"), 0);
  ASSERT_EQ(user->ArenaMatchType, 2) << "a ranked battle starts";
  ASSERT_NE(user->arenaOpponent, nullptr);
  EXPECT_FALSE(user->arenaOpponent->units.empty());
  // -1 stands for a player who is unknown or not generated, so the lower bound below also checks
  // where the opponent came from.
  const int opponentPoints = peer.withWorld([&](arena_peer::PeerWorld& w) {
    const arena_peer::PeerPlayer* p = w.byNickname(user->arenaOpponent->nickname);
    return p && p->generated ? p->point : -1;
  });
  EXPECT_GE(opponentPoints, 0) << "a generated player";
  EXPECT_LE(opponentPoints, 1000) << "within reach of the new player's points";
}

TEST_F(PeerTest, ALateReplyToAGivenUpRequestIsDropped) {
  user->server_addr = peer.baseUrl();
  peer.holdNext("player_info_get");
  requestPlayerInfo("Knight0001");
  // The first request must be held before the second is sent, or the hold could catch the second
  // one instead.
  framesUntil([&] { return peer.heldCount() != 0; }, "the request never reached the peer");
  ASSERT_EQ(peer.heldCount(), 1u);
  invalidateReplies(kPlayerInfoTag);
  requestPlayerInfo("Knight0002");
  deliver(1);
  ASSERT_NE(user->arenaOpponent, nullptr);
  EXPECT_EQ(user->arenaOpponent->nickname, "Knight0002");
  peer.release();
  // A dropped reply still counts as delivered, which is why the wait can end here though the
  // opponent stays the same.
  deliver(1);
  EXPECT_EQ(user->arenaOpponent->nickname, "Knight0002") << "the stale reply replaced the newer one";
}

// Two transfers may end between two frames, so one frame can deliver the reply a wait is for beside
// the reply the next wait is for: the next wait counts it instead of waiting for one more.
TEST_F(PeerTest, AReplyDeliveredInTheFrameOfThePreviousWaitIsCounted) {
  engine::testing::TestHttpTransport http;
  http.install();
  user->server_addr = peer.baseUrl();
  requestMyInfoModify();
  requestMyAwayInfoModify();
  const std::vector<engine::RefPtr<engine::HttpRequest>> both = http.pending();
  ASSERT_EQ(both.size(), 2u);
  // Both are answered before any frame runs, so the next frame delivers the two replies together.
  for (const auto& request : both) ASSERT_TRUE(http.answer(request.get(), 200, R"({"error":"0"})"));
  deliver(1);
  ASSERT_EQ(gameserver::repliesDelivered(), awaited_ + 1) << "both replies came in one frame";
  // With n replies before, the first wait raised awaited_ to n + 1 while n + 2 were delivered.
  // This one raises it to n + 2 and needs no further reply.
  deliver(1);
  EXPECT_EQ(gameserver::repliesDelivered(), awaited_);
}

}  // namespace
}  // namespace arena_server_test
