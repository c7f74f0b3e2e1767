/*
 * Checks the panel that lists the stages of one state: which stages are open, how their cubes and
 * labels look, how the panel slides, and what its buttons do. A test writes cleared wave counts
 * into the user data, opens the panel on a fake main screen and finds buttons, labels and cubes by
 * tag, text or position. The order matters, because the panel is built from the counts when it is
 * reloaded. The fake screen counts the calls it receives, which shows what the panel asked for and
 * when.
 */
#include <gtest/gtest.h>

#include "engine/base/RefPtr.h"
#include "engine/director/TransitionFade.h"
#include "engine/effects/ParticleSystem.h"
#include "engine/testing/InputHelpers.h"
#include "engine/testing/SheetHelpers.h"
#include "frontend/LoadingScene.h"
#include "frontend_fixture.h"
#include "frontend_nodes.h"
#include "map_progress.h"
#include "map_screen_fake.h"

namespace {

using namespace frontend_test;
using engine::Vec2;

// The helpers take stages counted from 1, while the position and wave lists count from 0, hence
// the repeated stage - 1.
class StateMapLayerTest : public FrontEndTest {
 protected:
  void SetUp() override {
    FrontEndTest::SetUp();
    useGameArt();
    useDesign(640, 960);
    writeFile("sound/se_click1.wav");
  }
  // The state map opened from the world map, as a state button does, and slid in.
  StateMapLayer* open(int state) {
    // The running scene keeps the screen alive and the fixture holds a plain pointer to it. A test
    // that opens several panels removes the old screen before the next call replaces this pointer.
    screen = engine::create<FakeMapScreen>();
    director()->getRunningScene()->addChild(screen);
    frames(1);
    auto* stateMap = engine::create<StateMapLayer>();
    screen->addStateMap(stateMap);
    stateMap->reloadLayer(state);
    stateMap->setMainScreen(screen);
    // Long enough for the whole entrance: the panel is at rest after 0.35 s and the blocker
    // reaches its full opacity at 0.4 s.
    tick(0.4f);
    return stateMap;
  }
  static engine::MenuItemSprite* stageButton(StateMapLayer* stateMap, int stage) {
    // The tag alone could also match another button of the panel, so a disabled image is required
    // too. Anything but exactly one match gives null, so a doubled button fails the test as a
    // missing one does.
    auto found = all<engine::MenuItemSprite>(stateMap->getPanel(), [stage](engine::MenuItemSprite* item) {
      return item->getTag() == stage && item->getDisabledImage();
    });
    return found.size() == 1 ? found.front() : nullptr;
  }
  static engine::Label* progress(StateMapLayer* stateMap, int stage, int cleared) {
    char text[32];
    // The label is found by its full text. Stage 2 of state 2 with 3 waves cleared, for example,
    // is looked up as "Wave 3/10".
    std::snprintf(text, sizeof text, "Wave %d/%d", cleared, StateMapTables::getStageCountByState(stateMap->getState())[stage - 1]);
    return label(stateMap->getPanel(), text);
  }
  // The cube standing on a stage's point, null when none.
  static engine::Sprite* cubeAt(StateMapLayer* stateMap, int stage) {
    const Vec2 point = stateMap->getStagePosList()[static_cast<size_t>(stage - 1)];
    // A completed cube may be up to ten points away from its point while it floats, so the height
    // gets that much room plus a little for rounding. The x never moves and must match closely.
    auto cubes = all<engine::Sprite>(stateMap->getPanel(), [&](engine::Sprite* s) {
      return s->getSpriteFrameName().rfind("cube_", 0) == 0 && std::abs(s->getPositionX() - point.x) < 0.01f &&
             std::abs(s->getPositionY() - point.y) <= 10.01f;
    });
    return cubes.size() == 1 ? cubes.front() : nullptr;
  }
  // Whether the cube turns through its frames (the next stage) rather than floating (a completed one).
  static bool turns(engine::Sprite* cube) { return cube->getOpacity() == 255; }

