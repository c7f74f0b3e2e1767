// What each request puts on the wire: path, body bytes and tag.
#include <functional>

#include "engine/io/Json.h"
#include "model/server/ServerConfig.h"
#include "server_fixture.h"

namespace arena_server_test {
namespace {

using namespace gameserver;

// One row of the table: the call to make and the exact url, body and tag it must produce.
struct BodyCase {
  const char* name;
  // Stored rather than called while the table is built, so that each request is sent just before
  // its own row is checked.
  std::function<void()> send;
  const char* url;
  const char* body;
  const char* tag;
};

TEST_F(ServerClientTest, EachRequestHasItsExactBodyAndTag) {
  // No expected body below contains this nickname, so a request that picked it up by mistake would
  // fail its row.
  user->arenaNickname = "me";
  // Bodies are compared byte for byte, including the space after a comma that some requests write
  // and others do not. Names are percent-encoded, while numbers travel as quoted strings, so a
  // point value of -5 becomes "-5" and a lost battle becomes "2". My info and league info share
  // url and body, and only the tag tells their replies apart.
  const BodyCase cases[] = {
      {"account create", [] { requestAccountCreate("Al ice"); }, "http://game.test/account_create",
       R"({"create_type":"2", "account":"", "nickname":"Al%20ice"})", kAccountCreateTag},
      {"my info", [] { requestMyInfo(); }, "http://game.test/my_info_get", R"({"account":"acc-1"})", kMyInfoTag},
      {"league info", [] { requestMyLeagueInfo(); }, "http://game.test/my_info_get", R"({"account":"acc-1"})",
       kMyLeagueInfoTag},
      {"best ranks", [] { requestBestRanks(); }, "http://game.test/rank_list", R"({"first_rank":"1","count":"20"})",
       kBestRanksTag},
      {"rank page", [] { requestRankPage(501, 50); }, "http://game.test/rank_list",
       R"({"first_rank":"501","count":"50"})", kRankPageTag},
      {"history", [] { requestBattleHistory(); }, "http://game.test/battle_history_list",
       R"({"account":"acc-1","history_first":"1","history_count":"50"})", kBattleHistoryTag},
      {"comments", [] { requestCommentList("B&b"); }, "http://game.test/comment_list",
       R"({"nickname":"B%26b","history_first":"1","history_count":"50"})", kCommentListTag},
      {"player info", [] { requestPlayerInfo("\xc3\xa9t\xc3\xa9"); }, "http://game.test/player_info_get",
       R"({"nickname":"%c3%a9t%c3%a9"})", kPlayerInfoTag},
      {"report", [] { requestReport("x\"y"); }, "http://game.test/report_modify",
       R"({"account":"acc-1", "opponent_nickname":"x%22y"})", kReportTag},
      {"empty comment", [] { requestCommentModify("op", ""); }, "http://game.test/comment_modify",
       R"({"account":"acc-1", "opponent_nickname":"op", "comment":""})", kCommentModifyTag},
      {"battle start", [] { requestBattleStart(100); }, "http://game.test/battle_start", R"({"account":"acc-1"})",
       kBattleStartTag},
      {"battle end", [] { requestBattleEnd(false, "op", 3, 4, -5); }, "http://game.test/battle_end_modify",
       R"({"account":"acc-1","battle_result":"2","opponent_nickname":"op","old_win":"3","old_defeat":"4","old_point":"-5"})",
       kBattleEndTag},
      {"away modify", [] { requestMyAwayInfoModify(); }, "http://game.test/my_away_info_modify",
       R"({"account":"acc-1"})", kMyAwayInfoModifyTag},
  };
  // Nothing is answered between the rows, so earlier requests may still be pending. The checks
  // read the newest one sent.
  for (const BodyCase& c : cases) {
    c.send();
    SCOPED_TRACE(c.name);
    // lastSent() takes the back of this list, which must not be empty.
    ASSERT_FALSE(http.sent().empty());
    EXPECT_EQ(lastSent().method, engine::HttpRequest::Type::POST);
    EXPECT_EQ(lastSent().url, c.url);
    EXPECT_EQ(lastSent().body, c.body);
    EXPECT_EQ(lastSent().tag, c.tag);
  }
}

TEST_F(ServerClientTest, ServerListGoesToTheConfiguredAddressWithAnEmptyBody) {
  requestServerInfo();
  // The fixture's server_addr is not used here: the list is fetched from the configured server,
  // while the other requests go to the address held in UserData.
  EXPECT_EQ(lastSent().url, ServerConfig::instance().gameServer() + "kestor_server_info_get");
  EXPECT_EQ(lastSent().body, "");
  EXPECT_EQ(lastSent().tag, kServerInfoTag);
}

TEST_F(ServerClientTest, AnAccountIdWithQuotesCannotAddMembers) {
  user->arenaAccount = "a\",\"admin\":\"1\\";
  requestMyInfo();
  engine::json::Document doc;
  ASSERT_TRUE(engine::json::parse(lastSent().body, doc));
  ASSERT_TRUE(doc.IsObject());
  EXPECT_EQ(doc.MemberCount(), 1u);
  // The id has to come back unchanged after parsing, so it is escaped as JSON and not
  // percent-encoded like the nicknames.
  EXPECT_EQ(std::string(doc["account"].GetString()), user->arenaAccount);
}

TEST_F(ServerClientTest, SnapshotUploadCarriesTheSnapshotTexts) {
  requestMyInfoModify();
  engine::json::Document doc;
  ASSERT_TRUE(engine::json::parse(lastSent().body, doc));
  EXPECT_EQ(lastSent().url, "http://game.test/my_info_modify");
  // The expected texts are built from the same UserData after the send, so the snapshot must not
  // change in between.
  EXPECT_EQ(std::string(doc["rank_data"].GetString()), UserData::vectorToString(user->getArenaRankData()));
  EXPECT_EQ(std::string(doc["save_data"].GetString()), UserData::vectorToString(user->getArenaSaveData()));
  // Parsing loses the spacing, so the space after the comma is looked for in the raw body.
  EXPECT_NE(lastSent().body.find("\"acc-1\", \"rank_data\""), std::string::npos);
}

// Encoding works on bytes, not characters: the two bytes of one accented letter give two escapes,
// %c3%a9. The byte 0xff must be read as unsigned to give %ff, and 0x01 keeps its leading zero as
// %01.
TEST(UrlEncode, KeepsUnreservedAndEncodesEveryOtherByteInLowercaseHex) {
  EXPECT_EQ(urlEncode(""), "");
  EXPECT_EQ(urlEncode("AZaz09-._~"), "AZaz09-._~");
  EXPECT_EQ(urlEncode(" &\"\\/"), "%20%26%22%5c%2f");
  EXPECT_EQ(urlEncode("\xc3\xa9"), "%c3%a9");
  EXPECT_EQ(urlEncode(std::string("\xff\x01", 2)), "%ff%01");
}

// With an empty address the request does not stay pending: after two frames the transport holds
// nothing under its tag, and the account is as before.
TEST_F(ServerClientTest, BeforeTheServerListAnsweredARequestFailsAndChangesNothing) {
  user->server_addr.clear();
  requestMyInfo();
  frames(2);
  EXPECT_EQ(http.pendingWithTag(kMyInfoTag), nullptr);
  EXPECT_EQ(user->arenaAccount, "acc-1");
}

}  // namespace
}  // namespace arena_server_test
