#pragma once
// How the battle board is viewed: where it lies on the screen, the drag that scrolls it and its
// glide, and the automatic focus on the enemy front after the player has left it idle.
#include <cstdint>

#include "engine/base/Geometry.h"

struct BoardViewState {
  engine::Vec2 boardPosition;
  engine::Vec2 lastTouchPoint;
  engine::Vec2 autoFocusTarget;
  float scrollVelocity = 0;
  engine::Vec2 touchStartPoint;
  engine::Vec2 viewOffset;
  engine::Vec2 viewOrigin{-300.f, -300.f};
  int32_t idleSeconds = 0;
  bool autoFocusActive = false;
  int32_t scrollMode = 0;  // 0 still, 2 gliding after a drag
};
