// The per-frame refresh: the ether clamp and catch-up, the ether gauge, the box collector, the event
// panels and the currency amounts.
#include <cmath>

#include "battle/BattleBoard.h"
#include "engine/menus/MenuItemSprite.h"
#include "engine/sheets/Sprite.h"
#include "engine/text/Label.h"
#include "scene_fixture.h"

namespace scene_test {
namespace {

// Sets the board's ether, the boxes or the player's amounts, runs one part of the screen's refresh
// and checks what is shown. The ether is kept as two numbers: the pool is what the player has, and
// the displayed amount climbs after it in steps chosen by the size of the gap. The gauge then
// eases towards the displayed share of the capacity. Most tests call the single step they are
// about, because a full frame would also let the board change the pool.
class FrameUpdateTest : public SceneTest {
 protected:
  void SetUp() override {
    SceneTest::SetUp();
    screen = openMainScreen(BattleScene::kModeStageBattle);
    // This has to come before the board is read: the assertion leaves SetUp at once, so a null
    // screen is not followed.
    ASSERT_NE(screen, nullptr);
    board = screen->board;
  }
  // One frame of the screen alone: the board's own update would move the pool.
  void screenFrame() { screen->update(1.f / 60); }

  BattleScene* screen = nullptr;
  BattleBoard* board = nullptr;
};

// Gaps up to 8 close by 1, up to 24 by 8, up to 100 by 24 and larger ones by 100. The smallest gap
// of a band is one more than its step (9 and 8, 25 and 24, 101 and 100), so a step cannot pass the
// pool. No gap or a negative one gives 0.
TEST(EtherCatchUpTest, TheShownEtherClimbsInSteps) {
  const struct {
    int gap;
    int step;
  } cases[] = {{-5, 0}, {0, 0}, {1, 1}, {8, 1}, {9, 8}, {24, 8}, {25, 24}, {100, 24}, {101, 100}, {5000, 100}};
  for (const auto& c : cases) EXPECT_EQ(BattleScene::etherCatchUpStep(c.gap), c.step) << c.gap;
}

TEST_F(FrameUpdateTest, APoolAboveTheCapacityIsCutBeforeTheShownEtherMoves) {
  board->ether.etherCapacity = 500;
  board->ether.displayedEther = 480;
  board->ether.etherPool = 900;
  screen->clampAndCatchUpEther();
  EXPECT_EQ(board->ether.etherPool, 500);
  // Cut to 500, the pool is 20 ahead and the step is 8. Moving the shown number first would use
  // the gap of 420, step by 100 and show 580, more than the capacity.
  EXPECT_EQ(board->ether.displayedEther, 488);
  // Spending drops the number at once.
  board->ether.etherPool = 100;
  screen->clampAndCatchUpEther();
  // The step for a negative gap is 0, so a falling pool is copied and not approached.
  EXPECT_EQ(board->ether.displayedEther, 100);
}

// A gap of 30 takes one step of 24 and six of 1, 7 frames. A gap of 250 takes 100, 100, 24, 24, 1
// and 1, 6 frames, so a larger gap can close sooner than a smaller one.
TEST_F(FrameUpdateTest, AGapClosesFrameByFrameWithoutOvershooting) {
  const struct {
    int gap;
    int frames;
  } cases[] = {{8, 8}, {9, 2}, {30, 7}, {250, 6}};
  for (const auto& c : cases) {
    board->ether.etherCapacity = 1000;
    board->ether.displayedEther = 100;
    board->ether.etherPool = 100 + c.gap;
    int frames = 0;
    // The limit of 100 ends the loop if the gap stops closing; the frame count then fails the
    // check below.
    while (board->ether.displayedEther < board->ether.etherPool && frames < 100) {
      screen->clampAndCatchUpEther();
      ++frames;
      ASSERT_LE(board->ether.displayedEther, board->ether.etherPool);
    }
    EXPECT_EQ(frames, c.frames) << c.gap;
  }
}

TEST_F(FrameUpdateTest, TheGaugeEasesInSmallStepsAndSnapsWhenClose) {
  ASSERT_NE(screen->etherBar.etherGauge, nullptr);
  board->ether.etherCapacity = 1000;
  // With both numbers equal there is nothing to catch up, and the gauge's target is half of its
  // full scale.
  board->ether.displayedEther = board->ether.etherPool = 500;
  screen->etherBar.etherGaugeScale = 0;
  const float full = screen->etherBar.etherGaugeFull;
  screen->updateEtherGauge();
  EXPECT_FLOAT_EQ(screen->etherBar.etherGaugeScale, 0.05f);
  for (int i = 0; i < 200; ++i) screen->updateEtherGauge();
  // The comparison allows for rounding alone, so easing ever closer would not pass: the last bit
  // has to be set to the target exactly.
  EXPECT_FLOAT_EQ(screen->etherBar.etherGaugeScale, full / 2);
  EXPECT_FLOAT_EQ(screen->etherBar.etherGauge->getScaleX(), full / 2);
  EXPECT_EQ(screen->etherBar.etherLabel->getString(), "500 / 1000");
}

TEST_F(FrameUpdateTest, NoCapacityShowsAnEmptyGaugeRatherThanNaN) {
  board->ether.etherCapacity = 0;
  board->ether.displayedEther = board->ether.etherPool = 0;
  // Starting a little above zero shows that the gauge really goes to 0. Dividing 0 by a capacity
  // of 0 would give NaN, which would stay in the scale from then on.
  screen->etherBar.etherGaugeScale = 0.01f;
  screen->updateEtherGauge();
  EXPECT_FALSE(std::isnan(screen->etherBar.etherGaugeScale));
  EXPECT_FLOAT_EQ(screen->etherBar.etherGaugeScale, 0.f);
}

TEST_F(FrameUpdateTest, TheBoxCollectorSlidesInWhileBoxesLieAndParksWhenTheLastIsGone) {
  engine::MenuItemSprite* collector = screen->sideColumn.boxCollectButton;
  ASSERT_NE(collector, nullptr);
  const float w = dataManager->designSize.width;
  EXPECT_FALSE(collector->isEnabled());
  auto* box = engine::Sprite::create();
  board->itemBoxes.pushBack(box);
  screen->updateBoxCollector();
  // The button can be pressed as soon as a box lies there, while it is still sliding in. Its tag
  // turns to 1 when the slide is over, between 0.5 and 1.1 seconds.
  EXPECT_TRUE(collector->isEnabled());
  EXPECT_EQ(screen->sideColumn.boxCountLabel->getString(), "1");
  tick(0.5f);
  EXPECT_EQ(collector->getTag(), 0);
  tick(0.6f);
  EXPECT_EQ(collector->getTag(), 1);
  EXPECT_FLOAT_EQ(collector->getPositionX(), w / 2 - 42);
  board->itemBoxes.clear();
  screen->updateBoxCollector();
  EXPECT_FALSE(collector->isEnabled());
  EXPECT_EQ(collector->getTag(), 0);
  // Leaving takes no time: no tick has passed since the boxes were cleared, and the button is
  // already back outside the right edge with tag 0.
  EXPECT_FLOAT_EQ(collector->getPositionX(), w / 2 + 200);
}

TEST_F(FrameUpdateTest, EventPiecesSlideTheirPanelInOnceAndLightItAtTwenty) {
  const float w = dataManager->designSize.width;
  userData->subEventPieces = 7;
  screenFrame();
  ASSERT_NE(screen->sideColumn.subEventPanel, nullptr);
  // The tag is set in the frame that starts the slide, which keeps later frames from starting it
  // again. The other event's panel stays at 0, as no pieces were given for it.
  EXPECT_EQ(screen->sideColumn.subEventPanel->getTag(), 1);
  EXPECT_EQ(screen->sideColumn.subEventLabel->getString(), dataManager->getLocalStringData(10130) + " 7/20");
  EXPECT_FALSE(screen->sideColumn.subEventReadyMark->isVisible());
  EXPECT_EQ(screen->sideColumn.miningPanel->getTag(), 0);
  tick(1.1f);
  EXPECT_FLOAT_EQ(screen->sideColumn.subEventPanel->getPositionX(), 45 - w / 2);
  userData->subEventPieces = 25;
  screenFrame();
  // The caption stops at 20 although 25 pieces are held, and the panel does not slide in a second
  // time.
  EXPECT_EQ(screen->sideColumn.subEventLabel->getString(), dataManager->getLocalStringData(10130) + " 20/20");
  EXPECT_TRUE(screen->sideColumn.subEventReadyMark->isVisible());
  EXPECT_FLOAT_EQ(screen->sideColumn.subEventPanel->getPositionX(), 45 - w / 2);
  // The caption is written once and again only when what it says changes: the count or the language.
  const std::string english = screen->sideColumn.subEventLabel->getString();
  userData->subEventPieces = 30;
  screenFrame();
  EXPECT_EQ(screen->sideColumn.subEventLabel->getString(), english) << "still 20/20";
  const int32_t language = dataManager->languageIndex;
  // Steps to the next of the three languages, with the last followed by the first.
  dataManager->languageIndex = (language + 1) % 3;
  screenFrame();
  EXPECT_EQ(screen->sideColumn.subEventLabel->getString(), dataManager->getLocalStringData(10130) + " 20/20");
  // The two languages must really differ here, or a caption left in the old one would have passed
  // the check above.
  EXPECT_NE(screen->sideColumn.subEventLabel->getString(), english);
  dataManager->languageIndex = language;
  screenFrame();
  EXPECT_EQ(screen->sideColumn.subEventLabel->getString(), english);
}

TEST_F(FrameUpdateTest, TheCurrencyAmountsFollowThePlayerStateInEveryMode) {
  for (int mode : {BattleScene::kModeStageBattle, BattleScene::kModeWorldMap}) {
    // SetUp has already opened the stage battle, so that screen is used again and the world map
    // alone is opened here.
    BattleScene* shown = mode == BattleScene::kModeStageBattle ? screen : openMainScreen(mode);
    ASSERT_NE(shown, nullptr);
    userData->setGold(1234567);
    userData->setOrbs(12);
    userData->setCrystal(3400);
    // The setters change the player's state; the labels take the amounts over in the next frame.
    frames(1);
    EXPECT_EQ(shown->currencyBar.goldLabel->getString(), DataManager::convertNumber(1234567));
    EXPECT_EQ(shown->currencyBar.orbLabel->getString(), DataManager::convertNumber(12));
    EXPECT_EQ(shown->currencyBar.crystalLabel->getString(), DataManager::convertNumber(3400));
  }
}

}  // namespace
}  // namespace scene_test
