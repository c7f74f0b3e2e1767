// The main screen's creation, its modes and the mode change.
#include "scene_fixture.h"

namespace scene_test {
namespace {

class LifeCycleTest : public SceneTest {};

TEST_F(LifeCycleTest, TheLoadingSceneBuildsTheMainScreenForTheStoredMode) {
  BattleScene* screen = openMainScreen(BattleScene::kModeStageBattle);
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(screen->sceneMode, 1);
  EXPECT_EQ(userData->getBattleScene(), screen);
  ASSERT_NE(screen->board, nullptr);
  EXPECT_EQ(screen->board->battleScene, screen);
}

}  // namespace
}  // namespace scene_test
