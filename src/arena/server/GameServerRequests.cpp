/*
 * Builds each request's JSON body from its arguments and the player state and hands it to the
 * engine's HTTP client. Most requests go through post and HttpPost, which ties the callback to the
 * tag's current generation; invalidateReplies raises that number, so replies to earlier requests
 * are counted and dropped on arrival. requestServerInfo calls HttpPost directly, because
 * server_addr is not known until its reply. requestBattleStart sets up its own request, since its
 * callback has orbs to settle. Two function-local tables, the generations and the row counts,
 * carry state from one call to the next.
 */
#include "arena/server/GameServerRequests.h"

#include <algorithm>
#include <cstdio>
#include <map>

#include "arena/server/GameServerReplies.h"
#include "arena/server/RankedEntry.h"
#include "engine/io/Json.h"
#include "engine/net/HttpClient.h"
#include "model/player/UserData.h"
#include "model/server/ServerConfig.h"

namespace {

// Per tag, how many times its in-flight replies were given up.
std::map<std::string, uint64_t>& generations() {
  // Built on the first call, so the order in which source files initialise their globals does not
  // matter.
  static std::map<std::string, uint64_t> table;
  return table;
}

// The rows each list request asks for; a rank page's count is the one last asked.
constexpr int kBestRankRows = 20;
constexpr int kHistoryRows = 50;
constexpr int kLargestRankPage = 50;

// The rank page starts at the largest page, so rowsAsked gives 50 for it until requestRankPage
// stores a count of its own.
std::map<std::string, int>& rowsAskedByTag() {
  static std::map<std::string, int> table = {{gameserver::kBestRanksTag, kBestRankRows},
                                             {gameserver::kRankPageTag, kLargestRankPage},
                                             {gameserver::kBattleHistoryTag, kHistoryRows},
                                             {gameserver::kCommentListTag, kHistoryRows}};
  return table;
}

bool isUnreserved(unsigned char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
         c == '_' || c == '~';
}

// Members joined with the request's separator ("," or ", "), in braces.
std::string body(std::initializer_list<std::string> members, const char* separator) {
  // Nothing is escaped here, so each member must already be quoted, as gameserver::member does.
  // Two members a and b with "," give {a,b}; an empty list gives {}.
  std::string text = "{";
  bool first = true;
  for (const std::string& m : members) {
    if (!first) text += separator;
    text += m;
    first = false;
  }
  return text + "}";
}

std::string number(int value) { return std::to_string(value); }

const UserData& user() { return *UserData::getInstance(); }

std::string account() { return user().arenaAccount; }

// The game server proper: every request but the server list.
void post(const char* path, std::string text, const char* tag) {
  HttpPost(user().server_addr.c_str(), path, std::move(text), tag);
}

}  // namespace

void HttpPost(const char* base, const char* path, std::string text, std::string tag) {
  auto* request = engine::HttpRequest::create();
  request->setRequestType(engine::HttpRequest::Type::POST);
  // Base and path are joined as they stand. The paths used here have no leading slash, so the base
  // has to end with one.
  request->setUrl(std::string(base ? base : "") + (path ? path : ""));
  request->setRequestData(text);
  // Read before the tag is moved into the request below, and captured by value. A request sent at
  // generation 0 and then invalidated finds 1 when its reply arrives and is dropped; one sent
  // after that captures 1 and passes.
  const uint64_t generation = gameserver::replyGeneration(tag);
  request->setResponseCallback([generation](engine::HttpClient* client, engine::HttpResponse* response) {
    // A reply to a request given up since is stale: it must not overwrite what replaced it.
    if (response && response->getHttpRequest() &&
        gameserver::replyGeneration(response->getHttpRequest()->getTag()) != generation) {
      // A stale reply never reaches OnHttpCallBack, so it is counted here to keep repliesDelivered
      // complete.
      gameserver::countDeliveredReply();
      return;
    }
    OnHttpCallBack(client, response);
  });
  request->setTag(std::move(tag));
  engine::HttpClient::getInstance()->send(request);
}

std::string urlEncode(const std::string& text) {
  std::string encoded;
  encoded.reserve(text.size());
  for (const char ch : text) {
    // Without the cast, a byte above 0x7f could be negative where char is signed, and %02x would
    // print it as eight digits. The UTF-8 bytes C3 A9 come out as %c3%a9.
    const auto c = static_cast<unsigned char>(ch);
    if (isUnreserved(c)) {
      encoded += ch;
    } else {
      // Room for the percent sign, two digits and the terminating zero.
      char escape[4];
      std::snprintf(escape, sizeof escape, "%%%02x", c);
      encoded += escape;
    }
  }
  return encoded;
}

