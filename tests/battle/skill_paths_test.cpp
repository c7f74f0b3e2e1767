// The paths that line, spiral and fan skills lay out from the positions they start from.
#include <gtest/gtest.h>

#include <cmath>

#include "battle/skills/SkillPaths.h"

namespace {

using engine::Vec2;
using namespace skillpaths;

TEST(LinePoints, TenPointsNinetyBoardUnitsApartRunningPastANearTarget) {
  // A target 45 board units away: the last pillar still stands 900 from the caster.
  const Vec2 caster(600, 500);
  const auto points = linePoints(caster, Vec2(645, 500));
  for (int i = 0; i < kLinePoints; ++i) {
    EXPECT_NEAR(rawBoardDistance(caster, points[static_cast<size_t>(i)]), 90.f * static_cast<float>(i + 1), 1e-3f);
    EXPECT_FLOAT_EQ(points[static_cast<size_t>(i)].y, 500.f);
  }
  EXPECT_NEAR(points[9].x, 1500.f, 1e-3f);
}

TEST(LinePoints, VerticalOffsetsCountDouble) {
  // Straight up: a board unit of distance is half a point of height.
  const auto points = linePoints(Vec2(600, 500), Vec2(600, 600));
  EXPECT_NEAR(points[0].y, 545.f, 1e-3f);
  EXPECT_NEAR(points[9].y, 950.f, 1e-3f);
}

TEST(LinePoints, TargetOnTheCasterUsesStepNinety) {
  // Closer than 1: s = 90, so the points are c + 90 i (t - c).
  const auto points = linePoints(Vec2(600, 500), Vec2(600.5f, 500));
  EXPECT_NEAR(points[0].x, 645.f, 1e-3f);
  EXPECT_NEAR(points[9].x, 1050.f, 1e-2f);
  const auto same = linePoints(Vec2(600, 500), Vec2(600, 500));
  for (const Vec2& p : same) EXPECT_EQ(p, Vec2(600, 500));
}

TEST(KnifeSpiral, NinetyPointsWideningFromAQuarterToTwoPointOhThree) {
  const Vec2 centre(600, 800);
  const auto path = knifeSpiral(centre);
  ASSERT_EQ(path.size(), 90u);
  EXPECT_NEAR(path[0].x, 600.f, 1e-4f);
  EXPECT_NEAR(path[0].y, 800.f - 0.25f * 75.f, 1e-4f);
  // Farthest to the right: point 87, ring offset (150, 0) at 1.99.
  EXPECT_NEAR(path[87].x - centre.x, 298.5f, 1e-3f);
  EXPECT_NEAR(path[87].y, centre.y, 1e-4f);
  float farthest = 0;
  for (const Vec2& p : path) farthest = std::max(farthest, p.x - centre.x);
  EXPECT_FLOAT_EQ(farthest, path[87].x - centre.x);
  // The end: 2.03 x (104, -53).
  EXPECT_NEAR(path[89].x - centre.x, 2.03f * 104.f, 1e-3f);
  EXPECT_NEAR(path[89].y - centre.y, 2.03f * -53.f, 1e-3f);
}

TEST(MultiShot, ElevenBoltsOfReach350FannedByTenthsOfARadian) {
  const Vec2 start(600, 324);
  const auto ends = multiShotEnds(start, Vec2(600, 359), Vec2(0, 1));  // aim only 35 points away
  for (const Vec2& end : ends) EXPECT_NEAR(start.distance(end), 350.f, 1e-3f);
  EXPECT_NEAR(ends[0].x, 600.f, 1e-4f);
  EXPECT_NEAR(ends[0].y, 674.f, 1e-3f);
  // Straight up, +0.1 rad turns counter-clockwise (to the left), -0.1 to the right.
  for (int k = 1; k <= 5; ++k) {
    const Vec2 plus = ends[static_cast<size_t>(2 * k - 1)] - start;
    const Vec2 minus = ends[static_cast<size_t>(2 * k)] - start;
    EXPECT_NEAR(std::atan2(plus.y, plus.x), M_PI / 2 + 0.1 * k, 1e-5);
    EXPECT_NEAR(std::atan2(minus.y, minus.x), M_PI / 2 - 0.1 * k, 1e-5);
  }
}

TEST(MultiShot, AimOnTheStartFansAlongTheFallbackInsteadOfDividingByZero) {
  const Vec2 start(600, 324);
  const auto ends = multiShotEnds(start, start, Vec2(0, -1));
  for (const Vec2& end : ends) {
    EXPECT_FALSE(std::isnan(end.x) || std::isnan(end.y));
    EXPECT_NEAR(start.distance(end), 350.f, 1e-3f);
  }
  EXPECT_NEAR(ends[0].y, 324.f - 350.f, 1e-3f);
}

TEST(WarpLanding, StopsShortOfTheTargetOrLandsBehindANearOne) {
  struct Case {
    Vec2 target;
    Vec2 expected;
  };
  const Vec2 caster(600, 500);
  const Case cases[] = {
      {Vec2(700, 500), Vec2(677.5f, 500)},    // 22.5 short on the caster's side
      {Vec2(610, 500), Vec2(587.5f, 500)},    // 10 away: f = -1.25, 12.5 behind the start
      {Vec2(600.5f, 500), Vec2(589.25f, 500)}, // below 1: f = -21.5
      {Vec2(600, 550), Vec2(600, 538.75f)},   // vertical: 100 board units, f = 0.775
  };
  for (const Case& c : cases) {
    const Vec2 p = warpLanding(caster, c.target);
    EXPECT_NEAR(p.x, c.expected.x, 1e-3f);
    EXPECT_NEAR(p.y, c.expected.y, 1e-3f);
  }
}

}  // namespace
