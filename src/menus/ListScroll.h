#pragma once
// The scroll rule every scrolling list of the menus shares: a drag follows the finger, slowed by an
// edge factor once the list is pulled past its top; a released list coasts on the last drag step,
// slowing by (1 - 5 dt) a frame, and springs back at rate 5 per second into [min(0, M), max(0, M)],
// M being the list's scroll bound. Only the vertical position takes part.
namespace engine {
class Node;
}

namespace list_scroll {

// How much of a drag step moves a list at y with bound `maxScroll` on a screen `height` tall.
float edgeFactor(float y, float maxScroll, float height);

struct CoastStep {
  float step = 0;      // the move of this frame
  float velocity = 0;  // the velocity after it
  bool stops = false;  // the step was small enough to end the coasting (it is still applied)
};

// One frame of coasting. A frame longer than kLongestFrame counts as kLongestFrame: past 0.2 s the
// decay factor would turn negative and send the list back the other way, and past 0.4 s a spring
// step would overshoot the bound.
CoastStep coast(float y, float velocity, float maxScroll, float dt);

inline constexpr float kLongestFrame = 0.1f;
inline constexpr float kRate = 5.f;
inline constexpr float kStopStep = 0.1f;
// Summed drag movement between two click sounds.
inline constexpr float kClickDistance = 100.f;

// Moves `list` by one drag step of `deltaY` on a screen `height` tall: `velocity` becomes the negated
// step and the step's length is summed into `clickDistance`. True when the sum has passed
// kClickDistance (it then starts again from 0): the caller plays its click.
bool drag(engine::Node& list, float deltaY, float maxScroll, float height, float& velocity, float& clickDistance);

// Applies one frame of coasting to `list`, updating `velocity`. True when the coasting ends.
bool coastFrame(engine::Node& list, float& velocity, float maxScroll, float dt);

}  // namespace list_scroll
