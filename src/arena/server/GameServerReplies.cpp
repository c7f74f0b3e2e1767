#include "arena/server/GameServerReplies.h"

#include <algorithm>
#include <cstring>

#include "arena/ArenaNickname.h"
#include "arena/ArenaScene.h"
#include "arena/ReplyValues.h"
#include "arena/server/ArenaReplyScreen.h"
#include "arena/server/GameServerRequests.h"
#include "arena/server/ServerAddress.h"
#include "engine/base/Log.h"
#include "engine/io/Json.h"
#include "engine/net/HttpResponse.h"
#include "model/player/BattleSceneServices.h"
#include "model/player/UserData.h"

namespace gameserver {
namespace {

using engine::json::Value;

// An amount the player is credited or charged: never below 0, whatever the server sends.
int32_t amount(const Value& reply, const char* name) { return std::max(0, replyMemberNumber(reply, name)); }

// The longest account id the save takes; real ids are a few dozen bytes.
constexpr size_t kMaxAccountBytes = 256;
// The most rows a lobby list holds, far past any real ladder page count; each page is also held
// to the rows its request asked for.
constexpr size_t kMaxListRows = 1000;

// An account id the save can hold and later requests can carry: not empty, not past the bound, no
// control characters.
bool isUsableAccount(const std::string& account) {
  if (account.empty() || account.size() > kMaxAccountBytes) return false;
  return std::none_of(account.begin(), account.end(), [](char c) {
    const auto byte = static_cast<unsigned char>(c);
    return byte < 0x20 || byte == 0x7F;
  });
}

// The number fields of a reply, by tag: the members that are numbers, and the list whose elements
// hold numbers at the given positions. A reply with any of them not wholly a number is a bad reply
// and is not read at all, so that nothing of it is half applied.
struct NumberFields {
  const char* tag;
  bool leagueValues;  // the league and its values (readLeagueValues) as well
  std::vector<const char*> members;
  const char* list;
  std::vector<size_t> positions;
};

constexpr const char* kLeagueNumbers[] = {"league",          "league_winPoint",       "league_losePoint",
                                          "league_winReward", "league_away_winPoint", "league_away_losePoint",
                                          "league_away_winReward", "league_enterCost"};

const std::vector<NumberFields>& numberFields() {
  static const std::vector<NumberFields> table = {
      {kMyInfoTag, true,
       {"current_server_time", "win", "defeat", "point", "ranking", "rank_total", "comment_count", "report_count",
        "away_battle_count", "away_win", "away_defeat", "away_gain_point", "away_comment_count",
        "away_report_count", "away_gain_winReward", "is_ban"},
       nullptr, {}},
      {kMyLeagueInfoTag, true, {}, nullptr, {}},
      {kBestRanksTag, false, {}, "rank_list", {0, 2, 3, 4, 5, 6}},
      {kRankPageTag, false, {}, "rank_list", {0, 2, 3, 4, 5, 6}},
      {kBattleHistoryTag, false, {}, "history_list", {2, 3, 5}},
      {kPlayerInfoTag, false, {"ranking", "win", "defeat", "point", "comment_count", "report_count"}, nullptr, {}},
      {kBattleStartTag, false, {"ranking", "win", "defeat", "point", "comment_count", "report_count"}, nullptr, {}},
      {kBattleEndTag, false, {"win", "defeat", "point", "gain_point", "gain_reward"}, nullptr, {}},
  };
  return table;
}

bool numbersAreWhole(const std::string& tag, const Value& body) {
  for (const NumberFields& fields : numberFields()) {
    if (tag != fields.tag) continue;
    for (const char* name : fields.members) {
      if (!isWholeNumberMember(body, name)) return false;
    }
    if (fields.leagueValues) {
      for (const char* name : kLeagueNumbers) {
        if (!isWholeNumberMember(body, name)) return false;
      }
    }
    const Value* list = fields.list ? engine::json::member(body, fields.list) : nullptr;
    if (!list || !list->IsArray()) return true;
    for (const Value& element : list->GetArray()) {
      for (size_t position : fields.positions) {
        if (!isWholeNumberAt(element, position)) return false;
      }
    }
  }
  return true;
}


struct Reply {
  UserData& user;
  ArenaReplyScreen* screen;  // null without a main screen
  const Value& body;
  const std::string& tag;

