#pragma once
// The main screen's touch routing: its own touch and key listeners (fixed priority, so not tied to
// the node and taken off at the screen's end), and the single touch being followed.
#include "engine/base/Geometry.h"
#include "engine/base/RefPtr.h"

namespace engine {
class EventListener;
}  // namespace engine

struct TouchState {
  engine::RefPtr<engine::EventListener> touchListener;
  engine::RefPtr<engine::EventListener> keyListener;
  bool touchDragging = false;
  engine::Vec2 touchPoint;
  engine::Vec2 touchStartPoint;
};
