// The fighters' grid answers every nearest search exactly as a walk over the board in its order:
// same fighter, same first of equals, same cap, whatever the layout and the sides searched.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

#include "battle/fighters/FighterGrid.h"

namespace {

using engine::Vec2;

int walk(const std::vector<Vec2>& at, Vec2 from, float cap, const std::vector<bool>& accepted) {
  int best = FighterGrid::kNone;
  float bestDistance = cap;
  for (size_t i = 0; i < at.size(); ++i) {
    if (!accepted[i]) continue;
    const float d = board_geometry::boardDistance(from, at[i]);
    if (d < bestDistance) {
      bestDistance = d;
      best = static_cast<int>(i);
    }
  }
  return best;
}

struct Layout {
  const char* name;
  int fighters;
  float left, right, bottom, top;  // where they stand
  float snap;                      // positions rounded to this, so that distances tie; 0 for none
  float cap;
  bool apart = false;  // side 1 on the left half, side 2 on the right, as in a fight; else mixed
};

TEST(FighterGrid, FindsWhatAWalkInBoardOrderFinds) {
  const Layout layouts[] = {
      {"a lane of 800", 800, 425, 825, 0, 1650, 0, 10000},
      {"on a coarse lattice: many equal distances", 400, 425, 825, 0, 1650, 45, 10000},
      {"crowded within a point: every distance clamps to 1", 60, 600, 600.5f, 300, 300.4f, 0, 10000},
      {"spilling past the grid on every side", 300, -2000, 3000, -1500, 3500, 0, 10000},
      {"a short cap", 300, 425, 825, 0, 1650, 0, 150},
      {"on cell edges", 200, 425, 825, 0, 1650, 48, 10000},
      {"two sides apart", 800, 200, 1400, 0, 1650, 0, 10000, true},
      {"two sides apart on a lattice, past the grid", 300, -1500, 2500, -300, 900, 60, 10000, true},
  };
  std::mt19937 random(7);
  FighterGrid grid;
  for (const Layout& layout : layouts) {
    SCOPED_TRACE(layout.name);
    std::uniform_real_distribution<float> x(layout.left, layout.right), y(layout.bottom, layout.top);
    auto snapped = [&](float v) { return layout.snap > 0 ? std::round(v / layout.snap) * layout.snap : v; };
    std::vector<Vec2> at;
    std::vector<int> sides;
    std::uniform_int_distribution<int> side(1, 3);
    for (int i = 0; i < layout.fighters; ++i) {
      at.emplace_back(snapped(x(random)), snapped(y(random)));
      const int drawn = side(random);
      sides.push_back(layout.apart ? (at.back().x < (layout.left + layout.right) / 2 ? 1 : 2) : drawn);
    }
    at.emplace_back(0.f, -10000.f);  // one waiting far off the field
    sides.push_back(1);
    grid.rebuild(at, sides);
    std::bernoulli_distribution takes(0.3);
    for (int search = 0; search < 200; ++search) {
      // Searchers stand among the fighters, and a few far off.
      const Vec2 from = search % 20 == 0 ? Vec2(-5000.f, 9000.f) : at[static_cast<size_t>(search) % at.size()];
      // Every group, one side's, or the others'; the walk takes only fighters of those sides.
      const int searcher = search % 4 == 3 ? 2 : 1;
      const unsigned groups = search % 4 == 0 ? FighterGrid::kAllGroups
                              : search % 2 == 1 ? FighterGrid::otherGroups(searcher)
                                                : FighterGrid::sideGroup(searcher);
      std::vector<bool> accepted(at.size());
      std::vector<bool> inGroups(at.size());
      for (size_t i = 0; i < at.size(); ++i) {
        accepted[i] = search % 3 == 0 || takes(random);
        inGroups[i] = accepted[i] && (groups & FighterGrid::sideGroup(sides[i])) != 0;
      }
      const int expected = walk(at, from, layout.cap, inGroups);
      const int found =
          grid.nearest(from, layout.cap, groups, [&](int place) { return accepted[static_cast<size_t>(place)]; });
      ASSERT_EQ(found, expected) << "search " << search << " from " << from.x << ", " << from.y;
    }
  }
}

// With the searcher among a crowd, the search stops near it instead of asking about everyone.
TEST(FighterGrid, ANearFighterEndsTheSearchEarly) {
  std::vector<Vec2> at;
  for (int i = 0; i < 800; ++i) at.emplace_back(425.f + static_cast<float>(i % 20) * 20.f, static_cast<float>(i / 20) * 40.f);
  FighterGrid grid;
  grid.rebuild(at, std::vector<int>(at.size(), 2));
  std::vector<bool> accepted(at.size(), true);
  accepted[410] = false;
  int asked = 0;
  const int found = grid.nearest(at[410], 10000.f, FighterGrid::sideGroup(2), [&](int place) {
    ++asked;
    return accepted[static_cast<size_t>(place)];
  });
  EXPECT_EQ(found, walk(at, at[410], 10000.f, accepted));
  EXPECT_EQ(found, 409);  // 20 to the left and right: the first in board order
  EXPECT_LT(asked, 100);
}

}  // namespace