  std::string error() const { return replyMember(body, "error"); }
  bool lobby() const { return screen && screen->hasArenaLobby(); }
};

void readLeagueValues(UserData& u, const Value& r) {
  u.league_winPoint = replyMemberNumber(r, "league_winPoint");
  u.league_losePoint = replyMemberNumber(r, "league_losePoint");
  u.league_winReward = amount(r, "league_winReward");
  u.league_away_winPoint = replyMemberNumber(r, "league_away_winPoint");
  u.league_away_losePoint = replyMemberNumber(r, "league_away_losePoint");
  u.league_away_winReward = amount(r, "league_away_winReward");
  u.league_enterCost = amount(r, "league_enterCost");
}

void onServerInfo(const Reply& r) {
  if (r.error() != "0") return;
  if (replyMember(r.body, "server_status") == "1") {
    if (r.screen) r.screen->showServerOutPop();
    return;
  }
  const std::string address = replyMember(r.body, "server_addr");
  // Every later request goes there: an address that is no plain http(s) URL drops the reply.
  if (!isUsableServerAddress(address)) return;
  r.user.server_addr = address;
  if (r.screen) r.screen->check_serverLogin();
}

void onAccountCreate(const Reply& r) {
  const std::string error = r.error();
  if (error == "100") {
    if (r.screen) r.screen->showID_duplication();
    return;
  }
  if (error != "0") {
    if (r.screen) r.screen->showID_createError();
    return;
  }
  const std::string account = replyMember(r.body, "account");
  if (!isUsableAccount(account)) {
    engine::warn("the game server handed out an unusable account id (" + std::to_string(account.size()) +
                 " bytes); the account was not taken");
    if (r.screen) r.screen->showID_createError();
    return;
  }
  r.user.arenaAccount = account;
  r.user.arenaNickname = arena_nickname::cut(replyMember(r.body, "nickname"));
  if (r.screen) r.screen->showAccountCreateSuccess();
  r.user.saveGame(1);
}

void onMyInfo(const Reply& r) {
  const std::string error = r.error();
  UserData& u = r.user;
  const Value& b = r.body;
  if (error == "2") {
    u.arenaAccount = UserData::kNoAccount;
    if (r.screen) r.screen->show_getMyInfoError(kUnknownAccountText);
    return;
  }
  if (error != "0") {
    if (r.screen) r.screen->show_getMyInfoError(kMyInfoErrorText);
    return;
  }
  u.current_server_time = replyMemberNumber(b, "current_server_time");
  u.arenaNickname = arena_nickname::cut(replyMember(b, "nickname"));
  const int32_t storedLeague = u.arenaLeague;
  u.arenaLeague = replyMemberNumber(b, "league");
  u.win = replyMemberNumber(b, "win");
  u.defeat = replyMemberNumber(b, "defeat");
  u.point = replyMemberNumber(b, "point");
  u.ranking = replyMemberNumber(b, "ranking");
  u.rank_total = replyMemberNumber(b, "rank_total");
  u.comment_count = replyMemberNumber(b, "comment_count");
  u.report_count = replyMemberNumber(b, "report_count");
  u.away_battle_count = replyMemberNumber(b, "away_battle_count");
  u.away_win = replyMemberNumber(b, "away_win");
  u.away_defeat = replyMemberNumber(b, "away_defeat");
  u.away_gain_point = replyMemberNumber(b, "away_gain_point");
  u.away_comment_count = replyMemberNumber(b, "away_comment_count");
  u.away_report_count = replyMemberNumber(b, "away_report_count");
  u.away_gain_winReward = amount(b, "away_gain_winReward");
  readLeagueValues(u, b);
  const bool banned = replyMemberNumber(b, "is_ban") == 1;
  if (u.arenaLeague != storedLeague) u.leagueChanged = true;
  if (r.screen) {
    if (banned) {
      r.screen->show_getMyInfoError(kBannedText);
    } else {
      r.screen->updataMyRankingInfo();
    }
  }
  u.saveGame(1);
}

void onMyLeagueInfo(const Reply& r) {
  if (r.error() != "0") return;
  r.user.arenaLeague = replyMemberNumber(r.body, "league");
  readLeagueValues(r.user, r.body);
  if (r.lobby()) r.screen->updateLeagueRewardInfo();
}

// The entries of a list member appended through a decoder; -1 when the member is no array. A page
// brings at most the rows its request asked for, and the list holds at most kMaxListRows: what is
// past either is dropped, with one line.
template <typename Entry, typename Decode>
int appendEntries(std::vector<Entry>& list, const Reply& r, const char* name, Decode decode) {
  const Value* array = engine::json::member(r.body, name);
  if (!array || !array->IsArray()) return -1;
  const size_t sent = array->Size();
  const size_t room = list.size() < kMaxListRows ? kMaxListRows - list.size() : 0;
  const size_t taken = std::min({sent, static_cast<size_t>(rowsAsked(r.tag)), room});
  if (taken < sent) {
    engine::warn("the game server sent " + std::to_string(sent) + " rows of " + name + " where " +
                 std::to_string(rowsAsked(r.tag)) + " were asked; " + std::to_string(sent - taken) +
                 " were dropped");
  }
  for (size_t i = 0; i < taken; ++i) {
    Entry entry;
    decode(entry, (*array)[static_cast<rapidjson::SizeType>(i)]);
    list.push_back(std::move(entry));
  }
  return static_cast<int>(taken);
}

// A ranking element (the lobby's decoder also has an overload for the opponent record).
void decodeRankEntry(ArenaSimpleUserInfo& entry, const Value& element) {
  ArenaScene::updateArenaSimpleUserInfo(entry, element);
}

void onBestRanks(const Reply& r) {
  if (r.error() != "0" || !r.lobby()) return;
  r.user.arenaRankList.clear();
  const int count = appendEntries(r.user.arenaRankList, r, "rank_list", decodeRankEntry);
  if (count >= 0) r.screen->reloadRankList(count);
}

void onRankPage(const Reply& r) {
  if (r.error() != "0" || !r.lobby()) return;
  const int count = appendEntries(r.user.arenaRankList, r, "rank_list", decodeRankEntry);
  if (count >= 0) {
    r.screen->reloadRankList(count);
  } else {
    r.screen->hiddenLoadingLabel();
  }
}

void onBattleHistory(const Reply& r) {
  if (r.error() != "0" || !r.lobby()) return;
  r.user.arenaHistoryList.clear();
  const int count =
      appendEntries(r.user.arenaHistoryList, r, "history_list", ArenaScene::updateArenaHistoryUserInfo);
  if (count >= 0) {
    r.screen->reloadMatchHistory();
  } else {
    r.screen->hiddenLoadingLabel();
  }
}

void onCommentList(const Reply& r) {
  if (r.error() != "0" || !r.lobby()) return;
  const int count =
      appendEntries(r.user.arenaCommentList, r, "history_list", ArenaScene::updateArenaCommentUserInfo);
  if (count >= 0) {
    r.screen->reloadCommentHistory(count);
  } else {
    r.screen->hiddenLoadingLabel();
  }
}

// The opponent record of the lobby's info panel, built from the decoded opponent.
ArenaSimpleUserInfo opponentEntry(const ArenaEnemyUnitInfo& opponent) {
  ArenaSimpleUserInfo entry;
  ArenaScene::updateArenaSimpleUserInfo(entry, &opponent);
  return entry;
}

void onPlayerInfo(const Reply& r) {
  // Outside the lobby the opponent belongs to a battle being prepared or fought: a late reply for a
  // tapped row must not replace it.
  if (r.error() != "0" || !r.lobby()) return;
  if (!r.user.arenaOpponent) r.user.arenaOpponent = std::make_unique<ArenaEnemyUnitInfo>();
  ArenaScene::updateArenaEnemyUserInfo(r.user.arenaOpponent.get(), r.body);
  const ArenaSimpleUserInfo entry = opponentEntry(*r.user.arenaOpponent);
  r.screen->reloadTargetUserDetailInfo();
  if (r.screen->hasArenaLobby() && r.screen->hasOpponentInfoPanel()) r.screen->addEnemyInfoData(entry);
}

void onReport(const Reply& r) {
  const std::string error = r.error();
  const int text = error == "0" ? kReportSentText : error == "102" ? kAlreadyReportedText : kReportFailedText;
  if (r.screen) r.screen->showArenaNotice(text);
}

void onCommentModify(const Reply& r) {
  if (r.screen) r.screen->showArenaNotice(r.error() == "0" ? kCommentSentText : kCommentFailedText);
}

void onBattleStart(const Reply& r) {
  const std::string error = r.error();
  if (error == "101") {
    if (r.screen) {
      r.screen->removeBlackBG();
      r.screen->showBattle_findError();
    }
    return;
  }
  if (error != "0") return;
  r.user.ArenaMatchType = 2;
  if (!r.user.arenaOpponent) r.user.arenaOpponent = std::make_unique<ArenaEnemyUnitInfo>();
  ArenaScene::updateArenaEnemyUserInfo(r.user.arenaOpponent.get(), r.body);
  if (r.screen) r.screen->reloadImageAndStart();
}

void onBattleEnd(const Reply& r) {
  if (r.error() != "0") return;
  UserData& u = r.user;
  u.oldPoint = u.point;
  u.win = replyMemberNumber(r.body, "win");
  u.defeat = replyMemberNumber(r.body, "defeat");
  u.point = replyMemberNumber(r.body, "point");
  u.gain_point = replyMemberNumber(r.body, "gain_point");
  u.gain_reward = amount(r.body, "gain_reward");
  // Credited here, so that a result that comes after the player left the battle is not lost.
  u.addCrystal(u.gain_reward);
  u.saveGame(1);
  if (r.screen) r.screen->showBattleArenaResult();
}

struct Branch {
  const char* tag;
  void (*run)(const Reply&);
};

// In the order the tags are tested; any other tag (the two own-info modifications) is not read.
constexpr Branch kBranches[] = {
    {kServerInfoTag, onServerInfo},       {kAccountCreateTag, onAccountCreate}, {kMyInfoTag, onMyInfo},
    {kMyLeagueInfoTag, onMyLeagueInfo},   {kBestRanksTag, onBestRanks},         {kRankPageTag, onRankPage},
    {kBattleHistoryTag, onBattleHistory}, {kCommentListTag, onCommentList},     {kPlayerInfoTag, onPlayerInfo},
    {kReportTag, onReport},               {kCommentModifyTag, onCommentModify}, {kBattleStartTag, onBattleStart},
    {kBattleEndTag, onBattleEnd},
};

}  // namespace

namespace {
uint64_t deliveredCount = 0;
}  // namespace

uint64_t repliesDelivered() { return deliveredCount; }

bool hasWholeNumbers(const std::string& tag, const engine::json::Value& body) { return numbersAreWhole(tag, body); }
void countDeliveredReply() { ++deliveredCount; }

ArenaReplyScreen* replyScreen(const UserData& user) {
  return dynamic_cast<ArenaReplyScreen*>(user.getBattleScene());
}

std::string replyText(const std::vector<char>& body) {
  const auto end = std::find(body.begin(), body.end(), '\0');
  return std::string(body.begin(), end);
}

void handleReplyBody(const std::string& tag, std::string_view body) {
  handleReplyBody(*UserData::getInstance(), tag, body);
}

void handleReplyBody(UserData& user, const std::string& tag, std::string_view body) {
  ArenaReplyScreen* screen = replyScreen(user);
  const std::string text(body.substr(0, std::min(body.size(), body.find('\0'))));
  engine::json::Document document;
  if (text.empty() || !engine::json::parse(text, document) || !document.IsObject()) return;
  if (!numbersAreWhole(tag, document)) {
    engine::warn("a " + tag + " reply with a number field that is not a number was dropped");
    return;
  }
  for (const Branch& branch : kBranches) {
    if (tag == branch.tag) {
      branch.run(Reply{user, screen, document, tag});
      return;
    }
  }
}

}  // namespace gameserver

void OnHttpCallBack(engine::HttpClient*, engine::HttpResponse* response) {
  gameserver::countDeliveredReply();
  if (!response || !response->getHttpRequest() || !response->isSucceeded()) return;
  const std::vector<char>& data = response->getResponseData();
  gameserver::handleReplyBody(response->getHttpRequest()->getTag(), std::string_view(data.data(), data.size()));
}
