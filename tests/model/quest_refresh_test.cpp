// The day change's quest refresh with its own shuffle generator, and the stage's item kinds.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

#include "engine/util/Clock.h"
#include "engine/util/Random.h"
#include "model/quests/QuestShuffle.h"
#include "userdata_test_support.h"

namespace {

using QuestRefreshTest = userdata_test::UserDataTest;

std::vector<int32_t> types(const std::vector<QuestDataInfo>& quests) {
  std::vector<int32_t> t;
  for (const QuestDataInfo& q : quests) t.push_back(q.questType);
  return t;
}

std::vector<int32_t> newTypes(UserData& u) {
  const std::vector<int32_t> all = types(u.questList);
  // The refresh puts the main quests first, so skipping four leaves the new ones. The list must
  // hold at least four entries, or the start would lie beyond its end.
  return std::vector<int32_t>(all.begin() + 4, all.end());
}

// Marks the stages before `first` cleared, so that clearLastStage() gives `first`.
void clearStagesBefore(UserData& u, int first) {
  // -1 is written to every stage first, so nothing from the new player's own progress affects the
  // result.
  u.stageClearWaves.fill(-1);
  for (int i = 0; i < first && i < 85; ++i) u.stageClearWaves[i] = 3;
  // There are 85 stages, numbered from 0. A `first` of 85 means all are cleared, and then no stage
  // is left to open.
  if (first < 85) u.stageClearWaves[first] = 0;
  // A fatal assertion needs a function returning void, and it leaves only this helper, not the
  // calling test.
  ASSERT_EQ(u.clearLastStage(), first);
}

TEST(QuestShuffleRandomTest, IsTheMinimalStandardGenerator) {
  QuestShuffleRandom random(1);
  uint32_t value = 0;
  for (int i = 0; i < 10000; ++i) value = random.next();
  EXPECT_EQ(value, 1043618065u);  // the generator's well-known 10000th value from seed 1
  // Seeds are taken modulo 2^31 - 1, and 0 would stick at 0.
  for (uint32_t seed : {0u, 2147483647u}) {
    // 2147483647 is 2^31 - 1 itself, so it reduces to 0 like the other seed; both are replaced by
    // 1.
    QuestShuffleRandom same(seed), one(1);
    EXPECT_EQ(same.next(), one.next()) << seed;
  }
}

TEST(QuestShuffleRandomTest, DrawsEveryPositionEquallyOften) {
  QuestShuffleRandom random(20261227);
  std::map<uint32_t, int> counts;
  constexpr int kDraws = 70000;
  // The bound is inclusive: upTo(6) gives 0 to 6, hence seven counters of about 10000, each
  // allowed to be off by a tenth.
  for (int i = 0; i < kDraws; ++i) ++counts[random.upTo(6)];
  ASSERT_EQ(counts.size(), 7u);
  for (const auto& [value, count] : counts) EXPECT_NEAR(count, kDraws / 7, kDraws / 70) << value;
}

TEST_F(QuestRefreshTest, KeepsTheMainQuestsAndOffersFourDailyQuestsInTypeOrder) {
  UserData u;
  // Daily type 17 and weekday type 102 are mixed in to show that both are dropped. The main quests
  // keep their own order, 3, 1, 2, 4, with level and progress; only the new ones are sorted.
  u.questList = {{3, 7, 12}, {17, 1, 50}, {1, 2, 300}, {102, 2, 0}, {2, 4, 3}, {4, 1, 0}};
  // Weekday 0 has no quest of its own, so all four new ones must be daily types.
  u.serverWeekday = 0;
  u.newDayRandomQuestList(42);
  const std::vector<QuestDataInfo> kept(u.questList.begin(), u.questList.begin() + 4);
  EXPECT_EQ(kept, (std::vector<QuestDataInfo>{{3, 7, 12}, {1, 2, 300}, {2, 4, 3}, {4, 1, 0}}));
  const std::vector<int32_t> daily = newTypes(u);
  ASSERT_EQ(daily.size(), 4u);
  EXPECT_TRUE(std::is_sorted(daily.begin(), daily.end()));
  EXPECT_EQ(std::set<int32_t>(daily.begin(), daily.end()).size(), 4u);
  for (size_t i = 4; i < u.questList.size(); ++i) {
    EXPECT_GE(u.questList[i].questType, 5);
    EXPECT_LE(u.questList[i].questType, 25);
    EXPECT_EQ(u.questList[i].questLevel, 1);
    EXPECT_EQ(u.questList[i].questProgress, 0);
  }
}

TEST_F(QuestRefreshTest, TheWeekdayQuestNeedsItsDayAndEnoughClearedStages) {
  struct Case {
    int weekday;
    int threshold;
    int type;  // 0: none on that day
  };
  for (const Case& c : {Case{0, 0, 0}, Case{1, 28, 101}, Case{2, 34, 103}, Case{3, 41, 104}, Case{4, 47, 102},
                        Case{5, 59, 105}, Case{6, 65, 106}}) {
    // Tries one stage below the threshold, the threshold itself and everything cleared. For
    // weekday 0 the first value is -1 and is skipped.
    for (int first : {c.threshold - 1, c.threshold, 85}) {
      if (first < 0) continue;
      UserData u;
      clearStagesBefore(u, first);
      u.serverWeekday = c.weekday;
      u.newDayRandomQuestList(7);
      const std::vector<int32_t> offered = newTypes(u);
      const bool withWeekday = c.type != 0 && first >= c.threshold;
      SCOPED_TRACE("weekday " + std::to_string(c.weekday) + " first stage " + std::to_string(first));
      ASSERT_EQ(offered.size(), 4u);
      // The weekday quest takes one of the four places, so three daily ones remain before it.
      if (withWeekday) {
        EXPECT_EQ(offered.back(), c.type) << "the weekday quest ends the list";
        EXPECT_LE(offered[2], 25);
      } else {
        EXPECT_LE(offered.back(), 25);
      }
    }
  }
}

TEST_F(QuestRefreshTest, TheSeedDecidesTheDraw) {
  std::set<std::vector<int32_t>> seen;
  for (uint32_t seed = 1; seed <= 20; ++seed) {
    UserData a, b;
    a.newDayRandomQuestList(seed);
    b.newDayRandomQuestList(seed);
    EXPECT_EQ(a.questList, b.questList) << seed;
    seen.insert(newTypes(a));
  }
  // Two seeds may happen to pick the same four types, so a few repeats among the 20 are allowed.
  EXPECT_GT(seen.size(), 15u);
}

TEST_F(QuestRefreshTest, TheDefaultSeedIsTheLow32BitsOfTheNanosecondClock) {
  // The 5 lies above the low 32 bits and must drop out, leaving 123456789 as the seed.
  const int64_t nanoseconds = (int64_t{5} << 32) + 123456789;
  engine::Clock::setFixedNanoseconds(nanoseconds);
  UserData byClock, bySeed;
  byClock.newDayRandomQuestList();
  bySeed.newDayRandomQuestList(123456789u);
  EXPECT_EQ(byClock.questList, bySeed.questList);
}

TEST_F(QuestRefreshTest, EveryDailyTypeIsOfferedAboutEquallyOften) {
  std::map<int32_t, int> offered;
  constexpr int kDays = 4200;
  // One player serves for all the days, since each refresh replaces the previous day's quests.
  UserData u;
  for (uint32_t seed = 1; seed <= kDays; ++seed) {
    // The product wraps at 32 bits; as the multiplier is odd, different days still get different
    // seeds.
    u.newDayRandomQuestList(seed * 2654435761u);
    for (int32_t type : newTypes(u)) ++offered[type];
  }
  ASSERT_EQ(offered.size(), 21u);
  // Four offers a day over 21 types, 5 to 25, make 800 each; the check allows 160 either way.
  const int expected = kDays * 4 / 21;  // 800
  for (const auto& [type, count] : offered) EXPECT_NEAR(count, expected, expected / 5) << type;
}

TEST_F(QuestRefreshTest, TheShuffleLeavesTheSharedRandomEngineAlone) {
  UserData u;
  engine::Random::seed(99);
  const int expected = engine::Random::intInRange(0, 1000000);
  // Seeding again rewinds the shared engine. If the refresh took even one number from it, the next
  // draw would no longer be the expected one.
  engine::Random::seed(99);
  u.newDayRandomQuestList(5);
  EXPECT_EQ(engine::Random::intInRange(0, 1000000), expected);
}

TEST_F(QuestRefreshTest, StageItemKindsByStageIndex) {
  struct Case {
    int state, stage;
    std::vector<int32_t> kinds;
  };
  // The index counts stages across states: 2-1 is 5, as the five stages of state 1 come first.
  // 14-8 is the last at 84, and 15-1 beyond it yields every weapon kind from 3 to 12. Kinds 1, 2
  // and 13 close every list.
  const Case cases[] = {
      {2, 5, {9, 4, 6, 1, 2, 13}},    // index 9
      {2, 1, {4, 4, 5, 1, 2, 13}},    // index 5: a kind named twice stays twice
      {6, 1, {9, 10, 11, 1, 2, 13}},  // index 28
      {14, 8, {3, 11, 9, 1, 2, 13}},  // index 84
      {15, 1, {3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 1, 2, 13}},
      {1, 0, {1, 2, 13}},  // index -1 points before the map: no kinds of its own
  };
  for (const Case& c : cases) {
    UserData u;
    // The 99 is a leftover that must vanish: the reload replaces the list and does not add to it.
    u.rewardItemList = {99};
    u.currentState = c.state;
    u.currentStage = c.stage;
    u.reloadRewardItemList();
    EXPECT_EQ(u.rewardItemList, c.kinds) << c.state << "-" << c.stage;
  }
}

}  // namespace
