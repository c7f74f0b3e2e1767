// The board's view (drag, glide, spring back, auto-focus), its touches and the sound and particle
// budgets.
#include "battle_fixture.h"
#include "engine/audio/HeadlessAudio.h"
#include "engine/effects/ParticleSystem.h"
#include "engine/testing/SheetHelpers.h"

namespace battle_test {
namespace {

using BoardViewTest = BattleTest;

// Effect sounds asked of the audio player, found or not.
size_t soundsPlayed(const engine::HeadlessAudio& audio) {
  // Counts the requests since the last clearCalls, so a test clears the log first to leave out the
  // sounds of the battle start.
  size_t n = 0;
  for (const auto& call : audio.calls()) n += call.kind == engine::HeadlessAudio::Call::Kind::PlayEffect;
  return n;
}

TEST_F(BoardViewTest, AFourthSoundWithinTheWindowIsSilentAndTheResetLetsThreeMore) {
  startBattle(false);
  // The battle start may have used part of the budget, so the count is zeroed to give the four
  // requests a known beginning.
  board->budgets.soundCount = 0;
  audio().clearCalls();
  for (int i = 0; i < 4; ++i) board->playEffectSound("sound/se_click1.wav");
  EXPECT_EQ(soundsPlayed(audio()), 3u);
  // The silent fourth request is counted too: the count measures requests, not sounds heard.
  EXPECT_EQ(board->budgets.soundCount, 4);
  // Calls the reset directly instead of waiting for it, so no other part of the board moves.
  board->soundEvent(0.2f);
  board->playEffectSound("sound/se_click1.wav");
  // The log was not cleared in between, so this is the three from before plus the one let through
  // after the reset.
  EXPECT_EQ(soundsPlayed(audio()), 4u);
}

TEST_F(BoardViewTest, WithSoundOffRequestsStillCount) {
  startBattle(false);
  dataManager->seOn = false;
  board->budgets.soundCount = 0;
  audio().clearCalls();
  board->playEffectSound("sound/se_click1.wav");
  board->playEffectSound("sound/se_click1.wav");
  EXPECT_EQ(soundsPlayed(audio()), 0u);
  // The switch stops the playing but not the counting, so turning sound off leaves the budget's
  // bookkeeping unchanged.
  EXPECT_EQ(board->budgets.soundCount, 2);
}

TEST_F(BoardViewTest, SoundBudgetResetsEveryFifthOfASecond) {
  startBattle(false);
  board->budgets.soundCount = 7;
  // Goes through the running clock instead of calling soundEvent, so this covers the 0.2 second
  // interval itself; 0.21 is just past it.
  tick(0.21f);
  EXPECT_EQ(board->budgets.soundCount, 0);
}

TEST_F(BoardViewTest, ParticleBudgetCountsWhatItStartsAndGivesItBackOnce) {
  startBattle(false);
  // Room for two: the first two requests fill it, the third gets null, and a forced one is made
  // all the same.
  dataManager->maxParticleCount = 2;
  board->budgets.particleCount = 0;
  engine::ParticleSystem* a = board->makeBudgetParticle("particle/shining.plist");
  engine::ParticleSystem* b = board->makeBudgetParticle("particle/shining.plist");
  ASSERT_TRUE(a && b);
  EXPECT_EQ(board->makeBudgetParticle("particle/shining.plist"), nullptr);
  engine::ParticleSystem* forced = board->makeBudgetParticle("particle/shining.plist", true);
  ASSERT_NE(forced, nullptr);
  // A forced system goes over the limit but still takes a slot, so the count is 3 with a maximum
  // of 2. It must therefore give the slot back like the others.
  EXPECT_EQ(board->budgets.particleCount, 3);
  board->addChild(a, 10000);
  board->stopParticle(a);
  EXPECT_EQ(a->getParent(), nullptr);
  EXPECT_EQ(board->budgets.particleCount, 2);
  // A missile carrying its system as the tagged child gives the slot back when it is removed.
  engine::Node* missile = engine::Node::create();
  board->addChild(missile, 3000);
  // The tag is how removeSpr finds the system under the missile. Without it the missile would go
  // and its slot would stay taken.
  missile->addChild(b, 0, BattleBoard::kParticleChildTag);
  board->removeSpr(missile);
  EXPECT_EQ(missile->getParent(), nullptr);
  EXPECT_EQ(board->budgets.particleCount, 1);
  board->addChild(forced);
  board->stopParticle(forced);
  EXPECT_EQ(board->budgets.particleCount, 0);
}

TEST_F(BoardViewTest, NoBudgetNoParticleAndTheCountNeverGoesBelowZero) {
  startBattle(false);
  dataManager->maxParticleCount = 0;
  board->budgets.particleCount = 0;
  EXPECT_EQ(board->makeBudgetParticle("particle/shining.plist"), nullptr);
  // Made directly and not through makeBudgetParticle, so it never took a slot. Stopping it still
  // goes through the code that gives one back, which must stop at zero and not reach -1.
  engine::ParticleSystem* loose = engine::ParticleSystem::create("particle/shining.plist");
  board->addChild(loose);
  board->stopParticle(loose);
  EXPECT_EQ(board->budgets.particleCount, 0);
  engine::Node* plain = engine::Node::create();
  board->addChild(plain);
  // A node without a tagged child is simply removed and leaves the count alone.
  board->removeSpr(plain);
  EXPECT_EQ(plain->getParent(), nullptr);
  EXPECT_EQ(board->budgets.particleCount, 0);
}

TEST_F(BoardViewTest, DragPastThePlayersEndMovesLessAndLess) {
  startBattle(false);
  const float c = board->getContentSize().height;
  struct Case {
    float y, moved;
  };
  // The share moved is 1 - y / c and never below zero: at y = c / 2 a drag of 10 moves 5, at y = c
  // nothing. At 1.5 c the formula alone would give -5 and pull the board against the finger.
  for (const Case& k : {Case{0, 10}, Case{c / 2, 5}, Case{c, 0}, Case{c * 1.5f, 0}}) {
    board->setPositionY(k.y);
    board->touchMoveCheck(engine::Vec2(0, 10));
    EXPECT_NEAR(board->getPositionY() - k.y, k.moved, 1e-3) << k.y;
    // The velocity is the drag with its sign turned, and it is not reduced by the resistance: it
    // is -10 even where the board does not move.
    EXPECT_EQ(board->view.scrollVelocity, -10);
    // The view keeps its own copy of the position, and the two must agree after every move.
    EXPECT_EQ(board->view.boardPosition.y, board->getPositionY());
  }
}

// Dragged up from below the player's end, the board moves by the share of the drag height still in
// view once that share is 1 or less, and fully while more than the view is left.
TEST_F(BoardViewTest, DragPastTheEnemysEndScalesByWhatIsLeftInView) {
  startBattle(false);
  const float c = board->getContentSize().height;
  // This end is measured with a height of 1800, while the glide tests use 2200. The two belong to
  // different checks and cannot share a constant.
  const float h = 1800 * board->getScale();
  const struct {
    float inView;  // (h + y) / c where the drag starts
    // A share of 0.5 turns the drag of -10 into -5. From 1 upwards it is held at 1; otherwise 1.3
    // would move the board by 13.
    float moved;   // for a drag of 10 down
  } cases[] = {{0.5f, -5.f}, {0.9f, -9.f}, {1.f, -10.f}, {1.3f, -10.f}, {1.5f, -10.f}};
  for (const auto& k : cases) {
    SCOPED_TRACE(k.inView);
    // Solves (h + y) / c = inView for y, which gives the start position for each case.
    const float y = k.inView * c - h;
    ASSERT_LT(y, 0) << "the case must start past the enemy's end";
    board->setPositionY(y);
    board->touchMoveCheck(engine::Vec2(0, -10));
    EXPECT_NEAR(board->getPositionY() - y, k.moved, 1e-3);
  }
}

TEST_F(BoardViewTest, ReleaseGlidesAndSpringsBackProportionallyToTheOvershoot) {
  startBattle(false);
  const float c = board->getContentSize().height;
  const float h = 2200 * board->getScale();
  // Zero when the scaled board is taller than the view, and negative only when it is shorter.
  const float lo = std::fmin(h - c, 0.f);
  board->setPositionY(lo + 100);
  // The position was set on the node directly, so the view's copy has to be brought in line before
  // the release.
  board->view.boardPosition = board->getPosition();
  ASSERT_GT(board->getPositionY() + h, c) << "the design height must leave an overshoot at this end";
  board->touchEndCheck(engine::Vec2(0, 0));
  EXPECT_EQ(board->view.scrollMode, 2);
  const float y0 = board->getPositionY();
  board->moveScreenUpdate(0.1f);
  // The pull is five times the overshoot per second: with lo = 0 and a start at 100, a step of 0.1
  // seconds moves the board by -50.
  EXPECT_NEAR(board->getPositionY() - y0, -5 * 0.1f * (y0 + lo), 1e-3);
  // The step shrinks with the overshoot, so the number of frames is not fixed. The limit of 600,
  // ten seconds, keeps a spring that never settles from hanging the test.
  for (int i = 0; i < 600 && board->view.scrollMode == 2; ++i) board->moveScreenUpdate(1 / 60.f);
  EXPECT_EQ(board->view.scrollMode, 0);
}

TEST_F(BoardViewTest, GlideSlowsDownWithinRange) {
  startBattle(false);
  const float c = board->getContentSize().height;
  const float h = 2200 * board->getScale();
  const float lo = std::fmin(h - c, 0.f);
  const float hi = std::fmax(h - c, 0.f);
  const float y = lo - 50;  // neither past the player's end nor past the enemy's
  board->setPositionY(y);
  // A neutral band: the glide neither springs back at the player's end nor at the enemy's.
  ASSERT_TRUE(y <= lo || y + h <= c);
  // Since y lies below both limits, this holds only if the board still fills the view from 50
  // points lower. With a shorter board the spring would act and hide the slowing.
  ASSERT_TRUE(y >= hi || y + h >= c);
  board->view.scrollMode = 2;
  board->view.scrollVelocity = 20;
  board->moveScreenUpdate(0.1f);
  // A tenth of a second takes half of the velocity, 20 to 10.
  EXPECT_NEAR(board->view.scrollVelocity, 10, 1e-4);
  // The board moves by the slowed velocity, 10 and not 20, so the slowing comes before the move.
  // It goes down because the velocity has the opposite sign to the movement.
  EXPECT_NEAR(board->getPositionY(), y - 10, 1e-3);
}

TEST_F(BoardViewTest, AutoFocusGlidesToTheEnemyFrontAndStopsWithinFive) {
  startBattle(false);
  board->view.autoFocusActive = true;
  board->view.autoFocusTarget = engine::Vec2(320, 1400);
  board->view.boardPosition = engine::Vec2(0, 0);
  board->view.scrollMode = 2;
  // The board position that puts the target at the middle of the design height.
  const float goal = dataManager->designSize.height * 0.5f - 1400;
  board->moveScreenUpdate(0.1f);
  // In 0.1 seconds the focus covers half of the remaining distance, so the step gets smaller as
  // the goal comes closer.
  EXPECT_NEAR(board->view.boardPosition.y, 0 - std::fabs(goal) * 0.5f, 1e-2);
  EXPECT_EQ(board->getPositionY(), board->view.boardPosition.y);
  EXPECT_EQ(board->view.scrollMode, 2);  // the glide waits while the focus runs
  for (int i = 0; i < 600 && board->view.autoFocusActive; ++i) board->moveScreenUpdate(1 / 60.f);
  EXPECT_FALSE(board->view.autoFocusActive);
  // With steps that shrink like this the exact goal is hardly ever met, so the focus ends once it
  // is within five points.
  EXPECT_LE(std::fabs(board->view.boardPosition.y - goal), 5.f);
}

TEST_F(BoardViewTest, TouchDownResetsIdleTimeAndRemembersThePoint) {
  startBattle(false);
  board->view.idleSeconds = 8;
  EXPECT_TRUE(board->touchBeganCheck(engine::Vec2(12, 34)));
  EXPECT_EQ(board->view.idleSeconds, 0);
  EXPECT_EQ(board->view.touchStartPoint, engine::Vec2(12, 34));
  EXPECT_EQ(board->view.lastTouchPoint, engine::Vec2(12, 34));
  EXPECT_TRUE(board->touchEndCheck(engine::Vec2(20, 40)));
  // The release moves the last point as well, so the next movement is measured from where the
  // finger left.
  EXPECT_EQ(board->view.lastTouchPoint, engine::Vec2(20, 40));
}

TEST_F(BoardViewTest, ATapWhereTwoBoxesOverlapOpensBoth) {
  startBattle();
  // The boxes need a frame with a real size: without it their bounding boxes could be empty and no
  // touch would hit them.
  engine::testing::registerFrame("rewardBox_n.png", engine::Size(48, 48));
  // A shifted board makes the difference between screen and board coordinates count in this test.
  board->setPosition(0, -200);
  board->view.boardPosition = board->getPosition();
  board->dropItemBox(engine::Vec2(600, 900), false);
  board->dropItemBox(engine::Vec2(600, 900), false);
  ASSERT_EQ(board->itemBoxes.size(), 2u);
  // Drops scatter; lay the two boxes over each other.
  board->itemBoxes.at(0)->setPosition(600, 900);
  // Ten and five points apart with boxes 48 wide and high, so the midpoint (605, 902.5) lies well
  // inside both.
  board->itemBoxes.at(1)->setPosition(610, 905);
  const engine::Vec2 a = board->itemBoxes.at(0)->getPosition();
  const engine::Vec2 b = board->itemBoxes.at(1)->getPosition();
  const engine::Vec2 between = (a + b) * 0.5f;
  ASSERT_TRUE(board->itemBoxes.at(0)->getBoundingBox().containsPoint(between));
  ASSERT_TRUE(board->itemBoxes.at(1)->getBoundingBox().containsPoint(between));
  // Touches arrive in screen coordinates, so the board position is added: (605, 902.5) is touched
  // at (605, 702.5).
  board->touchBeganCheck(between + board->view.boardPosition);
  // One touch opens both, so the search may not stop at the first hit and has to cope with boxes
  // leaving the list while it runs.
  EXPECT_TRUE(board->itemBoxes.empty());
}

}  // namespace
}  // namespace battle_test
