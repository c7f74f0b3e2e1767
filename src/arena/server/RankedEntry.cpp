/*
 * Decides what becomes of a ranked entry's orbs once its reply arrives: isAcceptance judges the
 * response, and settle keeps or refunds the payment and saves.
 */
#include "arena/server/RankedEntry.h"

#include "arena/ReplyValues.h"
#include "arena/server/ArenaReplyScreen.h"
#include "arena/server/GameServerReplies.h"
#include "arena/server/GameServerRequests.h"
#include "engine/io/Json.h"
#include "engine/net/HttpResponse.h"
#include "model/player/UserData.h"

bool RankedEntry::isAcceptance(const engine::HttpResponse* response) {
  if (!response || !response->isSucceeded()) return false;
  const std::string text = gameserver::replyText(response->getResponseData());
  engine::json::Document reply;
  if (!engine::json::parse(text, reply) || !reply.IsObject()) return false;
  // An "error" of "0" is not enough: a reply with a malformed number field counts as refused, and
  // the orbs go back.
  return replyMember(reply, "error") == "0" && gameserver::hasWholeNumbers(gameserver::kBattleStartTag, reply);
}

void RankedEntry::settle(const engine::HttpResponse* response) {
  if (settled_) return;
  // Set before anything else, so a second call cannot refund twice.
  settled_ = true;
  accepted_ = isAcceptance(response);
  UserData& user = *UserData::getInstance();
  // Read before the reset below, since clearing a pending amount must itself be saved.
  const bool wasPending = user.pendingRankedOrbs > 0;
  user.pendingRankedOrbs = 0;
  if (accepted_) {
    if (wasPending) user.saveGame(1);
    return;
  }
  if (paidOrbs_ > 0) user.addOrbs(paidOrbs_);
  if (paidOrbs_ > 0 || wasPending) user.saveGame(1);
  if (ArenaReplyScreen* screen = gameserver::replyScreen(user)) screen->removeBlackBG();
}
