// The HTTP client's delivery rules, driven through the scripted test transport.
#include <gtest/gtest.h>

#include <string>

#include "engine/base/AutoreleasePool.h"
#include "engine/net/HttpClient.h"
#include "engine/scene/Scene.h"
#include "engine/testing/EngineTest.h"
#include "engine/testing/TestHttpTransport.h"
#include "http_test_replies.h"

using namespace engine;
using namespace engine::testing;
using namespace std::chrono_literals;

namespace {

constexpr auto GET = HttpRequest::Type::GET;
constexpr auto POST = HttpRequest::Type::POST;
const std::string BASE = "http://game.example/";

class HttpTransportTest : public EngineTest {
 protected:
  // The base fixture is set up first and torn down last. The transport is taken out while the
  // client still exists, and the client is destroyed before the transport, which is a member of
  // this fixture. One test uninstalls by itself, so uninstall has to bear a second call.
  void SetUp() override {
    EngineTest::SetUp();
    transport.install();
  }
  void TearDown() override {
    transport.uninstall();
    HttpClient::destroyInstance();
    EngineTest::TearDown();
  }

  TestHttpTransport transport;
  Replies replies;
};

TEST_F(HttpTransportTest, RecordsWhatEachRequestCarried) {
  replies.send(POST, BASE + "battle_start", "battle_start_tag", R"({"account":"A"})");
  // Set between the two sends. The first request keeps the 30s it was sent with and the second
  // gets 5s, so the time-out is fixed at send and a later change does not reach back.
  HttpClient::getInstance()->setTimeout(5s);
  replies.send(GET, BASE + "time?", "4");

  ASSERT_EQ(transport.sent().size(), 2u);
  const auto& post = transport.sent()[0];
  EXPECT_EQ(post.method, POST);
  EXPECT_EQ(post.url, BASE + "battle_start");
  EXPECT_EQ(post.body, R"({"account":"A"})");
  EXPECT_EQ(post.tag, "battle_start_tag");
  EXPECT_EQ(post.timeout, 30s);
  EXPECT_EQ(transport.sent()[1].method, GET);
  EXPECT_EQ(transport.sent()[1].body, "");
  EXPECT_EQ(transport.sent()[1].timeout, 5s);
  // Being recorded does not end a request; both wait until the test answers, fails or drops them.
  EXPECT_EQ(transport.pending().size(), 2u);
}

TEST_F(HttpTransportTest, AnswerFailAndDropInAnyOrder) {
  for (const char* tag : {"a", "b", "c", "d"}) replies.send(POST, BASE + tag, tag, "{}");
  frames(3);  // the pool has let go of the caller's references: the client alone keeps them alive
  EXPECT_TRUE(replies.got.empty());

  ASSERT_TRUE(transport.answer(transport.pendingWithTag("c"), 200, "cc"));
  ASSERT_TRUE(transport.fail(transport.pendingWithTag("a")));
  // Dropping ends the request with no callback, so four requests give three deliveries.
  ASSERT_TRUE(transport.drop(transport.pendingWithTag("b")));
  // This pointer is used again after the first answer. The client still holds the request then,
  // because its callback has yet to run and reads the tag from it.
  HttpRequest* d = transport.pendingWithTag("d");
  ASSERT_TRUE(transport.answer(d, 404, "missing"));
  EXPECT_FALSE(transport.answer(d, 200, "twice")) << "an ended request is no longer pending";
  EXPECT_TRUE(transport.pending().empty());
  EXPECT_TRUE(replies.got.empty()) << "delivered outside a frame";

  frames(1);
  ASSERT_EQ(replies.got.size(), 3u);
  // Deliveries follow the order in which the requests were ended, c, a, d, and not the order of
  // sending.
  EXPECT_EQ(replies.got[0].tag, "c");
  EXPECT_TRUE(replies.got[0].succeeded);
  EXPECT_EQ(replies.got[0].status, 200);
  EXPECT_EQ(replies.got[0].body, "cc");
  EXPECT_EQ(replies.got[1].tag, "a");
  EXPECT_FALSE(replies.got[1].succeeded);
  EXPECT_EQ(replies.got[1].status, 0);
  EXPECT_EQ(replies.got[2].tag, "d");
  EXPECT_FALSE(replies.got[2].succeeded);
  EXPECT_EQ(replies.got[2].status, 404);
  frames(30);
  EXPECT_EQ(replies.got.size(), 3u) << "a dropped request is never answered";
}

TEST_F(HttpTransportTest, SuccessMeansA2xxStatus) {
  // 199, 200 and 299 mark the edges of the range. 301 fails too, so a redirect status counts as a
  // failure and not as something in between.
  const struct { int status; bool succeeded; } cases[] = {
      {200, true}, {201, true}, {204, true}, {299, true}, {199, false}, {301, false}, {404, false}, {500, false}};
  for (const auto& c : cases) {
    replies.send(GET, BASE + "time?", std::to_string(c.status));
    // An answered request leaves the pending list, so the last entry is the one just sent. The
    // replies pile up until the single frame below delivers them together.
    transport.answer(transport.pending().back(), c.status, "body");
  }
  frames(1);
  for (const auto& c : cases) {
    const Delivery* d = replies.find(std::to_string(c.status));
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->succeeded, c.succeeded) << c.status;
    EXPECT_EQ(d->status, c.status);
    EXPECT_EQ(d->body, "body") << "the body of an error reply is kept";
  }
}

