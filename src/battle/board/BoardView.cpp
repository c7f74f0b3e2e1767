// The view of the board: the auto-focus on the enemy front, the glide after a drag with its spring
// back past the ends, the drag itself, and what a touch on the board opens.
#include <cmath>

#include "battle/BattleBoard.h"
#include "model/data/DataManager.h"

namespace {
constexpr float kFocusRate = 5.f;
constexpr float kFocusArrival = 5.f;
constexpr float kGlideHeight = 2200.f;
constexpr float kDragHeight = 1800.f;
constexpr float kGlideRate = 5.f;
constexpr float kGlideStop = 0.1f;
}  // namespace

// Auto-focus goes first and returns, so a pending glide waits untouched until the focus has
// arrived.
void BattleBoard::moveScreenUpdate(float dt) {
  if (view.autoFocusActive) {
    const float goal = dataManager->designSize.height * 0.5f - view.autoFocusTarget.y;
    const float d = std::fabs(view.boardPosition.y - goal);
    if (d <= kFocusArrival) {
      view.autoFocusActive = false;
    } else {
      // The step is a share of the remaining distance, so the board slows as it nears the goal:
      // 100 units away with dt 0.02 gives 10. It stays short of the goal while dt is below 0.2.
      const float step = d * dt * kFocusRate;
      view.boardPosition.y += view.boardPosition.y < goal ? step : -step;
    }
    setPosition(view.boardPosition);
    return;
  }
  if (view.scrollMode != 2) return;
  const float h = kGlideHeight * getScale();
  const float c = getContentSize().height;
  // The board rests between 0 and c - h, whichever is larger. With h 2200 and c 3000, lo is -800
  // and hi is 0: at y 900 the first branch pulls back towards 800, and below 0 the second pulls up
  // to 0.
  const float lo = std::fmin(h - c, 0.f);
  const float hi = std::fmax(h - c, 0.f);
  const float y = getPositionY();
  float move = 0;
  if (y > lo && y + h > c) {
    move = -kGlideRate * dt * (y + lo);
    view.scrollVelocity = 0;
  } else if (y < hi && y + h < c) {
    move = -kGlideRate * dt * (y + hi);
    view.scrollVelocity = 0;
  } else {
    // Velocity is distance per call, negated when touchMoveCheck stores it, so the sign is turned
    // back here.
    view.scrollVelocity = view.scrollVelocity * (1 - kGlideRate * dt);
    move = -view.scrollVelocity;
  }
  if (std::fabs(move) <= kGlideStop) view.scrollMode = 0;
  setPositionY(y + move);
  view.boardPosition = getPosition();
}

bool BattleBoard::touchMoveCheck(Vec2 delta) {
  const float h = kDragHeight * getScale();
  const float c = getContentSize().height;
  const float y = getPositionY();
  float dy = delta.y;
  if (y > 0) {
    // Past the player's end the drag moves the board less and less.
    const float r = y / c;
    // A quarter of the content height past 0, a drag of 40 moves the board 30.
    dy = r <= 1 ? dy * (1 - r) : 0;
  } else if (y < 0 && (h + y) / c <= 1) {
    dy = dy * (h + y) / c;
  }
  setPositionY(y + dy);
  // The undamped drag is kept, so the glide starts at finger speed even past an end.
  view.scrollVelocity = -delta.y;
  view.boardPosition = getPosition();
  return true;
}

bool BattleBoard::touchBeganCheck(Vec2 point) {
  view.touchStartPoint = view.lastTouchPoint = point;
  view.idleSeconds = 0;
  view.autoFocusActive = false;
  const Vec2 onBoard = point - view.boardPosition;
  std::vector<engine::RefPtr<engine::Sprite>> touched;
  for (engine::Sprite* box : itemBoxes) {
    if (box->getBoundingBox().containsPoint(onBoard)) touched.emplace_back(box);
  }
  // Opening waits until the scan is over, so itemBoxes is not being iterated meanwhile, and the
  // references keep each box alive until its turn.
  for (const auto& box : touched) getItemBox(box.get());
  return true;
}

bool BattleBoard::touchEndCheck(Vec2 point) {
  view.lastTouchPoint = point;
  view.scrollMode = 2;
  view.boardPosition = getPosition();
  return true;
}
