#pragma once
// The arena records the game server's replies fill: ranking and history entries, comments, and
// the opponent with its line-up. Plain values that own their texts.
#include <cstdint>
#include <string>
#include <vector>

#include "model/player/Records.h"

// One ranking entry or one battle-history entry.
struct ArenaSimpleUserInfo {
  bool selected = false;  // row mark
  int32_t ranking = 0;
  int32_t winFlag = 0;  // history entries: 1 when the player won that battle
  int32_t win = 0;
  int32_t defeat = 0;
  int32_t point = 0;  // history entries: the change of points in that battle
  int32_t commentCount = 0;
  int32_t reportCount = 0;
  std::string subText;  // history entries: the row's second line
  std::string nickname;
  std::string greeting;
  std::string countryCode;
};

// One comment.
struct ArenaCommentUserInfo {
  bool selected = false;
  std::string subText;
  std::string nickname;  // the writer's
  std::string comment;
  std::string greeting;
  std::string countryCode;
};

// The opponent whose details or battle were asked for, with the whole unit line-up.
struct ArenaEnemyUnitInfo {
  int32_t ranking = 0;
  int32_t win = 0;
  int32_t defeat = 0;
  int32_t point = 0;
  int32_t commentCount = 0;
  int32_t reportCount = 0;
  std::string nickname;
  std::string greeting;
  std::string countryCode;
  std::vector<UnitDataInfo> units;  // in the snapshot's order
};
