#pragma once
// What the test game server knows and how it answers each request: the accounts made through it,
// up to 1000 generated players with valid line-ups, rankings by points, battle histories, comments
// and reports. Pure logic: the HTTP side is ArenaPeer. Not thread-safe; ArenaPeer locks around it.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "PeerReply.h"

namespace arena_peer {

struct PeerHistory {
  std::string opponent;
  bool won = false;
  int pointChange = 0;
};

struct PeerComment {
  std::string writer;
  std::string text;
};

struct PeerPlayer {
  std::string account;
  std::string nickname;
  std::string rankData;  // greeting and country, as the client uploads them
  std::string saveData;  // the line-up
  bool generated = false;
  bool uploaded = false;  // its snapshots came from a client
  bool banned = false;
  int win = 0, defeat = 0, point = 0;
  int league = 0;
  int order = 0;  // creation order, to break ties in the ranking
  int awayBattles = 0, awayWin = 0, awayDefeat = 0, awayGainPoint = 0, awayReward = 0;
  int awayComments = 0, awayReports = 0;
  std::vector<PeerHistory> history;  // newest first
  std::vector<PeerComment> comments;  // newest first
  std::vector<std::string> reportedBy;
};

class PeerWorld {
 public:
  // generatedPlayers (at most 1000) fill the rankings from rank 1 down.
  explicit PeerWorld(int generatedPlayers = 1000);

  // The base address the server list hands out.
  void setServerAddress(std::string address) { serverAddress_ = std::move(address); }
  void setServerClosed(bool closed) { serverClosed_ = closed; }
  // battle_start answers "101" while set.
  void setNoOpponent(bool none) { noOpponent_ = none; }
  // The server time's answer, seconds since the epoch; 0 uses the machine's clock.
  void setServerTime(int64_t seconds) { serverTime_ = seconds; }

  // Answers one POST by its path (without the leading slash) and raw body.
  PeerReply handle(const std::string& path, const std::string& body);
  // The server-time answer: {"error":0,"msg":"YYYY-MM-DD hh:mm:ss"}, local time.
  std::string timeReply() const;

  PeerPlayer* byNickname(const std::string& nickname);
  PeerPlayer* byAccount(const std::string& account);
  // 1-based rank of the player by points.
  int rankOf(const PeerPlayer& player) const;
  size_t playerCount() const { return players_.size(); }

 private:
  PeerReply serverInfo() const;
  PeerReply accountCreate(const std::string& nickname);
  PeerReply myInfo(const std::string& account);
  PeerReply rankList(int first, int count) const;
  PeerReply history(const std::string& account);
  PeerReply commentList(const std::string& nickname);
  PeerReply playerInfo(const std::string& nickname);
  PeerReply report(const std::string& account, const std::string& opponent);
  PeerReply commentModify(const std::string& account, const std::string& opponent, const std::string& text);
  PeerReply battleStart(const std::string& account);
  PeerReply battleEnd(const std::map<std::string, std::string>& request);
  PeerReply myInfoModify(const std::map<std::string, std::string>& request);
  PeerReply awayModify(const std::string& account);

  // The players by rank, best first.
  std::vector<PeerPlayer*> ranking() const;
  void writeOpponent(PeerReply& reply, const PeerPlayer& player) const;
  static void writeLeague(PeerReply& reply, int league);
  PeerPlayer& add(PeerPlayer player);

  std::vector<PeerPlayer> players_;  // reserved up front: pointers stay valid
  std::string serverAddress_;
  bool serverClosed_ = false;
  bool noOpponent_ = false;
  int64_t serverTime_ = 0;
  int nextAccount_ = 1;
};

// The league of a rank: 4 for ranks 1-20, 3 to 100, 2 to 200, 1 to 500, else 0.
int leagueOfRank(int rank);
// URL-decoding of the encoded nicknames and comments.
std::string urlDecode(const std::string& text);

}  // namespace arena_peer