namespace gameserver {

std::string member(const char* name, const std::string& value) {
  // Numbers are quoted too: a count of 20 becomes "count":"20".
  return engine::json::quote(name) + ":" + engine::json::quote(value);
}

// A tag not yet in the table is inserted as 0 and raised to 1, which differs from the 0 that
// replyGeneration reports for unknown tags.
void invalidateReplies(const char* tag) { ++generations()[tag]; }

uint64_t replyGeneration(const std::string& tag) {
  const auto it = generations().find(tag);
  return it == generations().end() ? 0 : it->second;
}

void requestServerInfo() {
  HttpPost(ServerConfig::instance().gameServer().c_str(), "kestor_server_info_get", std::string(), kServerInfoTag);
}

void requestAccountCreate(const std::string& nickname) {
  post("account_create",
       body({member("create_type", "2"), member("account", ""), member("nickname", urlEncode(nickname))}, ", "),
       kAccountCreateTag);
}

void requestMyInfo() { post("my_info_get", body({member("account", account())}, ","), kMyInfoTag); }

// Same path and body as requestMyInfo; the separate tag lets the reply be told apart and
// invalidated on its own.
void requestMyLeagueInfo() { post("my_info_get", body({member("account", account())}, ","), kMyLeagueInfoTag); }

int rowsAsked(const std::string& tag) {
  const auto it = rowsAskedByTag().find(tag);
  return it == rowsAskedByTag().end() ? 0 : it->second;
}

void requestBestRanks() {
  post("rank_list", body({member("first_rank", "1"), member("count", number(kBestRankRows))}, ","), kBestRanksTag);
}

void requestRankPage(int firstRank, int count) {
  // Stored before the request goes out, so that its reply is measured against this count. A
  // negative count is recorded as 0.
  rowsAskedByTag()[kRankPageTag] = std::max(0, count);
  post("rank_list", body({member("first_rank", number(firstRank)), member("count", number(count))}, ","),
       kRankPageTag);
}

void requestBattleHistory() {
  post("battle_history_list",
       body({member("account", account()), member("history_first", "1"),
             member("history_count", number(kHistoryRows))},
            ","),
       kBattleHistoryTag);
}

void requestCommentList(const std::string& nickname) {
  post("comment_list",
       body({member("nickname", urlEncode(nickname)), member("history_first", "1"),
             member("history_count", number(kHistoryRows))},
            ","),
       kCommentListTag);
}

void requestPlayerInfo(const std::string& nickname) {
  post("player_info_get", body({member("nickname", urlEncode(nickname))}, ","), kPlayerInfoTag);
}

void requestReport(const std::string& opponentNickname) {
  post("report_modify",
       body({member("account", account()), member("opponent_nickname", urlEncode(opponentNickname))}, ", "),
       kReportTag);
}

void requestCommentModify(const std::string& opponentNickname, const std::string& comment) {
  post("comment_modify",
       body({member("account", account()), member("opponent_nickname", urlEncode(opponentNickname)),
             member("comment", urlEncode(comment))},
            ", "),
       kCommentModifyTag);
}

void requestBattleStart(int32_t paidOrbs) {
  // Does not use HttpPost, whose generation check returns early on a stale reply: the entry would
  // then never be settled and its orbs would stay owed.
  auto* request = engine::HttpRequest::create();
  request->setRequestType(engine::HttpRequest::Type::POST);
  request->setUrl(user().server_addr + "battle_start");
  request->setRequestData(body({member("account", account())}, ","));
  request->setTag(kBattleStartTag);
  // The entry is owed back until the server accepts it; the callback settles it exactly once.
  request->setResponseCallback([entry = RankedEntry(paidOrbs)](engine::HttpClient* client,
                                                                engine::HttpResponse* response) mutable {
    // Settling comes first, so the orbs are already kept or refunded when the general handler
    // runs. The lambda is mutable because settle changes the captured entry.
    entry.settle(response);
    OnHttpCallBack(client, response);
  });
  engine::HttpClient::getInstance()->send(request);
}

void requestBattleEnd(bool won, const std::string& opponentNickname, int oldWin, int oldDefeat, int oldPoint) {
  post("battle_end_modify",
       body({member("account", account()), member("battle_result", won ? "1" : "2"),
             member("opponent_nickname", urlEncode(opponentNickname)), member("old_win", number(oldWin)),
             member("old_defeat", number(oldDefeat)), member("old_point", number(oldPoint))},
            ","),
       kBattleEndTag);
}

void requestMyInfoModify() {
  const UserData& u = user();
  post("my_info_modify",
       body({member("account", u.arenaAccount), member("rank_data", UserData::vectorToString(u.getArenaRankData())),
             member("save_data", UserData::vectorToString(u.getArenaSaveData()))},
            ", "),
       kMyInfoModifyTag);
}

void requestMyAwayInfoModify() {
  post("my_away_info_modify", body({member("account", account())}, ","), kMyAwayInfoModifyTag);
}

}  // namespace gameserver
