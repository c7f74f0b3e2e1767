#pragma once
// The request side of the game-server protocol. Every request is a POST of a one-line JSON body
// whose values are all strings, to a base address followed by a path, labelled with a tag that is
// the only thing its reply carries back. The server list goes to the configured game-server
// address; everything else to the player state's server_addr, taken from the server-list reply.
//
// Bodies keep the layout the server expects (the member order and the separator of each request),
// but every value is written as an escaped JSON string, so that an account id or snapshot text the
// server handed out cannot add members of its own.
#include <cstdint>
#include <string>

// Posts the body to base + path; the reply reaches OnHttpCallBack (GameServerReplies.h). Returns at
// once; the engine's HTTP client owns the request until its reply is delivered.
void HttpPost(const char* base, const char* path, std::string body, std::string tag);

// Percent-encoding of every byte outside A-Z, a-z, 0-9, "-", ".", "_" and "~", with two lowercase
// hexadecimal digits. Nicknames and comments travel in this form.
std::string urlEncode(const std::string& text);

namespace gameserver {

// The tags, as the reply handler tests them.
inline constexpr const char* kServerInfoTag = "server_info_get_tag";
inline constexpr const char* kAccountCreateTag = "account_create_tag";
inline constexpr const char* kMyInfoTag = "my_info_get_tag";
inline constexpr const char* kMyLeagueInfoTag = "my_leagueInfo_get_tag";
inline constexpr const char* kBestRanksTag = "rank_list_of_best_tag";
inline constexpr const char* kRankPageTag = "rank_list_full_tag";
inline constexpr const char* kBattleHistoryTag = "battle_history_list_tag";
inline constexpr const char* kCommentListTag = "comment_list_tag";
inline constexpr const char* kPlayerInfoTag = "player_info_get_tag";
inline constexpr const char* kReportTag = "report_modify_tag";
inline constexpr const char* kCommentModifyTag = "comment_modify_tag";
inline constexpr const char* kBattleStartTag = "battle_start_tag";
inline constexpr const char* kBattleEndTag = "battle_end_modify_tag";
inline constexpr const char* kMyInfoModifyTag = "my_info_modify_tag";
inline constexpr const char* kMyAwayInfoModifyTag = "my_away_info_modify_tag";

// One JSON member of a body: "name":"value", the value escaped.
std::string member(const char* name, const std::string& value);

// The requests. Each reads what it sends (account, nickname, snapshots, server_addr) from the
// player state at the moment of the call.
void requestServerInfo();
// The nickname the player typed; the sender has cut it to length.
void requestAccountCreate(const std::string& nickname);
void requestMyInfo();
void requestMyLeagueInfo();
void requestBestRanks();
void requestRankPage(int firstRank, int count);
void requestBattleHistory();
// The player's own nickname or the shown opponent's.
void requestCommentList(const std::string& nickname);
void requestPlayerInfo(const std::string& nickname);
void requestReport(const std::string& opponentNickname);
void requestCommentModify(const std::string& opponentNickname, const std::string& comment);
// Sent after the ranked entry paid paidOrbs (and saved). Until its reply says "0", the entry is
// owed back: any other code, a failed transfer or the client's time-out refunds exactly these orbs,
// saves and removes the waiting caption.
void requestBattleStart(int32_t paidOrbs);
// oldWin, oldDefeat and oldPoint are the record from before the battle.
void requestBattleEnd(bool won, const std::string& opponentNickname, int oldWin, int oldDefeat, int oldPoint);
void requestMyInfoModify();
void requestMyAwayInfoModify();

// Replies to requests of this tag that are in flight now are dropped when they arrive. A sender
// calls it when what it asked for is no longer wanted: the channel changed, another row was
// tapped, the lobby list was closed. Requests sent afterwards are answered as usual.
void invalidateReplies(const char* tag);
// The generation a reply of this tag must carry to be applied (used by the client itself).
uint64_t replyGeneration(const std::string& tag);
// The rows a list request of this tag asks for (a rank page: the count last sent); 0 for a tag
// that asks for no list. A reply brings no more than these.
int rowsAsked(const std::string& tag);

}  // namespace gameserver
