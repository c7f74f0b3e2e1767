// The HTTP client over real sockets, against a loopback peer.
#include <gtest/gtest.h>

#include <string>

#include "engine/base/WeakRef.h"
#include "engine/net/CurlTransport.h"
#include "engine/net/HttpClient.h"
#include "engine/scene/Node.h"
#include "engine/testing/EngineTest.h"
#include "engine/testing/LoopbackServer.h"
#include "http_test_replies.h"

using namespace engine;
using namespace engine::testing;
using namespace std::chrono_literals;

namespace {

constexpr auto GET = HttpRequest::Type::GET;
constexpr auto POST = HttpRequest::Type::POST;

class HttpClientTest : public EngineTest {
 protected:
  // The client goes first, so no transfer outlives the server or the recorder it reports to.
  void TearDown() override {
    HttpClient::destroyInstance();
    EngineTest::TearDown();
  }
  // Deliveries happen in frames, so waiting means running frames. The condition is "at least
  // count", which lets an extra delivery through; tests index the list only after asserting the
  // result.
  bool waitFor(size_t count) {
    return runFramesUntil([&] { return replies.got.size() >= count; });
  }

  LoopbackServer server;
  Replies replies;
};

TEST_F(HttpClientTest, GetDeliversTheReplyOnALaterFrame) {
  server.route("GET", "/time", LoopbackReply{200, R"({"error":0})"});
  replies.send(GET, server.url("time?name0=a&name1=b"), "4");
  // No frame has run yet, so a reply recorded here could only have come from inside send.
  EXPECT_TRUE(replies.got.empty()) << "delivered inside send";

  ASSERT_TRUE(waitFor(1));
  const Delivery& d = replies.got[0];
  EXPECT_TRUE(d.succeeded);
  EXPECT_EQ(d.status, 200);
  EXPECT_EQ(d.body, R"({"error":0})");
  EXPECT_EQ(d.tag, "4");
  EXPECT_EQ(d.error, "");
  const auto seen = server.received();
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].method, "GET");
  EXPECT_EQ(seen[0].path, "/time");
  EXPECT_EQ(seen[0].query, "name0=a&name1=b");
  EXPECT_EQ(seen[0].body, "");
}

TEST_F(HttpClientTest, PostSendsTheRawBodyAsJson) {
  // Echoing the body back checks both directions at once, and 201 shows that success is not tied
  // to 200.
  server.route("POST", "/echo", [](const LoopbackRequest& r) { return LoopbackReply{201, r.body}; });
  // Large enough that libcurl would otherwise ask for "100 Continue", with a zero byte inside.
  std::string body = R"({"account":"x", "save_data":")" + std::string(5000, '7') + "\"}";
  // The zero goes in just before the first colon. Code that took the body for a C string would
  // stop after the 10 bytes of {"account" and lose the rest, both on the way out and in the echo.
  body.insert(10, 1, '\0');
  replies.send(POST, server.url("echo"), "echo_tag", body);

  ASSERT_TRUE(waitFor(1));
  EXPECT_TRUE(replies.got[0].succeeded);
  EXPECT_EQ(replies.got[0].status, 201);
  EXPECT_EQ(replies.got[0].body, body);
  const auto seen = server.received();
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].method, "POST");
  EXPECT_EQ(seen[0].body, body);
  EXPECT_EQ(seen[0].contentType, CurlTransport::POST_CONTENT_TYPE);
}

TEST_F(HttpClientTest, EmptyPostBodyIsSent) {
  // The reply carries the length the server saw, so "len=0" proves that a POST with no body
  // arrived and was not held back or padded.
  server.route("POST", "/kestor_server_info_get", [](const LoopbackRequest& r) { return LoopbackReply{200, "len=" + std::to_string(r.body.size())}; });
  replies.send(POST, server.url("kestor_server_info_get"), "server_info_get_tag", "");
  ASSERT_TRUE(waitFor(1));
  EXPECT_TRUE(replies.got[0].succeeded);
  EXPECT_EQ(replies.got[0].body, "len=0");
}

// An error status fails the request but keeps what the server said: status and body are still
// delivered, next to a non-empty error text. Failures without a full reply, as in the next tests,
// report status 0 instead.
TEST_F(HttpClientTest, ServerErrorIsAFailureWithItsStatusAndBody) {
  server.route("POST", "/rank_list", LoopbackReply{500, "boom"});
  replies.send(POST, server.url("rank_list"), "rank_list_full_tag", "{}");
  ASSERT_TRUE(waitFor(1));
  EXPECT_FALSE(replies.got[0].succeeded);
  EXPECT_EQ(replies.got[0].status, 500);
  EXPECT_EQ(replies.got[0].body, "boom");
  EXPECT_NE(replies.got[0].error, "");
}

