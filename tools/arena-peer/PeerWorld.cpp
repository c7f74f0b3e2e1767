/*
 * Keeps the players of the test server in memory and answers each request from them. handle()
 * turns the body into string members, picks a method by path, and that method finds its players by
 * account or nickname, reads or changes them and builds a reply that starts with an error code.
 * Ranks are not stored but worked out from points when asked for, so a battle shows up in the next
 * reply. Nothing here takes a lock; the caller must let in one request at a time.
 */
#include "PeerWorld.h"

#include <algorithm>
#include <ctime>

#include "engine/io/Json.h"
#include "model/player/UserData.h"
#include "model/save/SaveFormatValues.h"
#include "model/units/Unit.h"

namespace arena_peer {
namespace {

// Both the reserved capacity and the limit that accountCreate() enforces. The two must agree,
// because lookups hand out pointers into the vector and growth past the capacity would move the
// players.
constexpr size_t kMaxPlayers = 4000;
constexpr int kMaxGenerated = 1000;
// The generated ladder runs evenly from this many points at rank 1 down to 0, so that a new player
// (who starts at 0) has opponents within battle_start's reach at every size of the ladder.
constexpr int kTopPoints = 5000;

// The order of the fields matters, as the table below fills them by position: league 0 wins 10
// points, loses 5, earns 10 and costs 100 to enter.
struct LeagueValues {
  int winPoint, losePoint, winReward, awayWinPoint, awayLosePoint, awayWinReward, enterCost;
};
// By league 0 (lowest) to 4.
constexpr LeagueValues kLeagues[] = {
    {10, 5, 10, 5, 3, 5, 100},  {12, 6, 20, 6, 3, 10, 200},  {14, 7, 30, 7, 4, 15, 300},
    {16, 8, 40, 8, 4, 20, 400}, {20, 10, 50, 10, 5, 25, 500},
};
// generatedRankData() takes index % 6, so the list must keep six entries or that number must
// change with it.
const char* const kCountries[] = {"kr", "us", "jp", "de", "fr", "br"};

std::string snapshotText(const std::vector<int32_t>& values) { return UserData::vectorToString(values); }

std::string generatedRankData(int index) {
  SaveWriter w;
  w.text("Greetings from player " + std::to_string(index + 1));
  w.text(kCountries[index % 6]);
  return snapshotText(w.take());
}

// One to four units of known classes, grades and levels, with no items and the skills a new unit
// starts with: the basic attack learned, inherited and switched on. Without it in the snapshot a
// unit's battle list held only its class skills, and a sniper, a thief or a ninja, whose class skills
// are no plain attack, stood idle the whole battle.
std::string generatedSaveData(int index) {
  SaveWriter w;
  // One to four units, written ahead of them as the count: index 5 gives 1 + 5 % 4 = 2. The order
  // and number of the values below are the format itself, so one value more or less shifts all
  // that follow.
  const int units = 1 + index % 4;
  w.value(units);
  for (int u = 0; u < units; ++u) {
    // Gives 1 to 25. Index 5 has classes 1 + 35 % 25 = 11 and 1 + 38 % 25 = 14. Steps of 3 over at
    // most four units never wrap onto the same class, so a line-up has no class twice.
    const int classId = 1 + (index * 7 + u * 3) % 25;
    for (int v : {classId, 1 + (index + u) % 60, (index + u) % 6, 10001 + u, 0, 0}) w.value(v);
    w.value(0);        // exp
    w.zeros(10);       // bonus stats
    for (int c = 0; c < 25; ++c) w.value(1);
    w.value(0);  // class skills: the class table gives them
    for (int list = 0; list < 3; ++list) w.list(std::vector<int32_t>{Unit::kBasicAttack});  // learned, inherited, active
    w.value(0);  // passives
    w.zeros(6 * 14);   // no items
    w.text("Unit" + std::to_string(u + 1));
  }
  return snapshotText(w.take());
}

// Returns -1 for a character that is no hex digit, which urlDecode() uses to tell a real escape
// from a stray percent sign.
int hexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// The request's string members; a body that is no JSON object gives none.
std::map<std::string, std::string> members(const std::string& body) {
  std::map<std::string, std::string> out;
  engine::json::Document doc;
  if (!engine::json::parse(body, doc) || !doc.IsObject()) return out;
  const engine::json::Value& object = doc;
  for (auto it = object.MemberBegin(); it != object.MemberEnd(); ++it) {
    // Members that are not strings are dropped and so look the same as absent ones to the methods.
    // Of a repeated name the last value stays.
    if (it->value.IsString()) out[it->name.GetString()] = it->value.GetString();
  }
  return out;
}

// stoi throws on empty text, on text that does not start with a number and on one out of range;
// all of these give 0. Trailing text is ignored, so "12abc" gives 12.
int toInt(const std::string& text) {
  try {
    return std::stoi(text);
  } catch (...) {
    return 0;
  }
}

// Also the plain success reply, with code "0".
PeerReply error(const char* code) {
  PeerReply r;
  r.text("error", code);
  return r;
}

}  // namespace

// Ranks start at 1 and the bounds are inclusive: 20 is league 4, 21 and 100 are league 3, 101 is
// league 2 and 501 is league 0. The tests run from the top down, so each needs only its upper
// bound.
int leagueOfRank(int rank) {
  if (rank >= 1 && rank <= 20) return 4;
  if (rank <= 100) return 3;
  if (rank <= 200) return 2;
  if (rank <= 500) return 1;
  return 0;
}

std::string urlDecode(const std::string& text) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    // An escape needs two hex digits after the sign: "%41" becomes 4 * 16 + 1 = 65, the letter A.
    // An incomplete or malformed one is copied as it stands, and a plus stays a plus.
    if (text[i] == '%' && i + 2 < text.size() + 0 && hexValue(text[i + 1]) >= 0 && hexValue(text[i + 2]) >= 0) {
      out += static_cast<char>(hexValue(text[i + 1]) * 16 + hexValue(text[i + 2]));
      i += 2;
    } else {
      out += text[i];
    }
  }
  return out;
}

