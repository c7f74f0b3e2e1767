// The test game server holds the client to the request layout: anything else is answered 400 with a
// one-line reason and kept among its refusals. It stops when asked, finishing what it is answering,
// also as the program on SIGINT and SIGTERM.
#include <gtest/gtest.h>
#include <httplib.h>

#include <csignal>
#include <future>
#include <thread>

#include "ArenaPeer.h"
#include "RequestLayout.h"
#include "engine/testing/PipedChild.h"

namespace {

using arena_peer::layoutFault;

// layoutFault returns an empty string for a body it accepts. The separator belongs to the path:
// account_create takes a comma and a blank, rank_list a bare comma. In a nickname the blank is
// escaped as %20, the tilde stays raw and hex digits are lowercase, as in Knight%20~%c3%a9.
// Numbers travel as strings, may be negative, and a comment or save_data may be empty.
TEST(RequestLayout, TheClientsOwnLayoutPasses) {
  const struct {
    const char* path;
    const char* body;
  } good[] = {
      {"kestor_server_info_get", ""},
      {"account_create", R"({"create_type":"2", "account":"", "nickname":"Knight%20~%c3%a9"})"},
      {"my_info_get", R"({"account":"acc\"1"})"},
      {"rank_list", R"({"first_rank":"501","count":"50"})"},
      {"battle_history_list", R"({"account":"7","history_first":"1","history_count":"50"})"},
      {"comment_list", R"({"nickname":"Rival","history_first":"1","history_count":"50"})"},
      {"comment_modify", R"({"account":"7", "opponent_nickname":"Rival", "comment":""})"},
      {"battle_end_modify",
       R"({"account":"7","battle_result":"2","opponent_nickname":"Ra%20ra","old_win":"0","old_defeat":"4","old_point":"-12"})"},
      {"my_info_modify", R"({"account":"7", "rank_data":"1 -2 30", "save_data":""})"},
  };
  // EXPECT rather than ASSERT lets the remaining rows run after a failure, and the printed path
  // and body tell which row it was.
  for (const auto& g : good) EXPECT_EQ(layoutFault(g.path, g.body), "") << g.path << " " << g.body;
}

// Each row breaks one rule, and its reason is a fragment of the expected fault. Checking goes from
// left to right: a battle_history_list body that closes after history_first fails on the separator
// due there, while a second member in my_info_get fails on the closing brace. Members are counted
// from 1.
TEST(RequestLayout, EveryOtherLayoutIsRefusedWithItsReason) {
  const struct {
    const char* what;
    const char* path;
    const char* body;
    const char* reason;
  } bad[] = {
      {"uppercase hex", "player_info_get", R"({"nickname":"Knight%C3%A9"})", "value of \"nickname\""},
      {"tilde escaped", "player_info_get", R"({"nickname":"Knight%20%7e"})", "value of \"nickname\""},
      {"raw blank", "player_info_get", R"({"nickname":"Knight ~"})", "value of \"nickname\""},
      {"members swapped", "rank_list", R"({"count":"50","first_rank":"1"})", "member 1 must be \"first_rank\""},
      {"blank after the colon", "my_info_get", R"({"account": "7"})", "no blank"},
      {"wrong separator", "rank_list", R"({"first_rank":"1", "count":"20"})", "separator must be \",\""},
      {"no blank where one belongs", "report_modify", R"({"account":"7","opponent_nickname":"a"})",
       "separator must be \", \""},
      {"unquoted number", "rank_list", R"({"first_rank":1,"count":"20"})", "must be a JSON string"},
      {"leading zero", "rank_list", R"({"first_rank":"01","count":"20"})", "value of \"first_rank\""},
      {"missing member", "battle_history_list", R"({"account":"7","history_first":"1"})", "separator"},
      {"extra member", "my_info_get", R"({"account":"7","x":"1"})", "must end with \"}\""},
      {"trailing data", "my_info_get", R"({"account":"7"}{})", "nothing may follow"},
      {"result out of range", "battle_end_modify",
       R"({"account":"7","battle_result":"3","opponent_nickname":"a","old_win":"0","old_defeat":"0","old_point":"0"})",
       "value of \"battle_result\""},
      {"snapshot with two blanks", "my_info_modify", R"({"account":"7", "rank_data":"1  2", "save_data":""})",
       "value of \"rank_data\""},
      {"server list with a body", "kestor_server_info_get", "{}", "must be empty"},
      {"unknown path", "battle_restart", R"({"account":"7"})", "unknown request path"},
      {"fixed value changed", "comment_list", R"({"nickname":"a","history_first":"0","history_count":"50"})",
       "value of \"history_first\""},
  };
  for (const auto& b : bad) {
    SCOPED_TRACE(b.what);
    const std::string fault = layoutFault(b.path, b.body);
    // An accepted body would give an empty fault, so this tells a rule that is not enforced from
    // one reported in other words, which the next check catches.
    EXPECT_NE(fault, "");
    EXPECT_NE(fault.find(b.reason), std::string::npos) << fault;
    EXPECT_EQ(fault.find('\n'), std::string::npos) << "one line";
  }
}

