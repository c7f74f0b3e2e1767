// The arena battle on the main screen: the benched line-ups and their shuffled join buttons, the
// player's join by tap, the opponent's joins, the gauge, giving up, the touch-to-continue caption
// and the ranked result panel.
#include <algorithm>
#include <vector>

#include "battle/BattleBoard.h"
#include "engine/menus/MenuItemSprite.h"
#include "engine/sheets/Sprite.h"
#include "engine/testing/TextBoxes.h"
#include "engine/text/Label.h"
#include "model/units/Unit.h"
#include "scene/arena/ArenaJoinButton.h"
#include "scene_fixture.h"

namespace {

using engine::Vec2;
using scene_test::SceneTest;

// Plays arena battles on the main screen against an opponent whose line-up is a copy of the
// player's own. Each test opens its screen through openArena, then sets join points, fighter
// counts or the battle state by hand to reach the case it wants. From there it either calls
// updateArenaJoin for a single step of the join logic or runs frames so that board, buttons and
// animations move together. What came of it is read from the arena bar, the board, the dialogs and
// the recorded audio.
class ArenaBattleTest : public SceneTest {
 protected:
  // An arena battle of `ownCount` own units against a copy of them; `withEmptyRecord` adds a record
  // that stands for no unit to the opponent's line-up.
  BattleScene* openArena(int ownCount, bool withEmptyRecord = false, int matchType = 2) {
    // A stand-in for the join sound, so that the recorded audio lists it.
    const std::string sound = assetDir() + "/" + ArenaJoinButton::kJoinSound;
    // The temporary stream closes at the end of this statement, so the file is complete on disk
    // before the screen opens.
    std::ofstream(sound) << "sound";
    userData->unitList.clear();
    for (int i = 0; i < ownCount; ++i) {
      // Class ids cycle through 1 to 5, so seven units are of classes 1, 2, 3, 4, 5, 1, 2; the ids
      // u0 to u6 keep units of one class apart.
      userData->unitList.push_back(userData->getNewUnitDataInfo(1 + i % 5, 0, "u" + std::to_string(i)));
    }
    userData->arenaOpponent = std::make_unique<ArenaEnemyUnitInfo>();
    userData->arenaOpponent->nickname = "foe";
    // Has to follow the loop above, because the opponent takes the roster as it stands at this
    // line.
    userData->arenaOpponent->units = userData->unitList;
    if (withEmptyRecord) {
      UnitDataInfo empty;
      empty.unitId = UnitDataInfo::kEmptyUnitId;
      // The empty record goes second, between real units: a roster of three becomes u0, empty, u1,
      // u2. A line-up that stopped at the record instead of skipping it would come out short.
      // begin() + 1 needs at least one unit in the roster.
      userData->arenaOpponent->units.insert(userData->arenaOpponent->units.begin() + 1, empty);
    }
    userData->ArenaMatchType = matchType;
    // Roster, opponent and match type must be set by now: the tests find the join buttons already
    // built when this returns.
    return openMainScreen(BattleScene::kModeStageBattle, kBattleArena);
  }

