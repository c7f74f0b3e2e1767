#pragma once
// A fixture whose player state is attached to a stand-in main screen that records the quest goals
// an operation moves.
#include <utility>
#include <vector>

#include "../../common/game_test.h"
#include "model/player/BattleSceneServices.h"
#include "model/player/UserData.h"

namespace shop_test {

class GoalScreen : public BattleSceneServices {
 public:
  std::vector<std::pair<int, double>> goals;
  void setRemainTime() override {}
  void updateQuestGoalValue(int goal, double amount) override { goals.emplace_back(goal, amount); }
};

class GoalScreenTest : public game_test::GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    user = UserData::getInstance();
    user->setBattleScene(&screen);
  }
  void TearDown() override {
    user->setBattleScene(nullptr);
    GameTest::TearDown();
  }

  GoalScreen screen;
  UserData* user = nullptr;
};

}  // namespace shop_test
