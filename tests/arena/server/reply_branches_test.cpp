// How each tag's reply lands: the player state it writes, the screen hooks it calls, with a main
// screen and without one.
#include "server_fixture.h"

namespace arena_server_test {
namespace {

using namespace gameserver;
using Calls = std::vector<std::string>;

// Serves both player_info_get and battle_start, whose replies fill the same opponent object. In
// rank_data, 72 and 105 are the character codes of the greeting "Hi" that the player info test
// expects.
const char* kOpponent =
    R"({"error":"0","nickname":"Rival","ranking":"7","win":"3","defeat":"1","point":"1200","comment_count":"2",)"
    R"("report_count":"0","rank_data":"3 72 105 0 3 107 114 0","save_data":"0"})";

// An address is stored, and the login hook called, only when the error is 0, the status is not 1
// and the address is usable. A status of 1 calls serverOut and keeps the old address. The unusable
// ones are a scheme other than http or https, a blank, a line break, a missing host and a value
// that is not a string; these call no hook at all.
TEST_F(ServerClientTest, ServerListStoresAUsableAddressAndLogsIn) {
  attachScreen();
  struct Case {
    const char* body;
    const char* address;  // server_addr afterwards
    Calls calls;
  } cases[] = {
      {R"({"error":"0","server_status":"0","server_addr":"http://127.0.0.1:9/"})", "http://127.0.0.1:9/", {"login"}},
      {R"({"error":"0","server_status":"0","server_addr":"https://game.example/k/"})", "https://game.example/k/",
       {"login"}},
      {R"({"error":"0","server_status":"1","server_addr":"http://other/"})", "http://old/", {"serverOut"}},
      {R"({"error":"1","server_addr":"http://other/"})", "http://old/", {}},
      {R"({"error":"0","server_addr":"file:///etc/"})", "http://old/", {}},
      {R"({"error":"0","server_addr":"http://a b/"})", "http://old/", {}},
      {R"({"error":"0","server_addr":"http://a/\r\nX: y"})", "http://old/", {}},
      {R"({"error":"0","server_addr":"http:///"})", "http://old/", {}},
      {R"({"error":"0","server_addr":7})", "http://old/", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.body);
    // Both are reset for each row, because the address or calls of an earlier row would otherwise
    // pass for the result of this one.
    user->server_addr = "http://old/";
    screen.calls.clear();
    handleReplyBody(kServerInfoTag, c.body);
    EXPECT_EQ(user->server_addr, c.address);
    EXPECT_EQ(screen.calls, c.calls);
  }
}

TEST_F(ServerClientTest, AccountCreateStoresTheAccountAndSaves) {
  attachScreen();
  // Only error 100 means a duplicate nickname. Any other code, and a reply with no error member,
  // count as a failed creation, and all three leave the account as it was.
  handleReplyBody(kAccountCreateTag, R"({"error":"100"})");
  handleReplyBody(kAccountCreateTag, R"({"error":"7"})");
  handleReplyBody(kAccountCreateTag, R"({})");
  EXPECT_EQ(user->arenaAccount, "acc-1");
  handleReplyBody(kAccountCreateTag, R"({"error":"0","account":"new-id","nickname":"Neo"})");
  EXPECT_EQ(screen.calls, (Calls{"duplicate", "createError", "createError", "created"}));
  EXPECT_EQ(user->arenaAccount, "new-id");
  EXPECT_EQ(user->arenaNickname, "Neo");
  // Dropping the instance and fetching it again makes the account come from the save instead of
  // memory. The old pointer is dead after the release, so user must be assigned anew.
  UserData::releaseInstance();
  user = UserData::getInstance();
  EXPECT_EQ(user->arenaAccount, "new-id") << "the account must be in the save";
}

// What the server hands out for the save is held to bounds: an account id past 256 bytes or with a
// control character is a bad reply (nothing taken, the create error shown), a nickname is cut as
// the nickname dialog cuts it.
TEST_F(ServerClientTest, AccountCreateRefusesAnUnusableIdAndCutsTheNickname) {
  attachScreen();
  // 257 bytes is the shortest id over the bound, and an empty id is refused too. The doubled
  // backslashes leave JSON escapes in the body, so the control characters, DEL among them, exist
  // only once the JSON is parsed: the check has to look at the decoded text.
  const std::string bad[] = {std::string(3 << 20, 'a'), std::string(257, 'a'), "acc\\u0000x", "acc\\nX: y",
                             "tab\\there", "del\\u007f", ""};
  for (const std::string& account : bad) {
    // Cut to 40 characters so that a failure does not print the id of 3 MiB.
    SCOPED_TRACE(account.substr(0, 40));
    screen.calls.clear();
    handleReplyBody(kAccountCreateTag, R"({"error":"0","account":")" + account + R"(","nickname":"Neo"})");
    EXPECT_EQ(screen.calls, (Calls{"createError"}));
    EXPECT_EQ(user->arenaAccount, "acc-1");
  }
  screen.calls.clear();
  // Exactly 256 bytes is still accepted. The overlong nickname does not spoil the reply as a bad
  // id does: it is cut to 16 letters and the account is created.
  const std::string longest(256, 'b');
  handleReplyBody(kAccountCreateTag, R"({"error":"0","account":")" + longest + R"(","nickname":")" +
                                         std::string(1 << 20, 'n') + R"("})");
  EXPECT_EQ(screen.calls, (Calls{"created"}));
  EXPECT_EQ(user->arenaAccount, longest);
  EXPECT_EQ(user->arenaNickname, std::string(16, 'n'));
  // my_info_get also writes the nickname, so the same cut to 16 must hold on this path.
  handleReplyBody(kMyInfoTag, R"({"error":"0","nickname":")" + std::string(5000, 'm') + R"("})");
  EXPECT_EQ(user->arenaNickname, std::string(16, 'm'));
}

TEST_F(ServerClientTest, MyInfoReadsEveryMemberSaturatedAndClampsAmounts) {
  attachScreen();
  // The reply names league 2 as well, so leagueChanged has to stay false at the end.
  user->arenaLeague = 2;
  handleReplyBody(kMyInfoTag,
                  R"({"error":"0","current_server_time":"123","nickname":"Me","league":"2","win":"99999999999",)"
                  R"("defeat":"-99999999999","point":"+42","ranking":"5","rank_total":"1000","comment_count":"1",)"
                  R"("report_count":"2","away_battle_count":"3","away_win":"2","away_defeat":"1",)"
                  R"("away_gain_point":"-30","away_comment_count":"4","away_report_count":"5",)"
                  R"("away_gain_winReward":"-500","league_winPoint":"20","league_losePoint":"-10",)"
                  R"("league_winReward":"-1","league_away_winPoint":"6","league_away_losePoint":"-3",)"
                  R"("league_away_winReward":"8","league_enterCost":"-100","is_ban":"0"})");
  EXPECT_EQ(screen.calls, (Calls{"ranking"}));
  EXPECT_EQ(user->current_server_time, 123);
  EXPECT_EQ(user->arenaNickname, "Me");
  // Values outside int32 stop at its ends: 99999999999 becomes 2147483647 instead of wrapping.
  // Clamping at zero is a separate step that applies to rewards and costs: a league_winReward of
  // -1 becomes 0, while a league_losePoint of -10 stays negative.
  EXPECT_EQ(user->win, INT32_MAX);
  EXPECT_EQ(user->defeat, INT32_MIN);
  EXPECT_EQ(user->point, 42);
  EXPECT_EQ(user->rank_total, 1000);
  EXPECT_EQ(user->away_gain_point, -30) << "points may fall";
  EXPECT_EQ(user->away_gain_winReward, 0) << "a credited amount is never negative";
  EXPECT_EQ(user->league_losePoint, -10);
  EXPECT_EQ(user->league_winReward, 0);
  EXPECT_EQ(user->league_away_winReward, 8);
  EXPECT_EQ(user->league_enterCost, 0) << "a negative entry cost would pay the player";
  EXPECT_EQ(user->away_report_count, 5);
  EXPECT_FALSE(user->leagueChanged);
}

// A number field that is not wholly a number makes the whole reply a bad one: nothing of it is
// applied, whichever tag, member or list position it is in.
TEST_F(ServerClientTest, ANumberFieldThatIsNotWhollyANumberDropsTheReply) {
  attachScreen();
  struct Case {
    const char* tag;
    std::string body;
  };
  std::vector<Case> cases;
  // Each value carries its own JSON quotes, so the bare 42 and true test the type: even a proper
  // number is refused unless it is a string. With five bodies for each of the eight values, 40
  // replies are tried.
  for (const char* bad : {"\" 42abc\"", "\"1e9\"", "\"42 \"", "\"\"", "\"-\"", "\"0x10\"", "42", "true"}) {
    // Good members stand before the bad one here, a nickname and a win of 5. A handler that stored
    // members while reading them would leave these behind, so the whole reply must be checked
    // before anything is written.
    cases.push_back({kMyInfoTag, std::string(R"({"error":"0","nickname":"Changed","win":"5","point":)") + bad + "}"});
    cases.push_back({kMyLeagueInfoTag, std::string(R"({"error":"0","league":"3","league_enterCost":)") + bad + "}"});
    // The first row is valid and only the second is bad, so a list must not be filled row by row
    // either.
    cases.push_back({kBestRanksTag, std::string(R"({"error":"0","rank_list":[["1","A","1","0","10","0","0",""],)") +
                                        R"(["2","B","0",)" + bad + R"(,"5","0","0",""]]})"});
    cases.push_back({kBattleHistoryTag, std::string(R"({"error":"0","history_list":[["A","x","1","20","",)") + bad +
                                            R"(,""]]})"});
    cases.push_back({kBattleEndTag, std::string(R"({"error":"0","win":"9","gain_reward":)") + bad + "}"});
  }
  const double crystals = user->getCrystal();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.body);
    screen.calls.clear();
    ::testing::internal::CaptureStderr();
    // The capture has to be closed by GetCapturedStderr before the next round, since GoogleTest
    // allows one stderr capture at a time. The text is compared whole, so each drop prints exactly
    // one line, with its tag.
    handleReplyBody(c.tag, c.body);
    const std::string said = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(said, std::string("kestor: a ") + c.tag + " reply with a number field that is not a number was dropped\n");
    EXPECT_TRUE(screen.calls.empty());
  }
  // Checked once after all the replies: nothing here resets the player state between them, and 5
  // and 9 are the two win values that the bodies carry.
  EXPECT_NE(user->arenaNickname, "Changed");
  EXPECT_NE(user->win, 5);
  EXPECT_NE(user->win, 9);
  EXPECT_NE(user->arenaLeague, 3);
  EXPECT_TRUE(user->arenaRankList.empty());
  EXPECT_TRUE(user->arenaHistoryList.empty());
  EXPECT_EQ(user->getCrystal(), crystals);
  // Signs and numbers past the int32 range are numbers; they read saturated.
  handleReplyBody(kMyInfoTag, R"({"error":"0","win":"+7","defeat":"-3","point":"99999999999"})");
  EXPECT_EQ(user->win, 7);
  EXPECT_EQ(user->defeat, -3);
  EXPECT_EQ(user->point, INT32_MAX);
}

TEST_F(ServerClientTest, MyInfoLeagueChangeBanAndErrors) {
  attachScreen();
  // Starting from 1 makes the league 3 in the reply a change, which sets leagueChanged. The ban
  // does not stop the league from being stored, but the screen gets an error notice in place of
  // the ranking update.
  user->arenaLeague = 1;
  handleReplyBody(kMyInfoTag, R"({"error":"0","league":"3","is_ban":"1"})");
  EXPECT_TRUE(user->leagueChanged);
  EXPECT_EQ(user->arenaLeague, 3);
  // An error other than 2 only shows a notice and keeps the account. Error 2 resets it to
  // kNoAccount, the value for which LoginScreen in peer_fixture.h requests a new account at the
  // next login.
  handleReplyBody(kMyInfoTag, R"({"error":"9"})");
  EXPECT_EQ(user->arenaAccount, "acc-1");
  detachScreen();
  handleReplyBody(kMyInfoTag, R"({"error":"2"})");
  EXPECT_EQ(user->arenaAccount, UserData::kNoAccount) << "written without a main screen too";
  EXPECT_EQ(screen.calls, (Calls{"myInfoError 10180", "myInfoError 10179"}));
}

// Shares its league members with my_info_get but not the comparison: only that reply sets
// leagueChanged, so a league stored here is not announced as a change.
TEST_F(ServerClientTest, LeagueInfoStoresTheLeagueWithoutMarkingAChange) {
  attachScreen();
  handleReplyBody(kMyLeagueInfoTag, R"({"error":"0","league":"4","league_enterCost":"300","league_winReward":"9"})");
  EXPECT_EQ(user->arenaLeague, 4);
  EXPECT_EQ(user->league_enterCost, 300);
  EXPECT_EQ(user->league_winReward, 9);
  EXPECT_FALSE(user->leagueChanged);
  EXPECT_EQ(screen.calls, (Calls{"league"}));
}

// Each row is an array read by position, with the nickname second, and every field is a string,
// numbers included.
const char* kTwoRanks = R"({"error":"0","rank_list":[["1","A","1","0","10","0","0",""],["2","B","0","1","5","0","0",""]]})";

TEST_F(ServerClientTest, RankListsReplaceOrAppendAndReload) {
  attachScreen();
  // Five entries are put in first, so a size of 2 after the reply proves that the top ranks
  // replace the list instead of adding to it.
  user->arenaRankList.resize(5);
  handleReplyBody(kBestRanksTag, kTwoRanks);
  ASSERT_EQ(user->arenaRankList.size(), 2u);
  EXPECT_EQ(user->arenaRankList[1].nickname, "B");
  handleReplyBody(kRankPageTag, kTwoRanks);
  EXPECT_EQ(user->arenaRankList.size(), 4u) << "a page appends";
  handleReplyBody(kRankPageTag, R"({"error":"0"})");
  handleReplyBody(kBestRanksTag, R"({"error":"0","rank_list":[]})");
  EXPECT_TRUE(user->arenaRankList.empty());
  handleReplyBody(kBestRanksTag, R"({"error":"0","rank_list":{}})");
  // The number in a ranks call counts the rows of that reply, not the list: the page leaves 4
  // entries and still reports 2. An empty list is a valid answer and reports 0. Five replies make
  // only four calls.
  EXPECT_EQ(screen.calls, (Calls{"ranks 2", "ranks 2", "hideLoading", "ranks 0"}));
}

// Both replies carry their rows in a member named history_list, so the tag alone decides where
// they go and whether they replace or append. Sent twice, one battle stays one entry, while two
// comments become four.
TEST_F(ServerClientTest, HistoryReplacesAndCommentsAppend) {
  attachScreen();
  const char* history = R"({"error":"0","history_list":[["A","x","1","20","","3",""]]})";
  handleReplyBody(kBattleHistoryTag, history);
  handleReplyBody(kBattleHistoryTag, history);
  EXPECT_EQ(user->arenaHistoryList.size(), 1u);
  const char* comments = R"({"error":"0","history_list":[["W","x","hi",""],["V","y","yo",""]]})";
  handleReplyBody(kCommentListTag, comments);
  handleReplyBody(kCommentListTag, comments);
  EXPECT_EQ(user->arenaCommentList.size(), 4u);
  // A history reply without its list still empties the old one, and the screen is told to hide the
  // loading sign instead of showing a history.
  handleReplyBody(kBattleHistoryTag, R"({"error":"0"})");
  EXPECT_TRUE(user->arenaHistoryList.empty());
  handleReplyBody(kCommentListTag, R"({"error":"0","history_list":null})");
  EXPECT_EQ(screen.calls, (Calls{"history", "history", "comments 2", "comments 2", "hideLoading", "hideLoading"}));
}

// Two cases are covered: a main screen without a lobby, then no main screen. The three entries
// tell a drop from the other outcomes, as the top ranks would leave 2 and a page 5.
TEST_F(ServerClientTest, ListAndOpponentRepliesWithoutALobbyAreDropped) {
  attachScreen();
  screen.lobby = false;
  user->arenaRankList.resize(3);
  handleReplyBody(kBestRanksTag, kTwoRanks);
  handleReplyBody(kPlayerInfoTag, kOpponent);
  detachScreen();
  handleReplyBody(kRankPageTag, kTwoRanks);
  EXPECT_EQ(user->arenaRankList.size(), 3u);
  EXPECT_EQ(user->arenaOpponent, nullptr);
  EXPECT_TRUE(screen.calls.empty());
}

TEST_F(ServerClientTest, PlayerInfoFillsTheOpponentAndItsPanel) {
  attachScreen();
  screen.infoPanel = true;
  handleReplyBody(kPlayerInfoTag, kOpponent);
  ASSERT_NE(user->arenaOpponent, nullptr);
  EXPECT_EQ(user->arenaOpponent->nickname, "Rival");
  EXPECT_EQ(user->arenaOpponent->point, 1200);
  EXPECT_EQ(user->arenaOpponent->greeting, "Hi");
  // The second reply must fill the same object, so that a pointer taken from the first one stays
  // valid. The units hook comes before the panel hook each time, and the panel already gets the
  // new nickname.
  const ArenaEnemyUnitInfo* first = user->arenaOpponent.get();
  handleReplyBody(kPlayerInfoTag, R"({"error":"0","nickname":"Other"})");
  EXPECT_EQ(user->arenaOpponent.get(), first) << "reused";
  EXPECT_EQ(user->arenaOpponent->nickname, "Other");
  EXPECT_EQ(screen.calls, (Calls{"opponentUnits", "opponentPanel Rival", "opponentUnits", "opponentPanel Other"}));
}

TEST_F(ServerClientTest, ReportAndCommentNoticesTellFailureApart) {
  attachScreen();
  // Report knows three outcomes: 0 is success, 102 has a notice of its own, and any other code or
  // a missing error shows the general failure. Comments below know only success and failure, with
  // different notice numbers.
  for (const char* body : {R"({"error":"0"})", R"({"error":"102"})", R"({"error":"5"})", R"({})"}) {
    handleReplyBody(kReportTag, body);
  }
  handleReplyBody(kCommentModifyTag, R"({"error":"0"})");
  handleReplyBody(kCommentModifyTag, R"({"error":"1"})");
  EXPECT_EQ(screen.calls, (Calls{"notice 10163", "notice 10164", "notice 10199", "notice 10199", "notice 10189",
                                 "notice 10190"}));
}

TEST_F(ServerClientTest, BattleStartAcceptedWithOrWithoutAScreen) {
  // No screen is attached yet, so this reply calls no hook, but it still sets the match type to 2
  // and fills the opponent. List replies, in contrast, are dropped without a lobby.
  handleReplyBody(kBattleStartTag, kOpponent);
  EXPECT_EQ(user->ArenaMatchType, 2);
  ASSERT_NE(user->arenaOpponent, nullptr);
  EXPECT_EQ(user->arenaOpponent->nickname, "Rival");
  attachScreen();
  // Set back to 1 because the first reply left it at 2: only so can the check show that the
  // refusal with error 101 does not start a match.
  user->ArenaMatchType = 1;
  handleReplyBody(kBattleStartTag, R"({"error":"101"})");
  EXPECT_EQ(user->ArenaMatchType, 1);
  handleReplyBody(kBattleStartTag, kOpponent);
  EXPECT_EQ(screen.calls, (Calls{"removeCaption", "noOpponent", "start"}));
}

TEST_F(ServerClientTest, BattleEndCreditsAndSavesEvenWithoutAScreen) {
  // The handler has to copy the old points before it writes the new ones: oldPoint becomes 1000
  // and point 1020.
  user->point = 1000;
  const double crystals = user->getCrystal();
  handleReplyBody(kBattleEndTag,
                  R"({"error":"0","win":"4","defeat":"2","point":"1020","gain_point":"20","gain_reward":"30"})");
  EXPECT_EQ(user->oldPoint, 1000);
  EXPECT_EQ(user->point, 1020);
  EXPECT_EQ(user->gain_point, 20);
  EXPECT_EQ(user->getCrystal(), crystals + 30);
  // Reloading from the save shows that the 30 crystals were written by the reply handler itself,
  // with no screen there to do it.
  UserData::releaseInstance();
  user = UserData::getInstance();
  EXPECT_EQ(user->getCrystal(), crystals + 30) << "credited crystals are saved";
  attachScreen();
  // Points may go down, so the gain of -30 is kept, but the reward of -999 is raised to 0 before
  // it is credited.
  handleReplyBody(kBattleEndTag, R"({"error":"0","point":"990","gain_point":"-30","gain_reward":"-999"})");
  EXPECT_EQ(user->gain_point, -30);
  EXPECT_EQ(user->gain_reward, 0);
  EXPECT_EQ(user->getCrystal(), crystals + 30) << "a negative reward takes nothing";
  // With an error the reward is not read as a credit: the balance stays at 30 above the start, and
  // no second result call is made.
  handleReplyBody(kBattleEndTag, R"({"error":"3","gain_reward":"50"})");
  EXPECT_EQ(user->getCrystal(), crystals + 30);
  EXPECT_EQ(screen.calls, (Calls{"result"}));
}

TEST_F(ServerClientTest, MalformedBodiesAndUnreadTagsChangeNothing) {
  attachScreen();
  const std::string bodies[] = {"",
                                "not json",
                                R"({"error":"0","server_addr":"http://x/"} {})",
                                R"({"error":"0","server_addr":"http://x/"}x)",
                                R"([{"error":"0"}])",
                                "\"text\"",
                                "17"};
  for (const std::string& body : bodies) handleReplyBody(kServerInfoTag, body);
  // Replies to the two uploads are not acted on: the address in the first is ignored, and error 2
  // in the second does not reset the account as it would for my_info_get.
  handleReplyBody(kMyInfoModifyTag, R"({"error":"0","server_addr":"http://x/"})");
  handleReplyBody(kMyAwayInfoModifyTag, R"({"error":"2"})");
  EXPECT_EQ(user->server_addr, "http://game.test/");
  EXPECT_EQ(user->arenaAccount, "acc-1");
  EXPECT_TRUE(screen.calls.empty());
  // Whitespace after the value is no trailing data; a zero byte ends the body.
  handleReplyBody(kServerInfoTag, std::string(R"({"error":"0","server_addr":"http://y/"})" "\n\0garbage", 49));
  EXPECT_EQ(user->server_addr, "http://y/");
}

}  // namespace
}  // namespace arena_server_test
