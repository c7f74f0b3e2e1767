// The two distances of the board: target searches, ranges and ground effects count the vertical
// difference double; bolts, knives, boxes and area impacts use the plain one.
#include <algorithm>
#include <cmath>

#include "battle/BattleBoard.h"

float BattleBoard::boardDistance(Vec2 a, Vec2 b) {
  const float dx = a.x - b.x;
  const float dy = 2.f * (a.y - b.y);
  return std::max(1.f, std::sqrt(dx * dx + dy * dy));
}

float BattleBoard::plainDistance(Vec2 a, Vec2 b) {
  const float dx = a.x - b.x;
  const float dy = a.y - b.y;
  return std::sqrt(dx * dx + dy * dy);
}
