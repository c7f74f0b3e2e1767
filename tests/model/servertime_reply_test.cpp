// The server-time client through the test transport: the request it sends and the replies it takes.
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/net/HttpResponse.h"
#include "model/server/ServerConfig.h"
#include "model/server/ServerTimeReply.h"
#include "servertime_test_support.h"

namespace {

using namespace servertime_test;
using ServerTimeReplyTest = ServerTimeTest;

// 2026-03-02 12:00:00 in the zone of the test: the device clock of the fixture.
constexpr const char* kNow = "2026-03-02 12:00:00";

TEST_F(ServerTimeReplyTest, TheRequestIsAPlainGetOfTimeOnTheConfiguredHost) {
  // The fixture's load has already sent this request, so it is the first one in the transport's
  // list. The question mark stays in the address even when there are no parameters.
  ASSERT_EQ(http.sent().size(), 1u) << "a new game's load asks once";
  EXPECT_EQ(http.sent()[0].method, engine::HttpRequest::Type::GET);
  EXPECT_EQ(http.sent()[0].url, "http://127.0.0.1:84/time?");
  EXPECT_EQ(http.sent()[0].tag, "4");
  EXPECT_EQ(http.sent()[0].body, "");

  // Parameters are named by position, name0 onwards, and each value is encoded separately, so the
  // & inside the first value becomes %26 and cannot start another parameter.
  user->HttpSend("time", {"a b&c", "\xC3\xA9", "Az09@\\-./_:"}, 4);
  EXPECT_EQ(http.sent().back().url, "http://127.0.0.1:84/time?name0=a%20b%26c&name1=%c3%a9&name2=Az09@\\-./_:");

  ASSERT_TRUE(ServerConfig::instance().setTimeServer("https://time.example.org:8443/kestor"));
  user->HttpSend("time", {}, 4);
  EXPECT_EQ(http.sent().back().url, "https://time.example.org:8443/kestor/time?");
  // The configuration outlives the fixture's player state, so it is put back for the tests that
  // follow.
  ServerConfig::reset();
}

TEST_F(ServerTimeReplyTest, QueryEncodingKeepsOnlyTheSafeBytes) {
  EXPECT_EQ(UserData::qURLencode("a b&c"), "a%20b%26c");
  EXPECT_EQ(UserData::qURLencode("Kestor-1.2/x_y:z@w\\v"), "Kestor-1.2/x_y:z@w\\v");
  // Encoding works byte by byte with lowercase hex digits: the two UTF-8 bytes of one accented
  // letter become two escapes.
  EXPECT_EQ(UserData::qURLencode("\xC3\xA9"), "%c3%a9");
  EXPECT_EQ(UserData::qURLencode("%?=+#\x7F\x01"), "%25%3f%3d%2b%23%7f%01");
  EXPECT_EQ(UserData::qURLencode(""), "");
  EXPECT_EQ(UserData::qURLencode(nullptr), "");
}

TEST_F(ServerTimeReplyTest, RepliesThatDoNotCountChangeNothing) {
  engine::ScopedTimeZone zone("UTC0");
  for (const BadReply& bad : badReplies()) {
    reply(bad.status, bad.body);
    EXPECT_FALSE(user->serverTimeReceived) << bad.why;
  }
  // The other failure path: the transport reports an error instead of a reply, and the outcome
  // reaches the player state only when a frame runs.
  user->HttpSend("time", {}, 4);
  http.fail(http.pendingWithTag("4"));
  frames(1);
  EXPECT_FALSE(user->serverTimeReceived) << "no response at all";
  EXPECT_EQ(user->chargeLastDate, 0);
  EXPECT_FALSE(user->newDayFlag);
  EXPECT_EQ(user->serverTimeOffset, 0);
  EXPECT_EQ(user->dailyBoxGain, 0);
  EXPECT_EQ(user->questList.size(), 4u);
}

TEST_F(ServerTimeReplyTest, AnErrorOfZeroWithAnExactTimeCounts) {
  engine::ScopedTimeZone zone("UTC0");
  EXPECT_EQ(serverTimeFromBody(R"({"error":0,"msg":"2026-03-02 12:00:00"})"), 1772452800);
  // Key order, surrounding spaces and extra members do not matter, and 29 February is accepted in
  // a leap year.
  EXPECT_EQ(serverTimeFromBody(R"( {"msg":"2024-02-29 23:59:59", "error":0, "extra":[1]} )"), 1709251199);
  // This time is past 2147483647, the largest signed 32-bit value, so the result has to be carried
  // in 64 bits.
  EXPECT_EQ(serverTimeFromBody(goodBody("2083-01-01 00:00:00")), 3565987200);
  EXPECT_EQ(UserData::string_to_time_t("2026-03-02 00:00:00"), 1772409600);
  EXPECT_EQ(UserData::string_to_time_t("2026-03-02 00:00:00 junk"), std::nullopt);
}

TEST_F(ServerTimeReplyTest, ReplyTimesAreReadInTheDevicesZone) {
  engine::ScopedTimeZone zone("KST-9");
  // 21:00 nine hours ahead of UTC is 12:00 UTC, the same instant as in the test above.
  EXPECT_EQ(serverTimeFromBody(goodBody("2026-03-02 21:00:00")), 1772452800);
}

// The day stamps count from 2016-07-31 21:20 UTC: the first local day that begins after that is the
// first a reply may carry, whatever the zone; later dates, however far, are the server's word.
TEST_F(ServerTimeReplyTest, TheFirstDayARepliesMayCarryBeginsAfterTheStampsBase) {
  struct Case {
    const char* zone;
    const char* msg;
    bool counts;
  };
  // The base is 06:20 on 1 August in KST-9, so the midnight that began that day lies before it and
  // even 23:59:59 is refused; 2 August is the first day whose stamp is not negative. In UTC the
  // first midnight after the base is already 1 August.
  for (const Case& c : {Case{"UTC0", "2016-07-31 23:59:59", false}, Case{"UTC0", "2016-08-01 00:00:00", true},
                        Case{"KST-9", "2016-08-01 23:59:59", false}, Case{"KST-9", "2016-08-02 00:00:00", true},
                        Case{"UTC0", "2037-12-31 23:59:59", true}}) {
    SCOPED_TRACE(std::string(c.zone) + " " + c.msg);
    engine::ScopedTimeZone zone(c.zone);
    EXPECT_EQ(serverTimeFromBody(goodBody(c.msg)).has_value(), c.counts);
  }
}

TEST_F(ServerTimeReplyTest, AGoodReplyInANewGameProcessesTheFirstDayOnce) {
  engine::ScopedTimeZone zone("UTC0");
  FakeMainScreen screen(*user);
  user->setBattleScene(&screen);
  engine::Clock::setFixedTime(START_TIME - 90);  // the device runs 90 s behind the server

  replyTime(kNow);
  EXPECT_TRUE(user->serverTimeReceived);
  EXPECT_TRUE(user->newDayFlag);
  // The first day reports a gain of 1 without adding to the count, since the box it announces was
  // there from the start.
  EXPECT_EQ(user->dailyBoxGain, 1);
  EXPECT_EQ(user->getOpenboxCount(), 1) << "a new game already holds its free box";
  EXPECT_EQ(user->serverTimeOffset, 90);
  // The device's own time is remembered here, not the server's; the two differ by the offset of 90
  // s.
  EXPECT_EQ(user->lastLocalTime, START_TIME - 90);
  EXPECT_EQ(user->getChargeLastDate(), local(2026, 3, 2));
  EXPECT_EQ(user->serverWeekday, 0) << "the first day sets no weekday";
  ASSERT_EQ(user->questList.size(), 8u);
  EXPECT_LE(user->questList.back().questType, 25) << "so it offers no weekday quest";
  EXPECT_EQ(screen.remainTimeCalls, 1);
  EXPECT_EQ(screen.questReloads, 1);
  const SaveContent onDisk = saved();
  EXPECT_EQ(onDisk.chargeLastDate, user->chargeLastDate);
  EXPECT_EQ(onDisk.questList, user->questList);

  // The same reply again: the day is processed, so the quests and their progress stay.
  user->questList[5].questProgress = 17;
  const auto quests = user->questList;
  replyTime(kNow);
  EXPECT_EQ(user->questList, quests);
  EXPECT_EQ(user->getOpenboxCount(), 1);
  EXPECT_EQ(screen.remainTimeCalls, 2);
  EXPECT_EQ(screen.questReloads, 1);
}

TEST_F(ServerTimeReplyTest, AReplyWithAnotherTagIsIgnored) {
  engine::ScopedTimeZone zone("UTC0");
  auto* request = engine::HttpRequest::create();
  const engine::RefPtr<engine::HttpResponse> response(
      engine::HttpResponse::completed(request, 200, [] {
        const std::string body = goodBody(kNow);
        return std::vector<char>(body.begin(), body.end());
      }()));
  // Called directly, past the transport, with the same good response each time. Because tag 4
  // accepts it at the end, the first refusal can only come from the tag and not from the content.
  user->onHttpSendResponse(5, response.get());
  EXPECT_FALSE(user->serverTimeReceived);
  user->onHttpSendResponse(4, nullptr);
  EXPECT_FALSE(user->serverTimeReceived);
  user->onHttpSendResponse(4, response.get());
  EXPECT_TRUE(user->serverTimeReceived);
}

TEST_F(ServerTimeReplyTest, AReplyArrivingAfterThePlayerStateWentIsDropped) {
  engine::ScopedTimeZone zone("UTC0");
  UserData::releaseInstance();
  // The fixture's pointer would dangle after the release, so it is cleared.
  user = nullptr;
  // The request sent by the fixture's load is still pending although its owner is gone; answering
  // it makes the client deliver a reply with nobody left to take it.
  ASSERT_TRUE(http.answer(http.pendingWithTag("4"), 200, goodBody(kNow)));
  frames(1);  // under the sanitizers a use of the old state would fail here
  SUCCEED();
}

}  // namespace
