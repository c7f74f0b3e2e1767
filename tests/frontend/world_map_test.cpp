#include <gtest/gtest.h>

#include "engine/director/TransitionFade.h"
#include "engine/effects/ParticleSystem.h"
#include "engine/testing/InputHelpers.h"
#include "frontend/LoadingScene.h"
#include "frontend_fixture.h"
#include "frontend_nodes.h"
#include "map_progress.h"
#include "map_screen_fake.h"
#include "popups/PopupLayer.h"

namespace {

using namespace frontend_test;
using engine::Vec2;

class WorldMapTest : public FrontEndTest {
 protected:
  void SetUp() override {
    FrontEndTest::SetUp();
    useGameArt();
    writeFile("sound/se_click1.wav");
    // The expected positions depend on this design size: the dungeon dialog, for instance, is
    // expected at its middle, (320, 480).
    useDesign(640, 960);
  }
  // The map in a stand-in main screen, on screen.
  FakeMapScreen* showMap() {
    // The caller gets a plain pointer; the running scene holds the screen once it is added. A
    // failed creation gives null.
    auto* screen = engine::create<FakeMapScreen>();
    if (!screen) return nullptr;
    director()->getRunningScene()->addChild(screen);
    frames(1);
    return screen;
  }
  // Gives the first child that matches, or null when the state has no button on the map.
  static engine::Node* stateMenu(WorldMapLayer* map, int state) {
    for (engine::Node* child : map->getChildren()) {
      // Depth and tag must both match, so a child at another depth with the same tag is not
      // mistaken for a state's menu.
      if (child->getLocalZOrder() == WorldMapLayer::BUTTON_DEPTH && child->getTag() == state) return child;
    }
    return nullptr;
  }
  // Null when the state is not open or the menu's first child is not a sprite item. A menu that is
  // found must have a child, since front() on an empty list is not valid.
  static engine::MenuItemSprite* stateButton(WorldMapLayer* map, int state) {
    engine::Node* menu = stateMenu(map, state);
    return menu ? dynamic_cast<engine::MenuItemSprite*>(menu->getChildren().front()) : nullptr;
  }
  // The tests index the result from left to right, so they rely on sprites() keeping the order in
  // which the stars stand.
  static std::vector<engine::Sprite*> stars(engine::MenuItemSprite* button) { return sprites(button, "stageStarSpr.png"); }
  size_t clicks() const {
    size_t n = 0;
    // The comparison adds 1 for a play of the click sound and 0 for another effect.
    for (const std::string& file : audio().playedEffects()) n += file == "sound/se_click1.wav";
    return n;
  }
  // A result that is not null proves two things at once: a transition is running, and the scene
  // coming in holds a loading scene as its single child.
  LoadingScene* incomingLoading() const {
    if (!director()->isInTransition()) return nullptr;
    engine::Scene* in = director()->getTransition()->getInScene();
    return in->getChildrenCount() == 1 ? dynamic_cast<LoadingScene*>(in->getChildren().front()) : nullptr;
  }
};

TEST_F(WorldMapTest, ANewGameShowsOnlyTheFirstState) {
  FakeMapScreen* screen = showMap();
  ASSERT_NE(screen, nullptr);
  WorldMapLayer* map = screen->map;
  EXPECT_EQ(map->getSelectedState(), 1);
  // The numbers fit the map being placed at (550, 480) minus the button's spot on the reference
  // layout. That spot is (419 + 192, 607 - 96) = (611, 511), which gives (-61, -31).
  EXPECT_EQ(map->getPosition(), Vec2(-61, -31));
  EXPECT_EQ(sprite(map, "worldMap.png")->getPosition(), Vec2(740, 880));
  ASSERT_EQ(map->getStateButtons().size(), 1u);
  // The offset of a 640 x 960 screen on the reference layout is (192, -96).
  EXPECT_EQ(stateMenu(map, 1)->getPosition(), Vec2(419, 607));
  // Map position plus menu position: 419 - 61 = 358 and 607 - 31 = 576.
  EXPECT_EQ(stateButton(map, 1)->convertToWorldSpaceAR(Vec2()), Vec2(358, 576));
  const auto five = stars(stateButton(map, 1));
  ASSERT_EQ(five.size(), 5u);
  for (size_t i = 0; i < five.size(); ++i) {
    EXPECT_EQ(five[i]->getColor(), engine::Color3B::BLACK);
    // The stars run along one row, 22 apart: x is 60, 82, 104, 126 and 148.
    EXPECT_EQ(five[i]->getPosition(), Vec2(60 + 22 * static_cast<float>(i), 20));
  }
  EXPECT_EQ(sprite(stateButton(map, 1), "clearedSpr.png"), nullptr);
  EXPECT_EQ(map->getStateNameLabels().front()->getString(), dm().getLocalStringData(24001));
  // The parts of locked states are drawn too, but greyed. A lower state number lies on top: state
  // 1 has order 99, state 14 has 86.
  for (int state = 1; state <= 14; ++state) {
    char frame[32];
    std::snprintf(frame, sizeof frame, "mapPart_%02d.png", state);
    engine::Sprite* part = sprite(map, frame);
    ASSERT_NE(part, nullptr) << state;
    EXPECT_EQ(part->getLocalZOrder(), 100 - state);
    EXPECT_EQ(part->getColor(), state == 1 ? engine::Color3B::WHITE : engine::Color3B(120, 120, 120)) << state;
  }
  // Unlike the other locked states, the dungeon leaves no greyed part, button or effect behind.
  EXPECT_EQ(sprite(map, "mapPart_15.png"), nullptr);
  EXPECT_EQ(stateMenu(map, 15), nullptr);
  EXPECT_EQ(map->getDeepDarkEffect(), nullptr);
  ASSERT_NE(screen->blur, nullptr);
  engine::Sprite* blurPicture = sprite(screen->blur, "worldMap_blur.png");
  EXPECT_EQ(blurPicture->getPosition(), Vec2(740, 880));
  EXPECT_FLOAT_EQ(blurPicture->getScale(), 4.f);
  EXPECT_EQ(blurPicture->getBlendFunc(), (engine::BlendFunc{engine::BlendFactor::OneMinusDstAlpha, engine::BlendFactor::SrcAlpha}));
}

TEST_F(WorldMapTest, ClearedStatesCarryFullStarsAndTheirBadge) {
  clearStates(ud(), 1, 3);
  // State 4 is open but unfinished: one stage done, one begun and one open with no waves cleared.
  setStageWaves(ud(), 4, {20, 5, 0});
  // The map selects and centres on the current state, here 3, although state 4 is already open.
  ud().currentState = 3;
  FakeMapScreen* screen = showMap();
  WorldMapLayer* map = screen->map;
  EXPECT_EQ(map->getSelectedState(), 3);
  EXPECT_EQ(map->getPosition(), Vec2(550 - 728, 480 - 679));
  ASSERT_EQ(map->getStateButtons().size(), 4u);
  for (int state = 1; state <= 3; ++state) {
    SCOPED_TRACE(state);
    for (engine::Sprite* star : stars(stateButton(map, state))) EXPECT_EQ(star->getColor(), engine::Color3B::WHITE);
    engine::Sprite* badge = sprite(stateButton(map, state), "clearedSpr.png");
    ASSERT_NE(badge, nullptr);
    EXPECT_EQ(badge->getPosition(), Vec2(100, 80));
  }
  const auto fourth = stars(stateButton(map, 4));
  ASSERT_EQ(fourth.size(), 6u);
  EXPECT_EQ(fourth[0]->getColor(), engine::Color3B::WHITE);
  // Five waves in the second stage earn no star; a star turns white for a completed stage, not for
  // a begun one.
  for (size_t i = 1; i < fourth.size(); ++i) EXPECT_EQ(fourth[i]->getColor(), engine::Color3B::BLACK);
  EXPECT_EQ(sprite(stateButton(map, 4), "clearedSpr.png"), nullptr);
  EXPECT_EQ(sprite(map, "mapPart_04.png")->getColor(), engine::Color3B::WHITE);
  EXPECT_EQ(sprite(map, "mapPart_05.png")->getColor(), engine::Color3B(120, 120, 120));
  // A stage with more waves than it holds counts as completed.
  EXPECT_EQ(stars(stateButton(map, 2)).size(), 6u);
}

TEST_F(WorldMapTest, TheDungeonOpensOnlyWithTheLastStageFullyCleared) {
  clearStates(ud(), 1, 14);
  // The two values sit on either side of the limit: 99 waves leave 14 buttons, 100 add the
  // fifteenth.
  for (int waves : {99, 100}) {
    SCOPED_TRACE(waves);
    ud().stageClearWaves[84] = waves;
    FakeMapScreen* screen = showMap();
    WorldMapLayer* map = screen->map;
    ASSERT_EQ(map->getStateButtons().size(), waves == 100 ? 15u : 14u);
    engine::Node* dungeon = stateMenu(map, 15);
    EXPECT_EQ(dungeon != nullptr, waves == 100);
    if (dungeon) {
      // The layout offset (192, -96) is subtracted, so the reference spot (1520, 1120) becomes
      // (1328, 1216).
      EXPECT_EQ(dungeon->getPosition(), Vec2(1520 - 192, 1120 + 96));
      EXPECT_TRUE(stars(stateButton(map, 15)).empty());
      EXPECT_EQ(sprite(stateButton(map, 15), "clearedSpr.png"), nullptr);
      EXPECT_EQ(sprite(map, "mapPart_15.png")->getLocalZOrder(), 85);
      ASSERT_NE(map->getDeepDarkEffect(), nullptr);
      EXPECT_EQ(map->getDeepDarkEffect()->getPosition(), Vec2(1310, 1310));
      EXPECT_EQ(map->getStateNameLabels().back()->getString(), dm().getLocalStringData(24015));
    }
    // Taken away so that the next round's map, built from the changed progress, does not share the
    // scene with this one.
    screen->removeFromParent();
  }
}

TEST_F(WorldMapTest, ALanguageChangeRelabelsEveryButton) {
  clearStates(ud(), 1, 2);
  setStageWaves(ud(), 3, {0});
  FakeMapScreen* screen = showMap();
  // Changing the index alone is not what is tested; changeLocalString() has to rewrite labels that
  // already exist. Index 1 selects the kr text, and a state's text has the number 24000 plus the
  // state.
  dm().languageIndex = 1;
  screen->map->changeLocalString();
  const auto& labels = screen->map->getStateNameLabels();
  ASSERT_EQ(labels.size(), 3u);
  for (size_t i = 0; i < labels.size(); ++i) {
    EXPECT_EQ(labels.at(i)->getString(), dm().localStrings.at(24001 + static_cast<int>(i)).kr);
  }
  // States run from 1 to 15, so the numbers just outside that range give an empty name.
  EXPECT_EQ(WorldMapLayer::getStageName(0), "");
  EXPECT_EQ(WorldMapLayer::getStageName(16), "");
}

// Open states normally follow each other; should one in between be locked (a save edited by
// hand), every button still keeps its own state's name.
TEST_F(WorldMapTest, RelabellingFollowsEachButtonsStateAcrossAGap) {
  // With states 1 and 3 open, the second label has index 1 but belongs to state 3. Counting labels
  // instead of reading the button's state would give text 24002 instead of 24003.
  setStageWaves(ud(), 3, {0});
  FakeMapScreen* screen = showMap();
  ASSERT_EQ(screen->map->getStateButtons().size(), 2u);
  dm().languageIndex = 2;
  screen->map->changeLocalString();
  EXPECT_EQ(screen->map->getStateNameLabels().at(1)->getString(), dm().localStrings.at(24003).jp);
}

TEST_F(WorldMapTest, AStateButtonOpensItsStateMap) {
  clearStates(ud(), 1, 1);
  setStageWaves(ud(), 2, {0});
  // Both start away from their expected values, 0 and 1, so the checks below can tell that the
  // press reset them.
  dm().BattleType = 3;
  ud().currentWave = 7;
  FakeMapScreen* screen = showMap();
  engine::testing::tap(stateButton(screen->map, 2));
  EXPECT_EQ(clicks(), 1u);
  EXPECT_EQ(ud().currentState, 2);
  EXPECT_EQ(ud().currentWave, 1);
  EXPECT_EQ(dm().BattleType, 0);
  ASSERT_NE(screen->openStateMap, nullptr);
  EXPECT_EQ(screen->openStateMap->getState(), 2);
  EXPECT_EQ(screen->openStateMap->getParent(), screen);
  // Another state replaces the open one.
  StateMapLayer* first = screen->openStateMap;
  // Calling the callback directly needs no touch to reach the button through the state map that is
  // now open.
  screen->map->stageCallback(stateButton(screen->map, 1));
  EXPECT_EQ(screen->stateMapsRemoved, 1);
  EXPECT_EQ(screen->stateMapsAdded, 2);
  // The old pointer is compared but not followed, because its state map has been removed.
  EXPECT_NE(screen->openStateMap, first);
  EXPECT_EQ(screen->openStateMap->getState(), 1);
  EXPECT_FALSE(director()->isInTransition());
}

TEST_F(WorldMapTest, AStateButtonUnderATabListDoesNothing) {
  FakeMapScreen* screen = showMap();
  screen->tabMenuShown = true;
  ud().currentState = 1;
  dm().BattleType = 3;
  // The callback has to give up before its first effect: no click is heard and the battle type
  // keeps its 3.
  screen->map->stageCallback(stateButton(screen->map, 1));
  EXPECT_EQ(clicks(), 0u);
  EXPECT_EQ(dm().BattleType, 3);
  EXPECT_EQ(screen->openStateMap, nullptr);
}

TEST_F(WorldMapTest, BelowTenFloorsTheDungeonStartsAtTheFirstWithoutAsking) {
  clearStates(ud(), 1, 14);
  // Nine is the highest count that skips the question; the start goes straight to wave 1 and
  // overwrites the 5 set below.
  ud().setLastDungeonCount(9);
  ud().currentWave = 5;
  FakeMapScreen* screen = showMap();
  engine::testing::tap(stateButton(screen->map, 15));
  EXPECT_EQ(ud().currentState, 15);
  EXPECT_EQ(ud().currentStage, 1);
  EXPECT_EQ(ud().currentWave, 1);
  EXPECT_EQ(ud().SceneMode, 1);
  EXPECT_EQ(screen->popsShown, 0);
  // The transition is looked for one frame after the press, once the director has had a step to
  // run.
  frames(1);
  EXPECT_NE(incomingLoading(), nullptr);
  EXPECT_FLOAT_EQ(director()->getTransition()->getDuration(), 0.5f);
}

TEST_F(WorldMapTest, FromTenFloorsOnTheDungeonAsksWhereToStart) {
  clearStates(ud(), 1, 14);
  ud().setLastDungeonCount(37);
  FakeMapScreen* screen = showMap();
  engine::testing::tap(stateButton(screen->map, 15));
  EXPECT_EQ(ud().currentState, 15);
  // Opening the dialog first asks the screen to remove whatever popup it had, which is why one
  // removal is counted already.
  EXPECT_EQ(screen->popsRemoved, 1);
  PopupLayer* entry = screen->mainPopup.get();
  ASSERT_NE(entry, nullptr);
  EXPECT_EQ(entry->getParent(), screen);
  EXPECT_EQ(entry->getLocalZOrder(), 5000);
  EXPECT_EQ(entry->getPosition(), Vec2(320, 480));
  frames(1);
  EXPECT_FALSE(director()->isInTransition());
  tick(0.6f);
  // Close, resume, restart, top to bottom.
  ASSERT_NE(entry->panelMenu, nullptr);
  auto* resume = dynamic_cast<engine::MenuItemSprite*>(entry->panelMenu->getChildren().at(1));
  ASSERT_NE(resume, nullptr);
  engine::testing::tap(resume);
  // The wave tells the buttons apart: resuming from 37 floors gives 31, while restarting would
  // give 1.
  EXPECT_EQ(ud().currentWave, 31);
  EXPECT_EQ(screen->mainPopup.get(), nullptr);
  // The screen has let go of the dialog by now, yet the test still reads it, so the dialog must
  // stay alive while it closes.
  EXPECT_TRUE(entry->isClosing());
  frames(1);
  ASSERT_NE(incomingLoading(), nullptr);
  // A second press finds the dialog dead and every listener gone.
  engine::TransitionFade* fade = director()->getTransition();
  engine::testing::tap(resume);
  frames(1);
  EXPECT_EQ(director()->getTransition(), fade);
}

TEST_F(WorldMapTest, ResumingTheDungeonStartsAtTheLastTenFloorsReached) {
  // The count is cut to whole tens and one is added: 25 gives 20 + 1 = 21, and 19 still gives 11.
  // Below ten the wave keeps the 4 set in the loop, though the stage still goes to 1.
  const std::pair<int, int> cases[] = {{10, 11}, {19, 11}, {25, 21}, {37, 31}, {9, 4}};
  for (const auto& [floors, wave] : cases) {
    SCOPED_TRACE(floors);
    ud().setLastDungeonCount(floors);
    ud().currentWave = 4;
    ud().currentStage = 3;
    FakeMapScreen* screen = showMap();
    screen->map->continueCallback(nullptr);
    EXPECT_EQ(ud().currentWave, wave);
    EXPECT_EQ(ud().currentStage, 1);
    EXPECT_EQ(ud().SceneMode, 1);
    EXPECT_EQ(screen->popsRemoved, 1);
    frames(1);
    EXPECT_NE(incomingLoading(), nullptr);
    // Lets the half-second fade run out, so the next case cannot take this one's transition for
    // its own.
    tick(0.6f);
  }
}

TEST_F(WorldMapTest, RestartingTheDungeonStartsAtTheFirstFloor) {
  ud().setLastDungeonCount(37);
  ud().currentWave = 31;
  FakeMapScreen* screen = showMap();
  // The 37 floors reached do not matter here; the wave drops from 31 to 1.
  screen->map->resetCallback(nullptr);
  EXPECT_EQ(ud().currentWave, 1);
  EXPECT_EQ(ud().currentStage, 1);
  EXPECT_EQ(screen->popsRemoved, 1);
  frames(1);
  EXPECT_NE(incomingLoading(), nullptr);
}

TEST_F(WorldMapTest, ClosingTheDungeonDialogStays) {
  FakeMapScreen* screen = showMap();
  screen->map->closeCallback(nullptr);
  // No dialog was opened in this test, so the counter records the request to remove one.
  EXPECT_EQ(screen->popsRemoved, 1);
  EXPECT_EQ(clicks(), 1u);
  frames(1);
  EXPECT_FALSE(director()->isInTransition());
}

}  // namespace
