#pragma once
// Scripts of reward box draws for the scripted generator, the ranges each card asks for, and the
// check of drawn cards: shared by the opening's own tests and the box dialog's.
#include <gtest/gtest.h>

#include <algorithm>
#include <utility>
#include <vector>

#include "engine/testing/ScriptedRandom.h"
#include "game/shop/BoxCards.h"
#include "model/items/Item.h"
#include "model/units/Unit.h"

namespace box_scripts {

using engine::testing::ScriptedRandom;
using Range = std::pair<double, double>;

// A class of one star other than 1 and 2, so that its card keeps grade C and takes one draw.
inline int oneStarClass() {
  for (int c = 3; c <= 25; ++c)
    if (Unit::getUnitStartCount(c) == 1) return c;
  return 0;
}
// Script of a class card of that class drawn at grade C (the grade cascade misses five times).
inline void pushClassCard(ScriptedRandom& random, int classId) {
  random.push(classId);
  for (int i = 0; i < 5; ++i) random.push(1);
}
inline void pushItemNumber(ScriptedRandom& random) {
  if (std::min(300, Item::itemTypeMaxCount(1)) > 1) random.push(1);
}
inline std::vector<Range> classCardRanges() { return {{1, 25}, {0, 250}, {0, 125}, {0, 75}, {0, 30}, {0, 10}}; }
inline std::vector<Range> itemCardRanges(double gradeTop) {
  std::vector<Range> r = {{1, 13}};
  if (std::min(300, Item::itemTypeMaxCount(1)) > 1) r.push_back({1, std::min(300, Item::itemTypeMaxCount(1))});
  r.push_back({0, gradeTop});
  return r;
}
inline void append(std::vector<Range>& to, const std::vector<Range>& more) { to.insert(to.end(), more.begin(), more.end()); }
inline std::vector<Range> firstRanges(const ScriptedRandom& random, size_t n) {
  std::vector<Range> all = random.ranges();
  if (all.size() > n) all.resize(n);
  return all;
}
// Each wanted card is {type, index, value}; an index of -1 is not checked.
inline void expectCards(const std::vector<OpenBoxDataInfo>& got, const std::vector<std::vector<int>>& want) {
  ASSERT_EQ(got.size(), want.size());
  for (size_t i = 0; i < got.size(); ++i) {
    EXPECT_EQ(got[i].type, want[i][0]) << i;
    if (want[i][1] >= 0) {
      EXPECT_EQ(got[i].index, want[i][1]) << i;
    }
    EXPECT_EQ(got[i].value, want[i][2]) << i;
  }
}

}  // namespace box_scripts