PeerWorld::PeerWorld(int generatedPlayers) {
  // Room for the largest number of players, so that add() never moves those already stored.
  players_.reserve(kMaxPlayers);
  const int count = std::clamp(generatedPlayers, 0, kMaxGenerated);
  for (int i = 0; i < count; ++i) {
    PeerPlayer p;
    char name[32];
    std::snprintf(name, sizeof name, "Knight%04d", i + 1);
    p.nickname = name;
    p.account = "gen-" + std::to_string(i + 1);
    p.generated = true;
    // Spreads the points evenly from the top to 0: with 1000 players, i = 500 gets 5000 - 2500000
    // / 999 = 2498 and i = 999 gets 0. A single player takes the top value, which avoids a
    // division by zero.
    p.point = count > 1 ? kTopPoints - kTopPoints * i / (count - 1) : kTopPoints;
    p.win = 200 - i / 5;
    p.defeat = i / 7;
    p.rankData = generatedRankData(i);
    p.saveData = generatedSaveData(i);
    // Set once from the starting rank; battleEnd() changes points but not the league.
    p.league = leagueOfRank(i + 1);
    add(std::move(p));
  }
}

PeerPlayer& PeerWorld::add(PeerPlayer player) {
  // The position at which the player joined, taken before the push, so the first gets 0. ranking()
  // uses it to settle ties.
  player.order = static_cast<int>(players_.size());
  players_.push_back(std::move(player));
  return players_.back();
}

PeerPlayer* PeerWorld::byNickname(const std::string& nickname) {
  for (PeerPlayer& p : players_) {
    if (p.nickname == nickname) return &p;
  }
  return nullptr;
}

PeerPlayer* PeerWorld::byAccount(const std::string& account) {
  // A request without an account arrives here as empty text, which must not match a player.
  if (account.empty()) return nullptr;
  for (PeerPlayer& p : players_) {
    if (p.account == account) return &p;
  }
  return nullptr;
}

// Sorts pointers and leaves players_ in joining order. More points come first and equal points go
// to whoever joined earlier, so the result is the same on every call.
std::vector<PeerPlayer*> PeerWorld::ranking() const {
  std::vector<PeerPlayer*> order;
  for (const PeerPlayer& p : players_) order.push_back(const_cast<PeerPlayer*>(&p));
  std::stable_sort(order.begin(), order.end(), [](const PeerPlayer* a, const PeerPlayer* b) {
    return a->point != b->point ? a->point > b->point : a->order < b->order;
  });
  return order;
}

