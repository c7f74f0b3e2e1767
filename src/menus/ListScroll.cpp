/*
 * Moves a list by the finger's drag steps and, after release, frame by frame until it rests.
 * edgeFactor and coast only calculate; drag and coastFrame apply their results to the node. The
 * caller keeps `velocity` between calls, so the last drag step becomes the starting speed of the
 * coasting.
 */
#include "menus/ListScroll.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Node.h"

namespace list_scroll {

float edgeFactor(float y, float maxScroll, float height) {
  if (height <= 0) return 1.f;
  if (y > height) return std::min(1.f, (y + maxScroll) / height);
  if (y < 0) {
    const float over = -y;
    // With height 800 and y -200 the factor is 0.75; a whole screen past the edge it is 0.
    return over <= height ? 1.f - over / height : 0.f;
  }
  return 1.f;
}

CoastStep coast(float y, float velocity, float maxScroll, float dt) {
  dt = std::clamp(dt, 0.f, kLongestFrame);
  const float lower = std::min(0.f, maxScroll);
  const float upper = std::max(0.f, maxScroll);
  // Outside the bounds `velocity` stays 0, so the spring cancels any remaining coasting speed.
  CoastStep out;
  if (y > upper) {
    out.step = -(y - upper) * kRate * dt;
  } else if (y < lower) {
    out.step = -(y - lower) * kRate * dt;
  } else {
    out.velocity = velocity - kRate * dt * velocity;
    // Velocity is the negated movement, hence the sign: velocity 10 with dt 0.02 becomes 9 and
    // moves the list by -9.
    out.step = -out.velocity;
  }
  out.stops = std::fabs(out.step) <= kStopStep;
  return out;
}

bool drag(engine::Node& list, float deltaY, float maxScroll, float height, float& velocity, float& clickDistance) {
  const engine::Vec2 at = list.getPosition();
  list.setPosition(at.x, at.y + deltaY * edgeFactor(at.y, maxScroll, height));
  velocity = -deltaY;
  clickDistance += std::fabs(velocity);
  if (clickDistance <= kClickDistance) return false;
  clickDistance = 0;
  return true;
}

bool coastFrame(engine::Node& list, float& velocity, float maxScroll, float dt) {
  const engine::Vec2 at = list.getPosition();
  const CoastStep step = coast(at.y, velocity, maxScroll, dt);
  velocity = step.velocity;
  list.setPosition(at.x, at.y + step.step);
  return step.stops;
}

}  // namespace list_scroll