  FakeMapScreen* screen = nullptr;
};

TEST_F(StateMapLayerTest, ANewGameOffersOnlyTheFirstStage) {
  StateMapLayer* stateMap = open(1);
  EXPECT_EQ(stateMap->getState(), 1);
  EXPECT_NE(label(stateMap, dm().getLocalStringData(24001)), nullptr);
  for (int stage = 1; stage <= 5; ++stage) {
    SCOPED_TRACE(stage);
    engine::MenuItemSprite* button = stageButton(stateMap, stage);
    ASSERT_NE(button, nullptr);
    const Vec2 point = stateMap->getStagePosList()[static_cast<size_t>(stage - 1)];
    // The offsets are measured from the stage's point, where the cube stands. With the first stage
    // at (370, 458), the button's parent is at (370, 418) and the number at (370, 392).
    EXPECT_EQ(button->getParent()->getPosition(), point - Vec2(0, 40));
    char number[16];
    std::snprintf(number, sizeof number, "1 - %d", stage);
    ASSERT_NE(label(stateMap, number), nullptr);
    EXPECT_EQ(label(stateMap, number)->getPosition(), point - Vec2(0, 66));
    EXPECT_EQ(button->isEnabled(), stage == 1);
  }
  engine::Label* first = progress(stateMap, 1, 0);
  ASSERT_NE(first, nullptr);
  EXPECT_TRUE(first->isVisible());
  EXPECT_EQ(first->getTextColor(), engine::Color4B(251, 209, 0, 255));
  // A locked stage has -1 as its cleared count. Its label is still made with that number in it,
  // but hidden; in a new game this holds for stages 2 to 5.
  const auto locked = all<engine::Label>(stateMap, [](engine::Label* l) { return l->getString().rfind("Wave -1/", 0) == 0; });
  EXPECT_EQ(locked.size(), 4u);
  for (engine::Label* hidden : locked) EXPECT_FALSE(hidden->isVisible());
  engine::Sprite* cube = cubeAt(stateMap, 1);
  ASSERT_NE(cube, nullptr);
  EXPECT_TRUE(turns(cube));
  EXPECT_FLOAT_EQ(cube->getScale(), 0.75f);
  for (int stage = 2; stage <= 5; ++stage) EXPECT_EQ(cubeAt(stateMap, stage), nullptr) << stage;
  ASSERT_NE(stateMap->getStageEffect(), nullptr);
  EXPECT_EQ(stateMap->getStageEffect()->getPosition(), Vec2(370, 458));
}

TEST_F(StateMapLayerTest, TheStagesUpToTheNextOneToPlayAreOpen) {
  struct Case {
    std::vector<int> waves;  // of the six stages of state 2 (10, 10, 15, 15, 15, 20 waves)
    std::vector<bool> enabled;
    std::vector<char> cube;  // 'f' floating (completed), 't' turning (next), '-' none
    int next;                // the stage with the effect, 0 for none
  };
  // The next stage is the first one short of its wave count, even when a later one is complete:
  // 10, 3, 15 makes stage 2 the next. Stages at -1 are locked, 0 means open with nothing cleared,
  // and 12 of 10 waves still counts as completed. With all six completed there is no next stage
  // and no effect.
  const Case cases[] = {
      {{10, 10, 7, -1, -1, -1}, {true, true, true, false, false, false}, {'f', 'f', 't', '-', '-', '-'}, 3},
      {{10, 3, 15, -1, -1, -1}, {true, true, true, false, false, false}, {'f', 't', 'f', '-', '-', '-'}, 2},
      {{0, -1, -1, -1, -1, -1}, {true, false, false, false, false, false}, {'t', '-', '-', '-', '-', '-'}, 1},
      {{12, 10, 15, 15, 30, 20}, {true, true, true, true, true, true}, {'f', 'f', 'f', 'f', 'f', 'f'}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.waves[0] << " " << c.waves[1] << " " << c.waves[2]);
    // Written before the panel opens, since it takes its buttons and cubes from these counts when
    // it is reloaded.
    for (size_t i = 0; i < c.waves.size(); ++i) ud().stageClearWaves[static_cast<size_t>(ud().getMapStageIndex(2, static_cast<int>(i) + 1))] = c.waves[i];
    StateMapLayer* stateMap = open(2);
    for (int stage = 1; stage <= 6; ++stage) {
      SCOPED_TRACE(stage);
      const size_t i = static_cast<size_t>(stage - 1);
      EXPECT_EQ(stageButton(stateMap, stage)->isEnabled(), c.enabled[i]);
      engine::Label* shown = progress(stateMap, stage, c.waves[i]);
      ASSERT_NE(shown, nullptr);
      EXPECT_EQ(shown->isVisible(), c.enabled[i]);
      engine::Sprite* cube = cubeAt(stateMap, stage);
      if (c.cube[i] == '-') {
        EXPECT_EQ(cube, nullptr);
      } else {
        ASSERT_NE(cube, nullptr);
        EXPECT_EQ(turns(cube), c.cube[i] == 't');
      }
    }
    if (c.next == 0) {
      EXPECT_EQ(stateMap->getStageEffect(), nullptr);
    } else {
      ASSERT_NE(stateMap->getStageEffect(), nullptr);
      EXPECT_EQ(stateMap->getStageEffect()->getPosition(), stateMap->getStagePosList()[static_cast<size_t>(c.next - 1)]);
    }
    // Takes the panel away together with its screen, so the next case does not open on top of this
    // one.
    screen->removeFromParent();
  }
}

TEST_F(StateMapLayerTest, ACompletedCubeFloatsTenPointsDownAndBack) {
  // With state 1 fully cleared, its first stage shows a floating cube instead of the turning one
  // of a new game.
  clearStates(ud(), 1, 1);
  StateMapLayer* stateMap = open(1);
  engine::Sprite* cube = cubeAt(stateMap, 1);
  ASSERT_NE(cube, nullptr);
  EXPECT_EQ(cube->getOpacity(), 150);
  const float top = 458;
  // 0.4 s of the slide-in have gone by.
  EXPECT_NEAR(cube->getPositionY(), top - 4, 0.2);
  // The cube sinks ten points in one second, so 0.4 s gave 4 points and 0.4 + 0.6 s reaches the
  // lowest place. Another second brings it back up.
  tick(0.6f);
  EXPECT_NEAR(cube->getPositionY(), top - 10, 0.2);
  tick(1.f);
  EXPECT_NEAR(cube->getPositionY(), top, 0.2);
}

TEST_F(StateMapLayerTest, ThePanelSlidesInAndOutAndTheScreenRemovesIt) {
  // Built step by step instead of through open(), which would return with the entrance already
  // over and hide the starting values.
  screen = engine::create<FakeMapScreen>();
  director()->getRunningScene()->addChild(screen);
  frames(1);
  auto* stateMap = engine::create<StateMapLayer>();
  screen->addStateMap(stateMap);
  stateMap->reloadLayer(1);
  stateMap->setMainScreen(screen);
  engine::Sprite* panel = stateMap->getPanel();
  EXPECT_EQ(panel->getPosition(), Vec2(320, 1920));
  EXPECT_EQ(stateMap->getBlocker()->getOpacity(), 0);
  EXPECT_EQ(stateMap->getBlocker()->getScaleX(), 10.f);
  EXPECT_EQ(stateMap->getBlocker()->getScaleY(), 8.f);
  frames(1);  // the actions' first step
  // The panel first runs 50 points past its place, to 430, and then settles at 480 within the next
  // 0.05 s.
  tick(0.3f);
  EXPECT_NEAR(panel->getPositionY(), 430, 0.5);
  tick(0.05f);
  EXPECT_EQ(panel->getPosition(), Vec2(320, 480));
  tick(0.05f);
  EXPECT_EQ(stateMap->getBlocker()->getOpacity(), 180);

  // Closing takes the panel out of the tree, which could free it. This reference keeps it valid
  // for the checks at the end.
  const engine::RefPtr<StateMapLayer> kept(stateMap);
  engine::testing::tap(button(panel, "btn_close_n.png"));
  EXPECT_EQ(audio().playedEffects().size(), 1u);
  // A second press while it closes is not a second close.
  engine::testing::tap(button(panel, "btn_close_n.png"));
  EXPECT_EQ(audio().playedEffects().size(), 1u);
  frames(1);
  // Halfway through the blocker's 0.2 s fade its opacity is about 90 of 180. The panel dips to 430
  // again before it leaves.
  tick(0.1f);
  EXPECT_NEAR(panel->getPositionY(), 430, 0.5);
  EXPECT_NEAR(stateMap->getBlocker()->getOpacity(), 90, 3);
  tick(0.1f);
  EXPECT_EQ(stateMap->getBlocker()->getOpacity(), 0);
  // The blocker is already clear, but the panel is still on its way out, so the screen must not
  // have been asked to remove it yet.
  EXPECT_EQ(screen->stateMapsRemoved, 0);
  tick(0.3f);
  frames(1);
  EXPECT_EQ(screen->stateMapsRemoved, 1);
  EXPECT_EQ(screen->openStateMap, nullptr);
  EXPECT_EQ(stateMap->getParent(), nullptr);
}

TEST_F(StateMapLayerTest, AStageButtonSavesTheUnitsAndLeavesForThatStage) {
  // Two full stages and 4 waves of the third leave stage 3 open. The current stage starts at 1, so
  // the change to 3 can be seen.
  setStageWaves(ud(), 1, {10, 10, 4});
  ud().currentStage = 1;
  StateMapLayer* stateMap = open(1);
  engine::testing::tap(stageButton(stateMap, 3));
  EXPECT_EQ(screen->unitSaves, 1);
  EXPECT_EQ(ud().currentStage, 3);
  EXPECT_EQ(ud().SceneMode, 1);
  // Saving and the new stage number are in place right after the tap; the transition is looked for
  // one frame later.
  frames(1);
  ASSERT_TRUE(director()->isInTransition());
  EXPECT_FLOAT_EQ(director()->getTransition()->getDuration(), 0.5f);
  engine::Scene* in = director()->getTransition()->getInScene();
  EXPECT_NE(dynamic_cast<LoadingScene*>(in->getChildren().front()), nullptr);
}

TEST_F(StateMapLayerTest, ALockedStageAndTheBlockerDoNothing) {
  StateMapLayer* stateMap = open(1);
  // The fake screen passes touches it receives on to the map, so a map that has not moved shows
  // that the blocker kept the drag to itself.
  const Vec2 mapAt = screen->map->getPosition();
  engine::testing::tap(stageButton(stateMap, 4));
  // A drag over the blocker does not reach the map under it.
  engine::testing::touchBegan(Vec2(40, 40));
  engine::testing::touchMoved(Vec2(90, 80));
  engine::testing::touchEnded(Vec2(90, 80));
  frames(1);
  EXPECT_FALSE(director()->isInTransition());
  EXPECT_EQ(screen->unitSaves, 0);
  EXPECT_EQ(screen->map->getPosition(), mapAt);
  EXPECT_TRUE(audio().playedEffects().empty());
}

TEST_F(StateMapLayerTest, AStateOutsideTheMapShowsTheNearestOne) {
  // States run from 1 to 14: anything lower shows 1 and anything higher shows 14.
  for (const auto& [asked, shown] : {std::pair{0, 1}, std::pair{-4, 1}, std::pair{15, 14}, std::pair{99, 14}}) {
    SCOPED_TRACE(asked);
    StateMapLayer* stateMap = open(asked);
    EXPECT_EQ(stateMap->getState(), shown);
    // Counting the stage buttons against the table of the state shown proves that the panel's
    // content was limited too, not just the number it reports.
    EXPECT_EQ(all<engine::MenuItemSprite>(stateMap->getPanel(), [](engine::MenuItemSprite* i) { return i->getDisabledImage() != nullptr; }).size(),
              StateMapTables::getStageCountByState(shown).size());
    screen->removeFromParent();
  }
}

}  // namespace
