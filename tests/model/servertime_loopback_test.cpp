// The server-time client over real sockets, against a loopback peer standing in for the host.
#include <gtest/gtest.h>

#include <memory>

#include "engine/net/CurlTransport.h"
#include "engine/testing/LoopbackServer.h"
#include "model/server/ServerConfig.h"
#include "servertime_test_support.h"

namespace {

using namespace servertime_test;
using engine::testing::LoopbackReply;
using engine::testing::LoopbackRequest;

// libcurl, counting the replies it hands to the client, so a test knows when one was delivered
// even when the game ignores it.
class CountingCurl : public engine::HttpTransport {
 public:
  void start(engine::HttpRequest* request, std::chrono::milliseconds timeout) override { curl_.start(request, timeout); }
  void poll(std::vector<engine::RefPtr<engine::HttpResponse>>& finished) override {
    const size_t before = finished.size();
    curl_.poll(finished);
    ended += finished.size() - before;
  }
  size_t ended = 0;

 private:
  engine::CurlTransport curl_;
};

class ServerTimeLoopbackTest : public ServerTimeTest {
 protected:
  void SetUp() override {
    ServerTimeTest::SetUp();
    ASSERT_TRUE(ServerConfig::instance().setTimeServer(server.url()));
    engine::HttpClient::getInstance()->setTransport(&curl);
  }
  void TearDown() override {
    // No transfer may outlive the peer or the counter.
    engine::HttpClient::destroyInstance();
    ServerConfig::reset();
    ServerTimeTest::TearDown();
  }
  // Asks for the time with the peer answering `answer`, and runs frames until the reply was delivered.
  bool askWith(LoopbackReply answer) {
    server.route("GET", "/time", answer);
    const size_t before = curl.ended;
    user->HttpSend("time", {}, UserData::kServerTimeTag);
    return engine::testing::runFramesUntil([&] { return curl.ended > before; });
  }

  engine::testing::LoopbackServer server;
  CountingCurl curl;
};

TEST_F(ServerTimeLoopbackTest, TheHostGetsAPlainGetOfTime) {
  engine::ScopedTimeZone zone("UTC0");
  ASSERT_TRUE(askWith(LoopbackReply{200, goodBody("2026-03-02 12:00:00")}));
  const auto seen = server.received();
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].method, "GET");
  EXPECT_EQ(seen[0].path, "/time");
  EXPECT_EQ(seen[0].query, "");
  EXPECT_EQ(seen[0].body, "");
  EXPECT_TRUE(user->serverTimeReceived);
  EXPECT_EQ(user->getChargeLastDate(), local(2026, 3, 2));
}

TEST_F(ServerTimeLoopbackTest, BadRepliesFromTheHostAreIgnored) {
  engine::ScopedTimeZone zone("UTC0");
  for (const BadReply& bad : badReplies()) {
    ASSERT_TRUE(askWith(LoopbackReply{bad.status, bad.body})) << bad.why;
    EXPECT_FALSE(user->serverTimeReceived) << bad.why;
  }
  ASSERT_TRUE(askWith(LoopbackReply{200, "<html>captive portal</html>", "text/html"}));
  ASSERT_TRUE(askWith(LoopbackReply::dropped()));
  EXPECT_FALSE(user->serverTimeReceived);
  EXPECT_EQ(user->chargeLastDate, 0);
  EXPECT_EQ(user->questList.size(), 4u);

  ASSERT_TRUE(askWith(LoopbackReply{200, goodBody("2026-03-02 12:00:00")}));
  EXPECT_TRUE(user->serverTimeReceived);
  EXPECT_EQ(user->questList.size(), 8u);
}

}  // namespace
