#include "arena/server/RankedEntry.h"

#include "arena/ReplyValues.h"
#include "arena/server/ArenaReplyScreen.h"
#include "arena/server/GameServerReplies.h"
#include "engine/io/Json.h"
#include "engine/net/HttpResponse.h"
#include "model/player/UserData.h"

bool RankedEntry::isAcceptance(const engine::HttpResponse* response) {
  if (!response || !response->isSucceeded()) return false;
  const std::string text = gameserver::replyText(response->getResponseData());
  engine::json::Document reply;
  if (!engine::json::parse(text, reply) || !reply.IsObject()) return false;
  return replyMember(reply, "error") == "0";
}

void RankedEntry::settle(const engine::HttpResponse* response) {
  if (settled_) return;
  settled_ = true;
  accepted_ = isAcceptance(response);
  if (accepted_) return;
  UserData& user = *UserData::getInstance();
  if (paidOrbs_ > 0) {
    user.addOrbs(paidOrbs_);
    user.saveGame(1);
  }
  if (ArenaReplyScreen* screen = gameserver::replyScreen(user)) screen->removeBlackBG();
}
