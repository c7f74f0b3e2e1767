/*
 * Computes the points that skills move or place things along, from positions alone and with no
 * state but one constant ring table. Lines and the warp scale the caster-to-target vector by board
 * distance, while the multi-shot fan uses plain length.
 */
#include "battle/skills/SkillPaths.h"

#include <algorithm>
#include <cmath>

namespace skillpaths {

namespace {

constexpr float kKnifeFirstScale = 0.25f;
constexpr float kKnifeScaleStep = 0.02f;
constexpr double kFanStep = 0.1;  // radians between neighbouring bolts
constexpr float kWarpShort = 22.5f;
constexpr float kWarpNearFactor = -21.5f;

// Turns counterclockwise for positive angles with y pointing up; the length is kept.
engine::Vec2 rotated(engine::Vec2 v, double radians) {
  const double c = std::cos(radians);
  const double s = std::sin(radians);
  return {static_cast<float>(v.x * c - v.y * s), static_cast<float>(v.x * s + v.y * c)};
}

}  // namespace

float rawBoardDistance(engine::Vec2 a, engine::Vec2 b) {
  const float dx = b.x - a.x;
  // Vertical distance counts double: an offset of (30, 20) measures 50, from 30 and 40.
  const float dy = 2.f * (b.y - a.y);
  return std::sqrt(dx * dx + dy * dy);
}

std::array<engine::Vec2, kLinePoints> linePoints(engine::Vec2 caster, engine::Vec2 target) {
  const float d = rawBoardDistance(caster, target);
  // For a target 300 away this is 0.3, so the tenth point lies at three times the distance to the
  // target.
  const float s = d < 1.f ? kLineStep : kLineStep / d;
  const engine::Vec2 delta = target - caster;
  std::array<engine::Vec2, kLinePoints> points;
  for (int i = 1; i <= kLinePoints; ++i) points[static_cast<size_t>(i - 1)] = caster + delta * (static_cast<float>(i) * s);
  return points;
}

const std::array<engine::Vec2, kKnifeRingPoints>& knifeRing() {
  static const std::array<engine::Vec2, kKnifeRingPoints> ring{{
      {0, -75}, {-53, -70}, {-104, -53}, {-136, -30}, {-150, 0}, {-136, 30}, {-104, 53}, {-53, 70},
      {0, 75}, {53, 70}, {104, 53}, {136, 30}, {150, 0}, {136, -30}, {104, -53},
  }};
  return ring;
}

std::vector<engine::Vec2> knifeSpiral(engine::Vec2 centre) {
  std::vector<engine::Vec2> path;
  path.reserve(kKnifeRingPoints * kKnifeRounds);
  const auto& ring = knifeRing();
  for (int k = 0; k < kKnifeRingPoints * kKnifeRounds; ++k) {
    // The scale grows with every point, not every round: point 15 is back at the ring's first
    // entry, at 0.55.
    const float widening = kKnifeFirstScale + kKnifeScaleStep * static_cast<float>(k);
    path.push_back(centre + ring[static_cast<size_t>(k % kKnifeRingPoints)] * widening);
  }
  return path;
}

std::array<engine::Vec2, kMultiShotBolts> multiShotEnds(engine::Vec2 start, engine::Vec2 aim,
                                                        engine::Vec2 fallback) {
  const engine::Vec2 toward = aim - start;
  const float e = toward.length();
  // An aim offset of (30, 40) has length 50 and is stretched by 7 to (210, 280).
  const engine::Vec2 reach = e > 0.f ? toward * (kMultiShotReach / e) : fallback * kMultiShotReach;
  std::array<engine::Vec2, kMultiShotBolts> ends;
  ends[0] = start + reach;
  for (int k = 1; k <= 5; ++k) {
    const double angle = kFanStep * k;
    // Odd indexes turn one way and even ones the other, out to 0.5 radians at 9 and 10.
    ends[static_cast<size_t>(2 * k - 1)] = start + rotated(reach, angle);
    ends[static_cast<size_t>(2 * k)] = start + rotated(reach, -angle);
  }
  return ends;
}

engine::Vec2 warpLanding(engine::Vec2 caster, engine::Vec2 target) {
  const float d = rawBoardDistance(caster, target);
  // At 45 away the factor is 0.5; at 10 it is -1.25, behind the caster. Below 1 it stays at the
  // value for exactly 1, which avoids dividing by zero.
  const float f = d < 1.f ? kWarpNearFactor : std::min((d - kWarpShort) / d, 1.f);
  return caster + (target - caster) * f;
}

}  // namespace skillpaths
