#pragma once
// The geometry of the skills that lay things along a path: the line toward a target (fire wall,
// shining, hurricane), the knife's widening spiral, the multi-shot fan and the warp landing point.
// Pure functions of the positions they are given, read once when the skill starts.
#include <array>
#include <vector>

#include "engine/base/Geometry.h"

namespace skillpaths {

inline constexpr int kLinePoints = 10;
inline constexpr float kLineStep = 90.f;  // board units between two line points
inline constexpr int kKnifeRingPoints = 15;
inline constexpr int kKnifeRounds = 6;
inline constexpr int kMultiShotBolts = 11;
inline constexpr float kMultiShotReach = 350.f;

// Board distance without the floor of 1: dx and twice dy.
float rawBoardDistance(engine::Vec2 a, engine::Vec2 b);

// Ten points 90 board units apart from the caster toward (and past) the target: c + i·s·(t − c) for
// i = 1 to 10, with s = 90 / d, or 90 when the two stand less than 1 apart.
std::array<engine::Vec2, kLinePoints> linePoints(engine::Vec2 caster, engine::Vec2 target);

// The knife ring: an ellipse of half-axes 150 and 75, clockwise from its bottom, last sixteenth left out.
const std::array<engine::Vec2, kKnifeRingPoints>& knifeRing();

// Six rounds of the ring around the centre, widening from 0.25 to 2.03 times it: 90 points.
std::vector<engine::Vec2> knifeSpiral(engine::Vec2 centre);

// The end points of the eleven bolts: the point 350 from start toward the aim, then that point
// turned about start by +0.1k and -0.1k radians for k = 1 to 5. When the aim coincides with start
// there is no direction; the fan then points along `fallback` (a unit vector).
std::array<engine::Vec2, kMultiShotBolts> multiShotEnds(engine::Vec2 start, engine::Vec2 aim,
                                                        engine::Vec2 fallback);

// Where the warp lands: 22.5 board units short of the target on the caster's side (behind the
// caster when the target is nearer than that).
engine::Vec2 warpLanding(engine::Vec2 caster, engine::Vec2 target);

}  // namespace skillpaths