// A request sent in a frame's early stages is answered in the same frame's HTTP stage at the
// earliest, after actions ran; never inside send and never outside a frame.
TEST_F(HttpTransportTest, DeliveredOnlyFromAFrame) {
  replies.send(GET, BASE + "time?", "4");
  transport.answer(transport.pending()[0], 200, "{}");
  EXPECT_TRUE(replies.got.empty());
  // The frame count goes up after the HTTP stage. With a count of N here, the delivery inside the
  // next frame still records N.
  const uint64_t before = director()->getTotalFrames();
  frames(1);
  ASSERT_EQ(replies.got.size(), 1u);
  EXPECT_EQ(replies.got[0].frame, before) << "delivered inside that frame, before it was counted";
}

TEST_F(HttpTransportTest, DeliveryGoesOnWhileTheDirectorIsPaused) {
  director()->pause();
  replies.send(GET, BASE + "time?", "4");
  transport.answer(transport.pending()[0], 200, "{}");
  frames(1);
  EXPECT_EQ(replies.got.size(), 1u);
}

// The URL is checked in the client, ahead of the transport, so a refusal needs no scripted answer
// and looks the same whichever transport is installed.
TEST_F(HttpTransportTest, BadUrlNeverReachesTheTransportAndFailsByItself) {
  replies.send(POST, "", "empty", "{}");
  replies.send(POST, "rank_list", "bare", "{}");
  EXPECT_TRUE(transport.sent().empty());
  EXPECT_TRUE(replies.got.empty());
  frames(1);
  ASSERT_EQ(replies.got.size(), 2u);
  EXPECT_FALSE(replies.got[0].succeeded);
  EXPECT_FALSE(replies.got[1].succeeded);
}

// What a callback sends waits for a later frame, so a callback that sends again each time it is
// called cannot hold the frame in a loop.
TEST_F(HttpTransportTest, RequestsSentFromACallbackWaitForTheNextFrame) {
  int calls = 0;
  HttpRequest* request = HttpRequest::create();
  // An empty URL is refused without help from the transport, so each send brings one failure
  // callback and the chain keeps itself going.
  request->setUrl("");
  request->setResponseCallback([&calls](HttpClient* client, HttpResponse* r) {
    ++calls;
    client->send(r->getHttpRequest());
  });
  HttpClient::getInstance()->send(request);
  frames(5);
  // The first send is delivered in frame 1, the one made there in frame 2, and so on: five frames,
  // five calls. Delivering new requests within the same frame would never end.
  EXPECT_EQ(calls, 5);
}

TEST_F(HttpTransportTest, ACallbackMayReplaceItsOwnCallback) {
  int calls = 0;
  HttpRequest* request = HttpRequest::create();
  request->setUrl(BASE + "time?");
  // The string is too long for the usual small-string buffer, so its bytes are on the heap and
  // belong to the closure. Reading its size after the callback is replaced works only if the
  // client keeps the running closure alive until it returns. The request is captured as a plain
  // pointer, since a counted one would make it own itself.
  request->setResponseCallback([&calls, request, big = std::string(256, 'x')](HttpClient*, HttpResponse*) {
    request->setResponseCallback(nullptr);  // destroys the closure that is running
    calls += static_cast<int>(big.size());
  });
  HttpClient::getInstance()->send(request);
  transport.answer(request, 200, "");
  frames(1);
  EXPECT_EQ(calls, 256);
}

// The client outlives the director, so its delivery has to hook into the new one. The first
// request is sent under the old director and the second under the new; one frame must deliver
// both.
TEST_F(HttpTransportTest, ARecreatedDirectorStillDeliversReplies) {
  replies.send(GET, BASE + "time?", "old");
  Director::destroyInstance();
  director()->runWithScene(Scene::create());
  replies.send(GET, BASE + "time?", "new");
  // Walks a copy, because answering removes the request from the list and would upset a loop over
  // the original.
  for (const auto& pending : std::vector<RefPtr<HttpRequest>>(transport.pending())) transport.answer(pending, 200, "");
  frames(1);
  EXPECT_EQ(replies.got.size(), 2u);
}

TEST_F(HttpTransportTest, UninstallDropsWhatIsPendingAndGoesBackToLibcurl) {
  replies.send(GET, BASE + "time?", "4");
  transport.uninstall();
  // A null transport means the client uses libcurl.
  EXPECT_EQ(HttpClient::getInstance()->getTransport(), nullptr);
  EXPECT_TRUE(transport.pending().empty());
  frames(5);
  EXPECT_TRUE(replies.got.empty());
}

}  // namespace

namespace {

// Sends a refused URL from its per-frame update, once.
class BadUrlSender : public Node {
 public:
  Replies* replies = nullptr;
  void update(float) override {
    // Comes off the schedule before sending, so later frames do not send again and the count stays
    // at one.
    unscheduleUpdate();
    replies->send(POST, "no-scheme", "bad", "{}");
  }
};

TEST_F(HttpTransportTest, ARefusalSentDuringAFrameComesBackInTheNextOne) {
  auto* sender = engine::create<BadUrlSender>();
  sender->replies = &replies;
  scene()->addChild(sender);
  sender->scheduleUpdate();
  frames(1);
  // The update ran inside this frame, so its refusal waits for the next. A refusal sent between
  // frames, as in the tests above, comes in the first frame that follows.
  EXPECT_TRUE(replies.got.empty());
  frames(1);
  ASSERT_EQ(replies.got.size(), 1u);
  EXPECT_FALSE(replies.got[0].succeeded);
}

}  // namespace