  static std::vector<Vec2> targets(BattleScene* screen) {
    std::vector<Vec2> out;
    for (ArenaJoinButton* b : screen->arenaBar.ownJoinButtons.raw()) out.push_back(b->getPosition());
    return out;
  }
};

// ---------- set-up and the join bar ----------

TEST_F(ArenaBattleTest, SevenUnitsFillTheBarFourAtATimeAfterTheCShuffle) {
  // The expected order: the same shuffle over the stored roster, from the generator's state at the
  // screen's creation.
  BattleScene* screen = openArena(7);
  ASSERT_NE(screen, nullptr);
  ASSERT_EQ(screen->arenaBar.ownJoinButtons.size(), 7u);
  ASSERT_EQ(screen->arenaBar.enemyJoinButtons.size(), 7u);
  for (size_t i = 0; i < 7; ++i) {
    ArenaJoinButton* b = screen->arenaBar.ownJoinButtons.at(i);
    EXPECT_EQ(b->inView, i < 4) << i;
    // The four places in view are 152 apart, at x -228, -76, 76 and 228; the remaining buttons
    // wait outside the bar at x 800.
    EXPECT_EQ(b->getPosition(), i < 4 ? Vec2(-228 + 152.f * i, 4) : Vec2(800, 4)) << i;
    EXPECT_EQ(b->joinCost, b->joinUnit->classRank);
    EXPECT_FALSE(b->joinUnit->isJoined);
    EXPECT_EQ(b->getParent(), screen->arenaBar.joinBar);
  }
  // The opponent's buttons have no nodes and no parent.
  for (ArenaJoinButton* b : screen->arenaBar.enemyJoinButtons.raw()) {
    EXPECT_EQ(b->getParent(), nullptr);
    EXPECT_EQ(b->joinItem, nullptr);
    EXPECT_EQ(b->joinUnit->homeSide, 2);
  }
  // No arena battle has tab lists or quests.
  EXPECT_TRUE(screen->quests.liveQuests.empty());
}

TEST_F(ArenaBattleTest, AnOpponentRecordThatStandsForNoUnitGetsNoButton) {
  BattleScene* screen = openArena(3, true);
  ASSERT_NE(screen, nullptr);
  // Four records went in, three units and the empty one, so three buttons are right.
  EXPECT_EQ(screen->arenaBar.enemyJoinButtons.size(), 3u);
  for (ArenaJoinButton* b : screen->arenaBar.enemyJoinButtons.raw()) EXPECT_NE(b->joinUnit, nullptr);
}

TEST_F(ArenaBattleTest, ATappedReadyButtonJoinsItsUnitAndGoesToTheBack) {
  BattleScene* screen = openArena(7);
  ASSERT_NE(screen, nullptr);
  ArenaJoinButton* first = screen->arenaBar.ownJoinButtons.at(0);
  // Index 4 is the first button out of view, the one that must move up when a visible button
  // leaves.
  ArenaJoinButton* fifth = screen->arenaBar.ownJoinButtons.at(4);
  // Not enough points: the button stays dark.
  screen->arenaBar.ownJoinPoints = static_cast<float>(first->joinCost) - 0.5f;
  // Being half a point short leaves room for the points this frame may add, so the cost is still
  // not reached.
  frames(1);
  EXPECT_FALSE(first->joinReady);
  EXPECT_FALSE(first->joinItem->isEnabled());

  screen->arenaBar.ownJoinPoints = 20;
  frames(1);
  ASSERT_TRUE(first->joinReady);
  Unit* unit = first->joinUnit;
  // With the health lowered first, full health after the join shows that joining restores it, not
  // that it was never touched.
  unit->hp = 1;
  // Read after the frame that lit the button, so only the points gained from the tap onwards can
  // blur the comparison below.
  const float before = screen->arenaBar.ownJoinPoints;
  engine::testing::tap(first->joinItem);
  frames(1);
  EXPECT_TRUE(unit->isJoined);
  EXPECT_DOUBLE_EQ(unit->hp, unit->maxHp);
  // The place of joining is drawn at random, so only its bounds can be checked: 400 wide and 100
  // high.
  EXPECT_GE(unit->getPositionX(), 425.f);
  EXPECT_LE(unit->getPositionX(), 825.f);
  EXPECT_GE(unit->getPositionY(), 250.f);
  EXPECT_LE(unit->getPositionY(), 350.f);
  // The tolerance covers the points that grow back during the frame after the tap.
  EXPECT_NEAR(screen->arenaBar.ownJoinPoints, before - static_cast<float>(first->joinCost), 0.2f);
  EXPECT_EQ(screen->arenaBar.ownJoinButtons.at(6), first);
  EXPECT_FALSE(first->inView);
  // Everything behind the joined button moves up by one, so index 4 becomes 3, the last place in
  // view, at -228 + 152 * 3 = 228.
  EXPECT_EQ(screen->arenaBar.ownJoinButtons.at(3), fifth);
  EXPECT_TRUE(fifth->inView);
  // Fifteen frames are 0.25 s at 60 frames a second, just past the end of the slide.
  frames(15);  // the slide takes 0.2 s
  EXPECT_EQ(fifth->getPosition(), Vec2(228, 4));
  const auto played = audio().playedEffects();
  EXPECT_NE(std::find(played.begin(), played.end(), ArenaJoinButton::kJoinSound), played.end());
}

TEST_F(ArenaBattleTest, MoreThanFifteenOwnFightersDisableEveryButton) {
  BattleScene* screen = openArena(5);
  ASSERT_NE(screen, nullptr);
  screen->arenaBar.ownJoinPoints = 20;
  // Sixteen is the first count over the limit, and the 20 points above rule out cost as the reason
  // for a dark button. The update follows directly, with no frame in which the board could change
  // the count.
  screen->board->counts.aliveOwnCount = 16;
  screen->updateArenaJoin();
  for (ArenaJoinButton* b : screen->arenaBar.ownJoinButtons.raw()) EXPECT_FALSE(b->joinReady);
}

TEST_F(ArenaBattleTest, TheGaugeDropsAtOnceAndGrowsSlowly) {
  BattleScene* screen = openArena(2);
  ASSERT_NE(screen, nullptr);
  screen->board->battleState = kBattleArenaWaitTouch;  // the board adds no points meanwhile
  screen->arenaBar.ownJoinPoints = 10;
  screen->arenaBar.joinGaugeScale = 0;
  screen->updateArenaJoin();
  // One update lifts the scale by a single step of 0.01, although 10 of the 20 points are there.
  EXPECT_FLOAT_EQ(screen->arenaBar.joinGaugeScale, 0.01f);
  screen->arenaBar.ownJoinPoints = 0;
  screen->updateArenaJoin();
  EXPECT_FLOAT_EQ(screen->arenaBar.joinGaugeScale, 0.f);
  // The text is checked only if the bar has a label.
  if (screen->arenaBar.joinLabel) {
    EXPECT_EQ(screen->arenaBar.joinLabel->getString(), "0 / 20");
  }
}

// ---------- the opponent ----------

TEST_F(ArenaBattleTest, TheOpponentJoinsWithItsPointsAndPlaysNoSound) {
  BattleScene* screen = openArena(3);
  ASSERT_NE(screen, nullptr);
  screen->arenaBar.enemyJoinPoints = 20;
  const size_t soundsBefore = audio().playedEffects().size();
  ArenaJoinButton* joined = nullptr;
  // The opponent need not join on the first update, so it gets up to 50; the loop stops at the
  // first join, before a second one could take more points.
  for (int i = 0; i < 50 && !joined; ++i) {
    screen->updateArenaJoin();
    for (ArenaJoinButton* b : screen->arenaBar.enemyJoinButtons.raw()) {
      if (b->joinUnit->isJoined) joined = b;
    }
  }
  ASSERT_NE(joined, nullptr);
  EXPECT_EQ(screen->arenaBar.enemyJoinButtons.at(screen->arenaBar.enemyJoinButtons.size() - 1), joined);
  // Exact, without the tolerance of the player's test, because no frames run here and the board
  // adds no points between the updates.
  EXPECT_FLOAT_EQ(screen->arenaBar.enemyJoinPoints, 20.f - static_cast<float>(joined->joinCost));
  // The opponent's units enter around y 1700, far from the player's, which enter around y 300.
  EXPECT_GE(joined->joinUnit->getPositionY(), 1650.f);
  EXPECT_LE(joined->joinUnit->getPositionY(), 1750.f);
  EXPECT_EQ(audio().playedEffects().size(), soundsBefore);
}

TEST_F(ArenaBattleTest, TheSameSeedAndOpponentGiveTheSameJoins) {
  auto run = [this]() {
    // The last screen must be gone first: during the fade it would still draw from the engines.
    director()->replaceScene(engine::Scene::create());
    frames(1);
    // Both engines are seeded after the old screen is gone and before the new one opens, so the
    // shuffle at creation and the later joins all draw from the same known state.
    engine::Random::seed(SEED);
    engine::CRandom::srand(SEED);
    BattleScene* screen = openArena(6);
    std::vector<float> trace;
    // An empty trace marks a screen that failed to open; the check after the first run keeps two
    // such failures from passing as equal.
    if (!screen) return trace;
    frames(600);  // ten battle seconds: points grow and both sides join
    // A joined button moves to the back of this list, so the trace also records the order of the
    // joins, not just the places.
    for (ArenaJoinButton* b : screen->arenaBar.enemyJoinButtons.raw()) {
      trace.push_back(b->joinUnit->isJoined ? 1.f : 0.f);
      trace.push_back(b->joinUnit->getPositionX());
      trace.push_back(b->joinUnit->getPositionY());
    }
    trace.push_back(screen->arenaBar.enemyJoinPoints);
    return trace;
  };
  const std::vector<float> first = run();
  ASSERT_FALSE(first.empty());
  EXPECT_EQ(run(), first);
}

// ---------- giving up and the end ----------

TEST_F(ArenaBattleTest, GivingUpLosesOnlyWhileTheBattleRuns) {
  BattleScene* screen = openArena(2);
  ASSERT_NE(screen, nullptr);
  struct Case {
    int state;
    int after;
  };
  // Only a running battle can be lost by giving up; a finished one, or one waiting for the touch,
  // keeps its state.
  for (const Case& c : {Case{kBattleRunning, kBattleArenaLost}, Case{kBattleFinished, kBattleFinished},
                        Case{kBattleArenaWaitTouch, kBattleArenaWaitTouch}}) {
    screen->board->battleState = c.state;
    screen->pop_gotoArenaLobbyCallback(nullptr);
    EXPECT_EQ(screen->board->battleState, c.after) << c.state;
    EXPECT_EQ(screen->dialogs.mainPopup.get(), nullptr);
  }
  // Even a running battle ignores the answer while the game is paused.
  dataManager->gamePaused = true;
  screen->board->battleState = kBattleRunning;
  screen->pop_gotoArenaLobbyCallback(nullptr);
  EXPECT_EQ(screen->board->battleState, kBattleRunning);
  // The flag belongs to dataManager, not to the screen, so the test puts it back itself.
  dataManager->gamePaused = false;
}

TEST_F(ArenaBattleTest, TheExitButtonAsksAndTheAnswerGivesUp) {
  BattleScene* screen = openArena(2, false, 1);
  ASSERT_NE(screen, nullptr);
  screen->stageExitCallback(nullptr);
  ASSERT_NE(screen->dialogs.mainPopup.get(), nullptr);
  // The exit button only opens the question; the loss comes from this answer.
  screen->pop_gotoArenaLobbyCallback(nullptr);
  EXPECT_EQ(screen->board->battleState, kBattleArenaLost);
}

TEST_F(ArenaBattleTest, TheTouchCaptionWaitsInYellowAndBlinks) {
  BattleScene* screen = openArena(2);
  ASSERT_NE(screen, nullptr);
  screen->showTouchWaitLabel();
  EXPECT_EQ(screen->board->battleState, kBattleArenaWaitTouch);
  engine::Label* caption = nullptr;
  for (engine::Node* child : screen->getChildren()) {
    // The caption is found by its text among the screen's direct children.
    auto* label = dynamic_cast<engine::Label*>(child);
    if (label && label->getString() == dataManager->getLocalStringData(10175)) caption = label;
  }
  ASSERT_NE(caption, nullptr);
  EXPECT_EQ(caption->getPosition(), Vec2(dataManager->designSize.width / 2, 300));
  EXPECT_EQ(caption->getTextColor(), engine::Color4B(251, 209, 0, 255));
  EXPECT_EQ(caption->getLocalZOrder(), 1000);
  // No frame has run since the caption was shown, so its fade has not begun.
  EXPECT_EQ(caption->getOpacity(), 0);
  frames(30);
  EXPECT_NEAR(caption->getOpacity(), 50, 3);
  // Under it, on the grass, a dark plate that holds its lines in every language.
  for (int language = 0; language < 3; ++language) {
    dataManager->languageIndex = language;
    // Only the caption's text changes here; the plate stays as it was built, so one size must hold
    // all three languages.
    caption->setString(dataManager->getLocalStringData(10175));
    const engine::Sprite* plate = nullptr;
    for (engine::Node* child : screen->getChildren()) {
      auto* sprite = dynamic_cast<engine::Sprite*>(child);
      // The plate is recognised by sharing the caption's position and lying below it in the
      // drawing order.
      if (sprite && sprite->getPosition() == caption->getPosition() && sprite->getLocalZOrder() < caption->getLocalZOrder()) plate = sprite;
    }
    ASSERT_NE(plate, nullptr);
    const engine::Rect plateBox = plate->getBoundingBox();
    for (const engine::Rect& line : engine::testing::lineBoxesInParent(*caption)) {
      // Two opposite corners inside the plate mean the whole line is inside. Caption and plate are
      // both children of the screen, so their boxes share one coordinate space.
      EXPECT_TRUE(plateBox.containsPoint(line.origin) && plateBox.containsPoint(Vec2(line.getMaxX(), line.getMaxY())))
          << caption->getString() << " at " << engine::testing::describe(line) << " leaves its plate " << engine::testing::describe(plateBox);
    }
  }
}

TEST_F(ArenaBattleTest, TheResultPanelShowsThePointsAndCrystalsAndEndsWaitingForATouch) {
  struct Case {
    int old;
    int gain;
    int reward;
    std::string change;
    std::string crystals;
  };
  // A gain is written with a blank after the plus, a loss with its bare minus, and zero without a
  // sign, while the crystals have no blank. The last two cases bring the widest numbers, 4000 to
  // 5000 and 99999 to 99000, for the spacing check.
  for (const Case& c : {Case{100, 16, 0, "+ 16", "+0"}, Case{100, 0, 30, "0", "+30"}, Case{100, -12, 5, "-12", "+5"},
                        Case{4000, 1000, 5, "+ 1000", "+5"}, Case{99999, -999, 5, "-999", "+5"}}) {
    BattleScene* screen = openArena(2);
    ASSERT_NE(screen, nullptr);
    userData->oldPoint = c.old;
    userData->gain_point = c.gain;
    // The panel gets the total after the change, so a loss of 12 from 100 is set as 88.
    userData->point = c.old + c.gain;
    userData->gain_reward = c.reward;
    const double crystals = userData->getCrystal();
    screen->board->battleState = kBattleFinished;
    screen->showBattleArenaResult();
    ASSERT_NE(screen->arenaBar.arenaResultPanel, nullptr);
    std::vector<std::string> texts;
    std::vector<engine::Rect> boxes;
    for (engine::Node* child : screen->arenaBar.arenaResultPanel->getChildren()) {
      if (auto* label = dynamic_cast<engine::Label*>(child)) {
        texts.push_back(label->getString());
        boxes.push_back(label->getBoundingBox());
      }
    }
    // The labels are compared in child order, which also fixes the indices used below: 2 is the
    // change and 3 the new total.
    EXPECT_EQ(texts, (std::vector<std::string>{"Point", std::to_string(c.old), c.change, std::to_string(c.old + c.gain), c.crystals}));
    // The change and the new total on one line stand apart.
    ASSERT_EQ(boxes.size(), 5u);
    EXPECT_LT(boxes[2].getMaxX(), boxes[3].getMinX()) << c.change << " runs into " << texts[3];
    // The reply credited the crystals already; the panel adds none.
    EXPECT_EQ(userData->getCrystal(), crystals);
    // Four seconds of frames let the panel play out; the wait for a touch has to come by itself.
    frames(60 * 4);
    EXPECT_EQ(screen->board->battleState, kBattleArenaWaitTouch);
  }
}

}  // namespace