TEST_F(HttpClientTest, DroppedConnectionFailsWithNoStatus) {
  server.route("POST", "/battle_start", LoopbackReply::dropped());
  replies.send(POST, server.url("battle_start"), "battle_start_tag", "{}");
  ASSERT_TRUE(waitFor(1));
  EXPECT_FALSE(replies.got[0].succeeded);
  EXPECT_EQ(replies.got[0].status, 0);
  EXPECT_NE(replies.got[0].error, "");
  // A silent retry after the drop would show here as a second request.
  EXPECT_EQ(server.receivedCount(), 1u);
}

TEST_F(HttpClientTest, ReplySlowerThanTheTimeOutFails) {
  // The default can be checked here because TearDown destroys the client, so a time-out set by one
  // test does not reach the next.
  EXPECT_EQ(HttpClient::getInstance()->getTimeout(), 30s);
  HttpClient::getInstance()->setTimeout(100ms);
  // The server holds the reply until it stops at the end of the test.
  server.route("GET", "/slow", LoopbackReply::after(60s, 200, "late"));
  replies.send(GET, server.url("slow"), "slow");
  ASSERT_TRUE(waitFor(1));
  EXPECT_FALSE(replies.got[0].succeeded);
  EXPECT_EQ(replies.got[0].status, 0);
  EXPECT_NE(replies.got[0].error, "");
}

// The slow request is sent first, so getting "fast" first shows that delivery follows the end of a
// transfer and not the order of sending.
TEST_F(HttpClientTest, RepliesComeInTheOrderTransfersEnd) {
  server.route("GET", "/slow", LoopbackReply::after(300ms, 200, "slow"));
  server.route("GET", "/fast", LoopbackReply{200, "fast"});
  replies.send(GET, server.url("slow"), "slow");
  replies.send(GET, server.url("fast"), "fast");
  ASSERT_TRUE(waitFor(2));
  EXPECT_EQ(replies.got[0].tag, "fast");
  EXPECT_EQ(replies.got[1].tag, "slow");
  EXPECT_TRUE(replies.got[1].succeeded);
}

// Refused before any transfer starts, and reported like any other failure: later, in a frame.
TEST_F(HttpClientTest, UnfetchableUrlsFailInTheCallbackOnALaterFrame) {
  const std::string port = std::to_string(server.port());
  // The "%s" becomes the port of the running server. A URL let through by mistake would then reach
  // a live listener where it can, and an HTTP request among them would show in the count at the
  // end.
  const char* const cases[] = {
      "",
      "kestor_server_info_get",  // an empty server address before the path: no host to guess
      "127.0.0.1:%s/time",
      "file:///etc/passwd",
      "ftp://127.0.0.1:%s/time",
      "gopher://127.0.0.1:%s/",
      "http://",
      "http://127.0.0.1:%s/with space",
      "http://127.0.0.1:%s/line\nbreak",
      "not a url at all",
  };
  for (const char* pattern : cases) {
    std::string url = pattern;
    if (size_t at = url.find("%s"); at != std::string::npos) url.replace(at, 2, port);
    SCOPED_TRACE("url: " + url);
    // Cleared for each case, so the single delivery checked below belongs to this URL.
    replies.got.clear();
    replies.send(POST, url, "bad", "{}");
    EXPECT_TRUE(replies.got.empty()) << "delivered inside send";
    // One frame is enough, since a refusal waits for no socket.
    frames(1);
    ASSERT_EQ(replies.got.size(), 1u);
    EXPECT_FALSE(replies.got[0].succeeded);
    EXPECT_EQ(replies.got[0].status, 0);
    EXPECT_NE(replies.got[0].error.find("URL refused"), std::string::npos) << replies.got[0].error;
  }
  EXPECT_EQ(server.receivedCount(), 0u);
}

TEST_F(HttpClientTest, UppercaseSchemeIsStillHttp) {
  server.route("GET", "/time", LoopbackReply{200, "ok"});
  std::string url = server.url("time");
  // Swaps the four letters of "http" for capitals. URL schemes ignore case, so the check on the
  // scheme has to as well.
  url.replace(0, 4, "HTTP");
  replies.send(GET, url, "4");
  ASSERT_TRUE(waitFor(1));
  EXPECT_TRUE(replies.got[0].succeeded);
}

// The certificate is self-signed, so the TLS handshake fails before the request is sent. That is
// why the server counts no request and the delivery has neither status nor body.
TEST_F(HttpClientTest, HttpsRefusesAnUntrustedCertificate) {
  LoopbackServer tls(LoopbackServer::Scheme::SelfSignedHttps);
  tls.route("GET", "/time", LoopbackReply{200, "should not be read"});
  replies.send(GET, tls.url("time"), "4");
  ASSERT_TRUE(waitFor(1));
  EXPECT_FALSE(replies.got[0].succeeded);
  EXPECT_EQ(replies.got[0].status, 0);
  EXPECT_EQ(replies.got[0].body, "");
  EXPECT_EQ(tls.receivedCount(), 0u);
  HttpClient::destroyInstance();  // before tls goes
}