// Finds the player by address, so it must be an element of players_; a copy would get a rank one
// past the last.
int PeerWorld::rankOf(const PeerPlayer& player) const {
  const auto order = ranking();
  return static_cast<int>(std::find(order.begin(), order.end(), &player) - order.begin()) + 1;
}

PeerReply PeerWorld::handle(const std::string& path, const std::string& body) {
  // An absent member reads as empty text. Nicknames and comments are URL-decoded below, accounts
  // are not. battleEnd() decodes its own nickname, and myInfoModify() takes the whole map because
  // it must tell an absent member from an empty one.
  const auto m = members(body);
  auto get = [&m](const char* name) {
    const auto it = m.find(name);
    return it == m.end() ? std::string() : it->second;
  };
  if (path == "kestor_server_info_get") return serverInfo();
  if (path == "account_create") return accountCreate(urlDecode(get("nickname")));
  if (path == "my_info_get") return myInfo(get("account"));
  if (path == "rank_list") return rankList(toInt(get("first_rank")), toInt(get("count")));
  if (path == "battle_history_list") return history(get("account"));
  if (path == "comment_list") return commentList(urlDecode(get("nickname")));
  if (path == "player_info_get") return playerInfo(urlDecode(get("nickname")));
  if (path == "report_modify") return report(get("account"), urlDecode(get("opponent_nickname")));
  if (path == "comment_modify") {
    return commentModify(get("account"), urlDecode(get("opponent_nickname")), urlDecode(get("comment")));
  }
  if (path == "battle_start") return battleStart(get("account"));
  if (path == "battle_end_modify") return battleEnd(m);
  if (path == "my_info_modify") return myInfoModify(m);
  if (path == "my_away_info_modify") return awayModify(get("account"));
  PeerReply notFound = error("404");
  notFound.status = 404;
  return notFound;
}

PeerReply PeerWorld::serverInfo() const {
  PeerReply r;
  r.text("error", "0").text("server_status", serverClosed_ ? "1" : "0").text("server_addr", serverAddress_);
  return r;
}

PeerReply PeerWorld::accountCreate(const std::string& nickname) {
  if (nickname.empty()) return error("1");
  if (byNickname(nickname)) return error("100");
  PeerPlayer p;
  // The counter makes the account unique; it moves on even when the next check refuses the player.
  p.account = "acct-" + std::to_string(nextAccount_++) + "-" + std::to_string(players_.size());
  p.nickname = nickname;
  // Must come before add(), or the vector could outgrow its reserved room.
  if (players_.size() >= kMaxPlayers) return error("1");
  const PeerPlayer& made = add(std::move(p));
  PeerReply r;
  r.text("error", "0").text("account", made.account).text("nickname", made.nickname);
  return r;
}

void PeerWorld::writeLeague(PeerReply& r, int league) {
  const LeagueValues& v = kLeagues[std::clamp(league, 0, 4)];
  r.number("league_winPoint", v.winPoint)
      .number("league_losePoint", v.losePoint)
      .number("league_winReward", v.winReward)
      .number("league_away_winPoint", v.awayWinPoint)
      .number("league_away_losePoint", v.awayLosePoint)
      .number("league_away_winReward", v.awayWinReward)
      .number("league_enterCost", v.enterCost);
}

PeerReply PeerWorld::myInfo(const std::string& account) {
  PeerPlayer* p = byAccount(account);
  if (!p) return error("2");
  const int rank = rankOf(*p);
  PeerReply r;
  // A nonzero serverTime_ replaces the real clock, here and in timeReply(), so that the time can
  // be fixed.
  r.text("error", "0")
      .number("current_server_time", serverTime_ ? serverTime_ : static_cast<long long>(std::time(nullptr)))
      .text("nickname", p->nickname)
      .number("league", p->league)
      .number("win", p->win)
      .number("defeat", p->defeat)
      .number("point", p->point)
      .number("ranking", rank)
      .number("rank_total", static_cast<long long>(players_.size()))
      .number("comment_count", static_cast<long long>(p->comments.size()))
      .number("report_count", static_cast<long long>(p->reportedBy.size()))
      .number("away_battle_count", p->awayBattles)
      .number("away_win", p->awayWin)
      .number("away_defeat", p->awayDefeat)
      .number("away_gain_point", p->awayGainPoint)
      .number("away_comment_count", p->awayComments)
      .number("away_report_count", p->awayReports)
      .number("away_gain_winReward", p->awayReward);
  writeLeague(r, p->league);
  r.text("is_ban", p->banned ? "1" : "0");
  return r;
}

