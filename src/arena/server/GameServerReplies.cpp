#include "arena/server/GameServerReplies.h"

#include <algorithm>
#include <cstring>

#include "arena/ArenaScene.h"
#include "arena/ReplyValues.h"
#include "arena/server/ArenaReplyScreen.h"
#include "arena/server/GameServerRequests.h"
#include "arena/server/ServerAddress.h"
#include "engine/io/Json.h"
#include "engine/net/HttpResponse.h"
#include "model/player/BattleSceneServices.h"
#include "model/player/UserData.h"

namespace gameserver {
namespace {

using engine::json::Value;

// An amount the player is credited or charged: never below 0, whatever the server sends.
int32_t amount(const Value& reply, const char* name) { return std::max(0, replyMemberNumber(reply, name)); }


struct Reply {
  UserData& user;
  ArenaReplyScreen* screen;  // null without a main screen
  const Value& body;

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
  r.user.arenaAccount = replyMember(r.body, "account");
  r.user.arenaNickname = replyMember(r.body, "nickname");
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
  u.arenaNickname = replyMember(b, "nickname");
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

// The entries of a list member appended through a decoder; -1 when the member is no array.
template <typename Entry, typename Decode>
int appendEntries(std::vector<Entry>& list, const Value& body, const char* name, Decode decode) {
  const Value* array = engine::json::member(body, name);
  if (!array || !array->IsArray()) return -1;
  int count = 0;
  for (const Value& element : array->GetArray()) {
    Entry entry;
    decode(entry, element);
    list.push_back(std::move(entry));
    ++count;
  }
  return count;
}

// A ranking element (the lobby's decoder also has an overload for the opponent record).
void decodeRankEntry(ArenaSimpleUserInfo& entry, const Value& element) {
  ArenaScene::updateArenaSimpleUserInfo(entry, element);
}

void onBestRanks(const Reply& r) {
  if (r.error() != "0" || !r.lobby()) return;
  r.user.arenaRankList.clear();
  const int count = appendEntries(r.user.arenaRankList, r.body, "rank_list", decodeRankEntry);
  if (count >= 0) r.screen->reloadRankList(count);
}

void onRankPage(const Reply& r) {
  if (r.error() != "0" || !r.lobby()) return;
  const int count = appendEntries(r.user.arenaRankList, r.body, "rank_list", decodeRankEntry);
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
      appendEntries(r.user.arenaHistoryList, r.body, "history_list", ArenaScene::updateArenaHistoryUserInfo);
  if (count >= 0) {
    r.screen->reloadMatchHistory();
  } else {
    r.screen->hiddenLoadingLabel();
  }
}

void onCommentList(const Reply& r) {
  if (r.error() != "0" || !r.lobby()) return;
  const int count =
      appendEntries(r.user.arenaCommentList, r.body, "history_list", ArenaScene::updateArenaCommentUserInfo);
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
  for (const Branch& branch : kBranches) {
    if (tag == branch.tag) {
      branch.run(Reply{user, screen, document});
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