// The callback holds only a WeakRef to its owner; the owner is freed while the reply is on its way
// (the ASan build checks that nothing touches it).
TEST_F(HttpClientTest, ReplyAfterItsNodeIsGoneTouchesNothing) {
  // The delay leaves room for the frame below to free the owner while its reply is still
  // outstanding.
  server.route("GET", "/slow", LoopbackReply::after(50ms, 200, "late"));
  Node* owner = Node::create();
  Node* survivor = Node::create();
  scene()->addChild(owner);
  scene()->addChild(survivor);
  int called = 0;
  auto sendFor = [&](Node* node) {
    // No type is set here; the GET route answering 200 shows that a request starts out as GET.
    HttpRequest* request = HttpRequest::create();
    request->setUrl(server.url("slow"));
    request->setResponseCallback([&called, target = WeakRef<Node>(node)](HttpClient*, HttpResponse* r) {
      ++called;
      if (Node* n = target.get()) n->setTag(r->getResponseCode());
    });
    HttpClient::getInstance()->send(request);
  };
  sendFor(owner);
  sendFor(survivor);
  WeakRef<Node> watch(owner);
  // The scene held the owner, and what create() left to the autorelease pool goes when the frame
  // ends, so one frame is enough to free it.
  owner->removeFromParent();
  frames(1);
  ASSERT_FALSE(watch) << "the owner should be freed before the reply";

  // The callback runs for the dead owner too, which is why 2 is expected; there the WeakRef gives
  // null and the tag is not set. The survivor's tag shows that the same closure does its work when
  // its target is alive.
  ASSERT_TRUE(runFramesUntil([&] { return called == 2; }));
  EXPECT_EQ(survivor->getTag(), 200);
}

TEST_F(HttpClientTest, DestroyedClientDeliversNothingMore) {
  server.route("GET", "/slow", LoopbackReply::after(50ms, 200, "late"));
  replies.send(GET, server.url("slow"), "slow");
  // Gives the transfer a frame to get under way, so the client is destroyed with a request in
  // flight.
  frames(1);
  HttpClient::destroyInstance();
  // The condition never holds, so this runs up to its limit. Checking at once would pass even with
  // a late delivery still to come.
  runFramesUntil([] { return false; }, 100);
  EXPECT_TRUE(replies.got.empty());
}

}  // namespace

// A server that never stops sending must not take the memory with it: the body is capped, and the
// request fails as soon as the cap is passed, long before any time-out.
TEST_F(HttpClientTest, AnEndlessReplyFailsAtTheBodyLimit) {
  // The cap of 100 * 1024 is 102400 bytes. Six blocks of 16384 make 98304 and fit; the seventh
  // brings 114688 and passes it, so the request fails within that block.
  server.route("GET", "/time", LoopbackReply::endlessRepeat(std::string(16 * 1024, '{')));
  // Built with make and sent by hand, because the limit has to be set before the request goes out.
  HttpRequest* capped = replies.make(GET, server.url("time?"), "capped");
  capped->setMaxResponseSize(100 * 1024);
  HttpClient::getInstance()->send(capped);
  replies.send(GET, server.url("time?"), "default");  // the default limit holds too

  ASSERT_TRUE(waitFor(2));
  // Either transfer may end first, so the deliveries are looked up by tag and not by position.
  for (const char* tag : {"capped", "default"}) {
    SCOPED_TRACE(tag);
    const Delivery* d = replies.find(tag);
    ASSERT_NE(d, nullptr);
    EXPECT_FALSE(d->succeeded);
    EXPECT_EQ(d->body, "") << "what had come is freed";
  }
  EXPECT_EQ(replies.find("capped")->error, "reply larger than 102400 bytes");
  EXPECT_EQ(replies.find("default")->error,
            "reply larger than " + std::to_string(HttpRequest::DEFAULT_MAX_RESPONSE_SIZE) + " bytes");
}

// The limit is inclusive: 1000 bytes pass under a limit of 1000 and fail under 999. A reply over
// the limit delivers an empty body, not the first 999 bytes.
TEST_F(HttpClientTest, AReplyOfExactlyTheLimitIsKept) {
  const std::string body(1000, 'b');
  server.route("GET", "/sized", LoopbackReply{200, body});
  struct Case {
    size_t limit;
    bool kept;
  };
  for (const Case& c : {Case{1000, true}, Case{999, false}}) {
    SCOPED_TRACE(c.limit);
    // waitFor counts everything recorded, so a delivery left from the first case would end the
    // second wait at once.
    replies.got.clear();
    HttpRequest* request = replies.make(GET, server.url("sized"), "sized");
    request->setMaxResponseSize(c.limit);
    HttpClient::getInstance()->send(request);
    ASSERT_TRUE(waitFor(1));
    EXPECT_EQ(replies.got[0].succeeded, c.kept);
    EXPECT_EQ(replies.got[0].body, c.kept ? body : "");
  }
}
