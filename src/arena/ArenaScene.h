#pragma once
// The arena lobby's class. Its decoders fill the arena records from the game server's replies; they
// touch no lobby state and run with no lobby on screen.
#include "engine/io/Json.h"
#include "model/player/ArenaUserInfo.h"

class ArenaScene {
 public:
  // One element of "rank_list": [ranking, nickname, win, defeat, point, comments, reports, rank_data].
  static void updateArenaSimpleUserInfo(ArenaSimpleUserInfo& entry, const engine::json::Value& element);
  // One element of the battle "history_list": [nickname, second line, won, point change, -, ranking,
  // rank_data].
  static void updateArenaHistoryUserInfo(ArenaSimpleUserInfo& entry, const engine::json::Value& element);
  // One element of the comment "history_list": [writer, second line, comment, rank_data].
  static void updateArenaCommentUserInfo(ArenaCommentUserInfo& entry, const engine::json::Value& element);
  // The opponent of a player_info_get or battle_start reply, with its line-up from "save_data";
  // nothing for a null opponent.
  static void updateArenaEnemyUserInfo(ArenaEnemyUnitInfo* opponent, const engine::json::Value& reply);
};