PeerReply PeerWorld::rankList(int first, int count) const {
  const auto order = ranking();
  std::vector<std::vector<std::string>> rows;
  // Ranks start at 1, and at most 500 are given: first 11 and count 10 yield ranks 11 to 20. A
  // start past the last player yields an empty list, not an error.
  for (int rank = std::max(first, 1); rank < first + std::min(count, 500) && rank <= static_cast<int>(order.size());
       ++rank) {
    const PeerPlayer& p = *order[rank - 1];
    rows.push_back({std::to_string(rank), p.nickname, std::to_string(p.win), std::to_string(p.defeat),
                    std::to_string(p.point), std::to_string(p.comments.size()), std::to_string(p.reportedBy.size()),
                    p.rankData});
  }
  PeerReply r;
  r.text("error", "0").raw("rank_list", rowsJson(rows));
  return r;
}

PeerReply PeerWorld::history(const std::string& account) {
  PeerPlayer* p = byAccount(account);
  if (!p) return error("2");
  std::vector<std::vector<std::string>> rows;
  for (const PeerHistory& h : p->history) {
    // battleEnd() puts new entries in front, so the cut at 50 drops the oldest.
    if (rows.size() == 50) break;
    // Looked up at the time of the request, so the row shows the opponent's present rank and data.
    // An opponent that is not found gets rank 0.
    const PeerPlayer* o = byNickname(h.opponent);
    rows.push_back({h.opponent, h.won ? "Victory" : "Defeat", h.won ? "1" : "0", std::to_string(h.pointChange), "",
                    std::to_string(o ? rankOf(*o) : 0), o ? o->rankData : ""});
  }
  PeerReply r;
  r.text("error", "0").raw("history_list", rowsJson(rows));
  return r;
}

PeerReply PeerWorld::commentList(const std::string& nickname) {
  PeerPlayer* p = byNickname(nickname);
  if (!p) return error("1");
  std::vector<std::vector<std::string>> rows;
  for (const PeerComment& c : p->comments) {
    if (rows.size() == 50) break;
    const PeerPlayer* w = byNickname(c.writer);
    rows.push_back({c.writer, "", c.text, w ? w->rankData : ""});
  }
  PeerReply r;
  r.text("error", "0").raw("history_list", rowsJson(rows));
  return r;
}

// Shared by playerInfo() and battleStart(), so both describe a player with the same members. The
// caller writes "error" first.
void PeerWorld::writeOpponent(PeerReply& r, const PeerPlayer& p) const {
  r.text("nickname", p.nickname)
      .number("ranking", rankOf(p))
      .number("win", p.win)
      .number("defeat", p.defeat)
      .number("point", p.point)
      .number("comment_count", static_cast<long long>(p.comments.size()))
      .number("report_count", static_cast<long long>(p.reportedBy.size()))
      .text("rank_data", p.rankData)
      .text("save_data", p.saveData);
}

PeerReply PeerWorld::playerInfo(const std::string& nickname) {
  const PeerPlayer* p = byNickname(nickname);
  if (!p) return error("1");
  PeerReply r;
  r.text("error", "0");
  writeOpponent(r, *p);
  return r;
}

PeerReply PeerWorld::report(const std::string& account, const std::string& opponent) {
  const PeerPlayer* me = byAccount(account);
  PeerPlayer* o = byNickname(opponent);
  if (!me || !o || o == me) return error("1");
  // One report per player and opponent; a second one gets code 102 and leaves the counters alone.
  if (std::find(o->reportedBy.begin(), o->reportedBy.end(), me->nickname) != o->reportedBy.end()) return error("102");
  o->reportedBy.push_back(me->nickname);
  ++o->awayReports;
  return error("0");
}

PeerReply PeerWorld::commentModify(const std::string& account, const std::string& opponent, const std::string& text) {
  const PeerPlayer* me = byAccount(account);
  PeerPlayer* o = byNickname(opponent);
  if (!me || !o) return error("1");
  // Newest first, so that commentList() keeps the latest 50.
  o->comments.insert(o->comments.begin(), PeerComment{me->nickname, text});
  ++o->awayComments;
  return error("0");
}

