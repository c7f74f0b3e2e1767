#pragma once
// The main screen's arena join bar: each side's join points and buttons, the join gauge and its
// glow, and the result panel of the arena battle.
#include "engine/base/RefVector.h"

class ArenaJoinButton;
namespace engine {
class Label;
class Layer;
class Sprite;
}  // namespace engine

struct ArenaJoinBar {
  engine::Layer* joinBar = nullptr;
  engine::RefVector<ArenaJoinButton> ownJoinButtons;
  engine::RefVector<ArenaJoinButton> enemyJoinButtons;
  float ownJoinPoints = 0;
  float enemyJoinPoints = 0;
  engine::Sprite* joinGauge = nullptr;
  engine::Label* joinLabel = nullptr;
  float joinGaugeFull = 0;
  float joinGaugeScale = 0;
  engine::Sprite* battleMenuGlow = nullptr;
  engine::Sprite* arenaResultPanel = nullptr;
};
