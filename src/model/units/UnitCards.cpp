// The two draws that deal a unit card from a reward box: a class by star count, then a grade.
#include <algorithm>
#include <array>

#include "engine/util/Random.h"
#include "model/units/Unit.h"

namespace {

// The extra draw a class of more stars must pass: 0 to N for 2 to 5 stars, below the minimum wins.
constexpr std::array<int, 6> kStarDrawTop = {0, 0, 5, 15, 45, 100};

// The grade cascade: draw 0 to N, a 0 gives the grade; otherwise on to the next, C at the end.
struct GradeDraw {
  int top;
  int grade;
};
constexpr std::array<GradeDraw, 5> kGradeDraws = {{{250, 5}, {125, 4}, {75, 3}, {30, 2}, {10, 1}}};

}  // namespace

int Unit::getRandomUnitIndex(int minStars) {
  // Outside 1 to 5 no class could ever be taken.
  minStars = std::clamp(minStars, 1, 5);
  for (;;) {
    const int classId = engine::Random::intInRange(1, 25);
    const int stars = getUnitStartCount(classId);
    if (stars < minStars) continue;
    if (stars >= 2 && engine::Random::intInRange(0, kStarDrawTop[stars]) < minStars) return classId;
    if (stars == minStars) return classId;
  }
}

int Unit::getRandomRankIndex() {
  for (const GradeDraw& draw : kGradeDraws) {
    if (engine::Random::intInRange(0, draw.top) == 0) return draw.grade;
  }
  return 0;
}