PeerReply PeerWorld::battleStart(const std::string& account) {
  const PeerPlayer* me = byAccount(account);
  if (!me) return error("2");
  if (noOpponent_) return error("101");
  // A player who uploaded a line-up first, so that a snapshot makes the whole round trip; else the
  // generated player nearest in points.
  const PeerPlayer* pick = nullptr;
  // There is no break, so of several players with an upload the one who joined last is taken.
  for (const PeerPlayer& p : players_) {
    if (&p != me && p.uploaded) pick = &p;
  }
  for (const PeerPlayer& p : players_) {
    if (pick) break;
    // Generated players stand from most points to fewest, so this takes the first one within
    // reach. With 1000 of them and 0 points of one's own, i = 799 has 1002 and is passed over, and
    // i = 800 with 996 is picked.
    if (&p != me && p.generated && p.point <= me->point + 1000) pick = &p;
  }
  if (!pick) return error("101");
  PeerReply r;
  r.text("error", "0");
  writeOpponent(r, *pick);
  return r;
}

PeerReply PeerWorld::battleEnd(const std::map<std::string, std::string>& m) {
  const auto get = [&m](const char* name) {
    const auto it = m.find(name);
    return it == m.end() ? std::string() : it->second;
  };
  PeerPlayer* me = byAccount(get("account"));
  PeerPlayer* o = byNickname(urlDecode(get("opponent_nickname")));
  if (!me || !o) return error("1");
  // Any other value, or none, counts as a defeat.
  const bool won = get("battle_result") == "1";
  const LeagueValues& v = kLeagues[std::clamp(me->league, 0, 4)];
  // A defeat costs no more than the player has, so points do not fall below 0: in league 0 with 3
  // points left, the change is -3 and not -5.
  const int change = won ? v.winPoint : -std::min(v.losePoint, me->point);
  const int reward = won ? v.winReward : 0;
  (won ? me->win : me->defeat) += 1;
  me->point += change;
  me->history.insert(me->history.begin(), PeerHistory{o->nickname, won, change});
  (won ? o->defeat : o->win) += 1;
  // The opponent's entry has the result turned round and a change of 0, because only the caller's
  // points move.
  o->history.insert(o->history.begin(), PeerHistory{me->nickname, !won, 0});
  if (!o->generated) ++o->awayBattles;
  PeerReply r;
  r.text("error", "0")
      .number("win", me->win)
      .number("defeat", me->defeat)
      .number("point", me->point)
      .number("gain_point", change)
      .number("gain_reward", reward);
  return r;
}

PeerReply PeerWorld::myInfoModify(const std::map<std::string, std::string>& m) {
  const auto account = m.find("account");
  PeerPlayer* me = account == m.end() ? nullptr : byAccount(account->second);
  if (!me) return error("2");
  // A member that is absent keeps the stored value. The text is stored as received, without
  // decoding.
  if (const auto it = m.find("rank_data"); it != m.end()) me->rankData = it->second;
  if (const auto it = m.find("save_data"); it != m.end()) me->saveData = it->second;
  // From now on battleStart() prefers this player to the generated ones.
  me->uploaded = true;
  return error("0");
}

PeerReply PeerWorld::awayModify(const std::string& account) {
  PeerPlayer* me = byAccount(account);
  if (!me) return error("2");
  // Clears only the counters; the comments, the reports and the battle history stay, so the totals
  // in myInfo() do not drop.
  me->awayBattles = me->awayWin = me->awayDefeat = me->awayGainPoint = me->awayReward = 0;
  me->awayComments = me->awayReports = 0;
  return error("0");
}

std::string PeerWorld::timeReply() const {
  const std::time_t now = serverTime_ ? static_cast<std::time_t>(serverTime_) : std::time(nullptr);
  std::tm local{};
  // The time is given in the machine's own time zone. localtime_r fills a local struct rather than
  // a shared one, and the formatted text of 19 characters fits the buffer.
  localtime_r(&now, &local);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &local);
  return std::string("{\"error\":0,\"msg\":\"") + text + "\"}";
}

}  // namespace arena_peer