// Over the wire: a wrongly encoded nickname and a reordered body are both answered 400 with their
// reason, and kept; the world never sees them.
TEST(StrictPeer, AWronglyEncodedNicknameAndAReorderedBodyAreRefused) {
  // Port 0 lets the system pick a free port, so the client has to ask port() for the real one.
  arena_peer::ArenaPeer peer(0, 20);
  ASSERT_TRUE(peer.listening());
  httplib::Client client("127.0.0.1", peer.port());
  const auto encoded = client.Post("/account_create", R"({"create_type":"2", "account":"", "nickname":"Knight%20%7e"})",
                                   "application/json");
  // The result is false when no reply arrived at all, and reading its status would then be
  // undefined, hence ASSERT before the dereference.
  ASSERT_TRUE(encoded);
  EXPECT_EQ(encoded->status, 400);
  EXPECT_NE(encoded->body.find("\"nickname\""), std::string::npos) << encoded->body;
  const auto reordered =
      client.Post("/rank_list", R"({"count":"20","first_rank":"1"})", "application/json");
  ASSERT_TRUE(reordered);
  EXPECT_EQ(reordered->status, 400);
  // Refusals are kept in order of arrival, each as the path, a colon and the reason. rfind with
  // position 0 matches only at the start, so it works as a prefix test.
  const std::vector<std::string> refused = peer.refusals();
  ASSERT_EQ(refused.size(), 2u);
  EXPECT_EQ(refused[0].rfind("account_create: ", 0), 0u) << refused[0];
  EXPECT_EQ(refused[1].rfind("rank_list: ", 0), 0u) << refused[1];
  // Knight%20%7e would decode to "Knight ~", so finding no such player shows that the refused
  // request created no account.
  EXPECT_EQ(peer.withWorld([](arena_peer::PeerWorld& w) { return w.byNickname("Knight ~") != nullptr; }), false);

  // Lenient takes both, as the world reads them.
  peer.setLenient(true);
  // This body breaks three rules at once: the members are swapped, a blank follows each colon and
  // 20 is unquoted. The refusal count stays at 2 afterwards, so lenient mode neither adds to the
  // list nor clears it.
  const auto taken = client.Post("/rank_list", R"({"count": 20, "first_rank": "1"})", "application/json");
  ASSERT_TRUE(taken);
  EXPECT_EQ(taken->status, 200);
  EXPECT_EQ(peer.refusals().size(), 2u);
}

// A request being answered when the server is told to stop still gets its whole reply.
TEST(StrictPeer, StoppingFinishesTheReplyInFlight) {
  arena_peer::ArenaPeer peer(0, 20);
  ASSERT_TRUE(peer.listening());
  // The hold is set before the request goes out, so that my_info_get is certain to be still
  // unanswered when stop() is called.
  peer.holdNext("my_info_get");
  // The async policy is needed: a deferred task would start only at get(), and the loop waiting
  // for heldCount() would never end.
  auto reply = std::async(std::launch::async, [port = peer.port()] {
    httplib::Client client("127.0.0.1", port);
    const auto r = client.Post("/my_info_get", R"({"account":"none"})", "application/json");
    return r ? std::to_string(r->status) + " " + r->body : std::string("no reply");
  });
  while (peer.heldCount() == 0) std::this_thread::yield();
  // Nothing else in the test lets the held request go, so stop() itself has to release it and wait
  // for its answer to be sent.
  peer.stop();
  // The world's own answer (an unknown account), not an empty reply.
  EXPECT_EQ(reply.get().rfind("200 {\"error\":", 0), 0u);
}

// The program ends on SIGINT and on SIGTERM with exit code 0, well within a second.
TEST(StrictPeer, TheProgramEndsOnSigintAndSigtermWithExitCodeZero) {
  for (const int signalNumber : {SIGINT, SIGTERM}) {
    SCOPED_TRACE(signalNumber);
    engine::testing::PipedChild peer;
    ASSERT_TRUE(peer.start({ARENA_PEER_BINARY, "--port", "0", "--players", "20"}));
    // The serving line shows that the program is up. A signal that arrived earlier could meet the
    // default action, which kills the process instead of letting it exit with 0.
    ASSERT_TRUE(peer.waitForOutput("arena-peer: serving http://127.0.0.1:", std::chrono::seconds(10))) << peer.output();
    const auto signalled = std::chrono::steady_clock::now();
    peer.signal(signalNumber);
    // The wait is longer than the one second allowed below, so a slow exit is reported with its
    // time and only a real hang ends up without an exit code.
    const std::optional<int> exit = peer.waitForExit(std::chrono::seconds(5));
    const auto took = std::chrono::steady_clock::now() - signalled;
    ASSERT_TRUE(exit.has_value()) << "still serving 5 s after the signal";
    EXPECT_EQ(*exit, 0);
    EXPECT_LT(took, std::chrono::seconds(1));
  }
}

}  // namespace
