/*
 * Checks the per-state tables of stages, waves and button points, and the running sums built on
 * them. The first test pins the size of each state; later ones use the same figures added up over
 * earlier states, so a changed wave count shows in several tests at once. Stages count from 1,
 * while save slots count from 0.
 */
#include <gtest/gtest.h>

#include <numeric>

#include "model/data/StateMapTables.h"

namespace {

// A state without stages gives an empty list and so a sum of 0.
int wavesOfState(int state) {
  const auto waves = StateMapTables::getStageCountByState(state);
  return std::accumulate(waves.begin(), waves.end(), 0);
}

TEST(StateMapTablesTest, EveryStateHasItsStagesWavesAndButtonPoints) {
  struct Row {
    int state, stages, waves;
  };
  // The sums further down follow from these rows: states 1 to 14 have 85 stages and 3747 waves,
  // and state 15 adds 1 and 10.
  const Row rows[] = {{1, 5, 57},   {2, 6, 85},   {3, 6, 105},  {4, 6, 140},  {5, 5, 145},
                      {6, 6, 200},  {7, 7, 275},  {8, 6, 240},  {9, 6, 270},  {10, 6, 330},
                      {11, 6, 370}, {12, 6, 430}, {13, 6, 450}, {14, 8, 650}, {15, 1, 10}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.state);
    EXPECT_EQ(StateMapTables::getStageCountByState(row.state).size(), static_cast<size_t>(row.stages));
    EXPECT_EQ(wavesOfState(row.state), row.waves);
    // The panel reads a wave count for every button point, so the two tables must agree.
    const size_t points = row.state == StateMapTables::DUNGEON_STATE ? 0 : static_cast<size_t>(row.stages);
    EXPECT_EQ(StateMapTables::stagePositions(row.state).size(), points);
  }
  for (int other : {0, -1, 16, 1000}) {
    EXPECT_TRUE(StateMapTables::getStageCountByState(other).empty()) << other;
    EXPECT_TRUE(StateMapTables::stagePositions(other).empty()) << other;
  }
}

TEST(StateMapTablesTest, ButtonPointsStartAndEndWhereThePanelDrawsThem) {
  EXPECT_EQ(StateMapTables::stagePositions(1).front(), engine::Vec2(370, 458));
  EXPECT_EQ(StateMapTables::stagePositions(7)[6], engine::Vec2(271, 363));
  EXPECT_EQ(StateMapTables::stagePositions(14).back(), engine::Vec2(250, 529));
}

TEST(StateMapTablesTest, FirstStageOfEachStateIsItsSaveSlot) {
  // State 3 follows 5 + 6 stages, so its first stage is number 12 and its slot 11.
  const int firstSlots[] = {0, 5, 11, 17, 23, 28, 34, 41, 47, 53, 59, 65, 71, 77};
  for (int state = 1; state <= 14; ++state) {
    EXPECT_EQ(StateMapTables::getAllStateCountByCurrentState(state, 1) - 1, firstSlots[state - 1]) << state;
  }
  EXPECT_EQ(StateMapTables::getAllStateCountByCurrentState(14, 8), 85);
}

TEST(StateMapTablesTest, RunningSums) {
  struct Case {
    int state, stage, stages, waves;
  };
  // For state 7, stage 3, the six earlier states give 34 stages and 732 waves, and three stages
  // more make 37 and 832. Stage 0 counts just the earlier states, and state 15 counts as its
  // single stage whatever stage is passed.
  const Case cases[] = {
      {1, 1, 1, 10},      {1, 5, 5, 57},       {2, 1, 6, 67},     {7, 3, 37, 832},  {14, 8, 85, 3747},
      {15, 1, 86, 3757},  {15, 7, 86, 3757},   {15, -3, 86, 3757}, {3, 0, 11, 142}, {0, 3, 0, 0},
      {-2, 1, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.state << "/" << c.stage);
    EXPECT_EQ(StateMapTables::getAllStateCountByCurrentState(c.state, c.stage), c.stages);
    EXPECT_EQ(StateMapTables::getAllWaveCountByCurrentState(c.state, c.stage), c.waves);
  }
}

TEST(StateMapTablesTest, AStagePastTheLastCountsAsTheLast) {
  EXPECT_EQ(StateMapTables::getAllWaveCountByCurrentState(1, 9), 57);
  EXPECT_EQ(StateMapTables::getAllWaveCountByCurrentState(16, 2), 3757);
}

TEST(StateMapTablesTest, EndStage) {
  EXPECT_TRUE(StateMapTables::isStateEndStage(1, 5));
  EXPECT_TRUE(StateMapTables::isStateEndStage(14, 8));
  EXPECT_TRUE(StateMapTables::isStateEndStage(15, 1));
  EXPECT_FALSE(StateMapTables::isStateEndStage(1, 4));
  // The stage must equal the last one; being past it is not enough.
  EXPECT_FALSE(StateMapTables::isStateEndStage(1, 6));
  // Stage 0 is tried because an unknown state has 0 stages, and a bare comparison of stage with
  // count would call that a match.
  for (int stage : {0, 1, 5}) {
    EXPECT_FALSE(StateMapTables::isStateEndStage(0, stage));
    EXPECT_FALSE(StateMapTables::isStateEndStage(16, stage));
  }
}

}  // namespace
