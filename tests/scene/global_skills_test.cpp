// Global skills on the main screen: the owned buttons' layout and power by owner count, the
// cooldown by owners, battle speed and the arena, the ether that counts, the two-tap cast, the
// opponent's auto-cast and the progress kept between waves.
#include "board_side_fixture.h"
#include "battle/BattleBoard.h"
#include "engine/base/WeakRef.h"

namespace scene_test {
namespace {

using engine::Vec2;

// Each test opens a stage battle, gives units skills or sets a button's fields by hand, lets time
// pass, and then reads the button, its skill record and the board. Owner counts and powers sit on
// the board in two rows, index 0 for the player and 1 for the opponent, and a reload rebuilds them
// from the units. The button's state follows from its cooldown progress and the ether at hand, so
// a test that changes either runs the button briefly before checking or tapping it. Progress is
// kept in a skill record, which outlasts a screen only by being saved to the user data.
constexpr int kEarthquakeSlot = 5;  // 71068, cost 650, cooldown 23625
constexpr int kZeppelinSlot = 0;    // 71052, cost 620

class GlobalSkillsTest : public BoardSideTest {};

TEST_F(GlobalSkillsTest, OwnedButtonsCloseUpFromTheLeftWithPowerByOwners) {
  BattleScene* screen = openStageBattle();
  ASSERT_NE(screen, nullptr);
  std::vector<Unit*> own = ownFighters(screen);
  ASSERT_GE(own.size(), 3u);
  owns(own[0], 71068, 100);
  owns(own[1], 71068, 300);
  owns(own[2], 71068, 200);
  owns(own[1], 71070, 300);
  screen->reloadGlobalSkillIconList();

  BattleBoard& board = *screen->board;
  // The three owners differ in strength, so the test can tell that power starts from the strongest
  // one and is not a sum or an average. Three owners then raise it by half.
  const double strongest = own[1]->getAttackDamageValue(71068);
  ASSERT_GT(strongest, own[2]->getAttackDamageValue(71068));
  EXPECT_DOUBLE_EQ(board.globalSkills.globalSkillPower[0][kEarthquakeSlot], 1.5 * strongest);
  EXPECT_EQ(board.globalSkills.globalSkillOwnerCount[0][kEarthquakeSlot], 3);
  // A single owner leaves the power at its plain value. Array indices count from zero, so index 7
  // is the slot called 8 below.
  EXPECT_DOUBLE_EQ(board.globalSkills.globalSkillPower[0][7], own[1]->getAttackDamageValue(71070));
  EXPECT_EQ(board.globalSkills.globalSkillOwnerCount[0][7], 1);
  // Slots 6 and 8 are owned: they stand first and second; the others wait below.
  EXPECT_TRUE(button(screen, kEarthquakeSlot)->owned);
  // Owned buttons stand 78 apart, the first at 78 - 352 = -274 and the second at 156 - 352 = -196,
  // whatever slots lie between them.
  EXPECT_EQ(button(screen, kEarthquakeSlot)->getPosition(), Vec2(78 - 352, 0));
  EXPECT_EQ(button(screen, 7)->getPosition(), Vec2(156 - 352, 0));
  EXPECT_FALSE(button(screen, kZeppelinSlot)->owned);
  EXPECT_EQ(button(screen, kZeppelinSlot)->getPosition(), Vec2(-352, -500));
}

TEST_F(GlobalSkillsTest, PowerFactorsByOwnersDifferBetweenTheSides) {
  BattleScene* screen = openStageBattle();
  ASSERT_NE(screen, nullptr);
  std::vector<Unit*> own = ownFighters(screen);
  ASSERT_GE(own.size(), 4u);
  // Each further owner adds a quarter, and the opponent starts one step ahead: two owners give
  // 1.25 to the player but 1.5 to the opponent.
  const double player[] = {1, 1.25, 1.5, 1.75};
  const double opponent[] = {1.25, 1.5, 1.75, 2};
  for (int n = 1; n <= 4; ++n) {
    SCOPED_TRACE(n);
    // Owners pile up over the rounds, so round n has exactly n of them. The expected power is
    // built from the first unit's value, which therefore has to match the strongest owner's.
    owns(own[n - 1], 71069, 100);
    const double value = own[0]->getAttackDamageValue(71069);
    screen->reloadGlobalSkillIconList();
    EXPECT_DOUBLE_EQ(screen->board->globalSkills.globalSkillPower[0][6], player[n - 1] * value);
    // The same owners counted as the opponent's side.
    for (int i = 0; i < n; ++i) own[i]->homeSide = 2;
    screen->reloadGlobalSkillIconList_enemy();
    EXPECT_DOUBLE_EQ(screen->board->globalSkills.globalSkillPower[1][6], opponent[n - 1] * value);
    EXPECT_EQ(screen->board->globalSkills.globalSkillOwnerCount[1][6], n);
    // The units go back to the player's side before the next round, because its first reload has
    // to count them there again.
    for (int i = 0; i < n; ++i) own[i]->homeSide = 1;
  }
}

TEST_F(GlobalSkillsTest, CooldownGrowsByOwnersAndBattleSpeed) {
  struct Case {
    int owners;
    float speed;
    double seconds;  // until the earthquake is ready
  };
  // One owner at speed 1 fills 100 a second, so 23625 takes 236.25 s. Three owners fill 150 a
  // second, and five fill 200, where it stops: seven are no faster. A smaller battle speed
  // shortens the wait, so 0.5 halves it to 118.125 s.
  const Case cases[] = {{1, 1.f, 236.25}, {3, 1.f, 157.5}, {1, 0.5f, 118.125}, {5, 1.f, 118.125}, {7, 1.f, 118.125}};
  BattleScene* screen = openStageBattle();
  ASSERT_NE(screen, nullptr);
  GlobalSkillIcon* quake = button(screen, kEarthquakeSlot);
  ASSERT_NE(quake, nullptr);
  ASSERT_FLOAT_EQ(quake->skillRecord->cooldownNeeded, 23625.f);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.owners);
    // The flag and the owner count are set directly, with no unit owning the skill. This holds
    // only while nothing reloads the icon list, which would clear the flag again.
    quake->owned = true;
    quake->skillRecord->cooldownProgress = 0;
    screen->board->globalSkills.globalSkillOwnerCount[0][kEarthquakeSlot] = c.owners;
    dataManager->battleSpeed = c.speed;
    // Stopping 0.1 s short and then running 0.2 s brackets the moment of readiness, and the
    // overshoot shows that progress is capped.
    cool(quake, c.seconds - 0.1);
    EXPECT_FALSE(quake->ready);
    EXPECT_EQ(quake->cooldownLabel->getString(), "");  // under a second left
    cool(quake, 0.2);
    EXPECT_TRUE(quake->ready);
    EXPECT_FLOAT_EQ(quake->skillRecord->cooldownProgress, 23625.f);  // held at what is needed
  }
}

TEST_F(GlobalSkillsTest, AButtonWithoutOwnerStopsCoolingAndKeepsItsProgress) {
  BattleScene* screen = openStageBattle();
  ASSERT_NE(screen, nullptr);
  GlobalSkillIcon* quake = button(screen, kEarthquakeSlot);
  quake->owned = true;
  dataManager->battleSpeed = 1.f;
  cool(quake, 60);
  // 60 s at 100 a second makes 6000, which leaves 17625, or 176.25 s, shown without the fraction.
  EXPECT_EQ(quake->cooldownLabel->getString(), "176 sec");
  // The mask rises 72 points from -160 as progress grows; at 6000 of 23625 it has risen about
  // 18.3.
  EXPECT_NEAR(quake->cooldownMask->getPositionY(), 6000.f / 23625.f * 72 - 160, 0.01);
  screen->reloadGlobalSkillIconList();  // nobody owns it
  EXPECT_FALSE(quake->owned);
  const float kept = quake->skillRecord->cooldownProgress;
  cool(quake, 30);
  EXPECT_FLOAT_EQ(quake->skillRecord->cooldownProgress, kept);
}

TEST_F(GlobalSkillsTest, ASkillThatNeedsNoCooldownShowsFullWithoutDividingByZero) {
  BattleScene* screen = openStageBattle();
  ASSERT_NE(screen, nullptr);
  GlobalSkillIcon* quake = button(screen, kEarthquakeSlot);
  quake->owned = true;
  quake->skillRecord->cooldownNeeded = 0;
  cool(quake, 1.0 / 60);
  EXPECT_TRUE(quake->ready);
  EXPECT_FLOAT_EQ(quake->cooldownMask->getPositionY(), 72 - 160);
}

TEST_F(GlobalSkillsTest, OnlyTheBaseEtherCapacityCountsTowardTheCost) {
  BattleScene* screen = openStageBattle();
  ASSERT_NE(screen, nullptr);
  GlobalSkillIcon* quake = button(screen, kEarthquakeSlot);
  quake->owned = true;
  quake->skillRecord->cooldownProgress = quake->skillRecord->cooldownNeeded;
  // The pool holds far more than the cost of 650, yet a base capacity of 500 keeps the skill out
  // of reach.
  userData->baseEtherCapacity = 500;
  screen->board->ether.etherPool = 3000;
  cool(quake, 1.0 / 60);
  EXPECT_TRUE(quake->ready);
  EXPECT_FALSE(quake->affordable);
  EXPECT_TRUE(quake->costLabel->isVisible());
  EXPECT_FALSE(quake->readyGlow->isVisible());
  EXPECT_EQ(quake->skillButton->getColor(), engine::Color3B(102, 76, 88));
  // A base capacity exactly equal to the cost is enough.
  userData->baseEtherCapacity = 650;
  cool(quake, 1.0 / 60);
  EXPECT_TRUE(quake->castable);
  EXPECT_TRUE(quake->readyGlow->isVisible());
  EXPECT_FALSE(quake->costLabel->isVisible());
  EXPECT_EQ(quake->skillButton->getColor(), engine::Color3B::WHITE);
}

TEST_F(GlobalSkillsTest, FirstTapExplainsTheSecondCasts) {
  BattleScene* screen = openStageBattle();
  ASSERT_NE(screen, nullptr);
  std::vector<Unit*> own = ownFighters(screen);
  owns(own[0], 71052, 100);
  screen->reloadGlobalSkillIconList();
  GlobalSkillIcon* zeppelin = button(screen, kZeppelinSlot);
  ASSERT_TRUE(zeppelin->owned);
  zeppelin->skillRecord->cooldownProgress = zeppelin->skillRecord->cooldownNeeded;
  userData->baseEtherCapacity = 1000;
  screen->board->ether.etherCapacity = 3000;
  screen->board->ether.etherPool = 900;
  // One short step brings the button's state up to date with the progress and ether set above, so
  // the second tap finds it castable.
  cool(zeppelin, 1.0 / 60);
  frames(2);
  const size_t airshipsBefore = screen->board->airships.size();

  engine::testing::tap(zeppelin->skillButton);
  EXPECT_TRUE(zeppelin->armed);
  EXPECT_EQ(screen->globalSkillBar.skillExpPanel->getPosition(), Vec2(320, 250));
  EXPECT_EQ(screen->globalSkillBar.skillExpTitle->getString(),
            Unit::getSkillName(71052) + dataManager->getLocalStringData(10013));
  EXPECT_EQ(screen->globalSkillBar.skillExpText->getString(), Unit::getSkillExplain(71052));
  // Arming is free; the cost of 620 is taken only by the second tap, leaving 280.
  EXPECT_EQ(screen->board->ether.etherPool, 900);

  engine::testing::tap(zeppelin->skillButton);
  EXPECT_FALSE(zeppelin->armed);
  EXPECT_EQ(screen->board->ether.etherPool, 900 - 620);
  EXPECT_FLOAT_EQ(zeppelin->skillRecord->cooldownProgress, 0.f);
  EXPECT_EQ(screen->globalSkillBar.skillExpPanel->getPositionY(), -500.f);
  EXPECT_EQ(screen->board->airships.size(), airshipsBefore + 1);
  EXPECT_FLOAT_EQ(zeppelin->skillButton->getScale(), 1.f);
}

TEST_F(GlobalSkillsTest, TapsWarnWhenNotReadyOrNotPaidAndArmingMovesToTheLastButton) {
  BattleScene* screen = openStageBattle();
  ASSERT_NE(screen, nullptr);
  std::vector<Unit*> own = ownFighters(screen);
  owns(own[0], 71052, 100);
  owns(own[0], 71068, 100);
  screen->reloadGlobalSkillIconList();
  GlobalSkillIcon* zeppelin = button(screen, kZeppelinSlot);
  GlobalSkillIcon* quake = button(screen, kEarthquakeSlot);
  cool(zeppelin, 1.0 / 60);
  cool(quake, 1.0 / 60);
  frames(2);

  engine::testing::tap(zeppelin->skillButton);  // not ready: warned and explained
  EXPECT_EQ(screen->globalSkillBar.skillWarningLabel->getString(), dataManager->getLocalStringData(10015));
  // A button still cooling is armed all the same, so the warning does not stop the explanation.
  EXPECT_TRUE(zeppelin->armed);
  tick(0.5f);
  EXPECT_EQ(screen->globalSkillBar.skillWarningLabel->getOpacity(), 255);
  tick(3.0f);
  EXPECT_EQ(screen->globalSkillBar.skillWarningLabel->getOpacity(), 0);

  engine::testing::tap(quake->skillButton);
  EXPECT_TRUE(quake->armed);
  EXPECT_FALSE(zeppelin->armed);

  // The quake is already armed and now made ready, which leaves the pool of 100 against a cost of
  // 650 as the reason this tap does not cast.
  quake->skillRecord->cooldownProgress = quake->skillRecord->cooldownNeeded;
  screen->board->ether.etherPool = 100;
  cool(quake, 1.0 / 60);
  engine::testing::tap(quake->skillButton);  // armed, ready, but not paid: only the warning
  EXPECT_EQ(screen->globalSkillBar.skillWarningLabel->getString(), dataManager->getLocalStringData(10014));
  EXPECT_EQ(screen->board->ether.etherPool, 100);
  EXPECT_TRUE(quake->armed);
}

TEST_F(GlobalSkillsTest, TapsDoNothingOnceTheBattleHasEndedOrWhilePaused) {
  BattleScene* screen = openStageBattle();
  ASSERT_NE(screen, nullptr);
  owns(ownFighters(screen)[0], 71068, 100);
  screen->reloadGlobalSkillIconList();
  GlobalSkillIcon* quake = button(screen, kEarthquakeSlot);
  frames(2);
  for (int state : {static_cast<int>(kBattleStageCleared), static_cast<int>(kBattleRunning)}) {
    screen->board->battleState = state;
    // Each round has one obstacle only: a cleared stage that is not paused, then a running battle
    // that is. Since a button still cooling can be armed, its cooldown cannot be what keeps it
    // unarmed here.
    dataManager->gamePaused = state == kBattleRunning;
    engine::testing::tap(quake->skillButton);
    EXPECT_FALSE(quake->armed) << state;
  }
}

TEST_F(GlobalSkillsTest, TheOpponentCastsAsSoonAsASkillIsReadyAndPaid) {
  BattleScene* screen = openStageBattle();
  ASSERT_NE(screen, nullptr);
  // The battle type has to be set before the icon is added, as the halved cooldown is already in
  // the record right after that call.
  dataManager->BattleType = kBattleArena;
  auto* opponent = engine::create<GlobalSkillIcon>();
  opponent->hostScene = screen;
  // The side and the slot are both passed counting from one, while the board's arrays count from
  // zero: side 2 is row 1 there.
  opponent->addGlobalSkillIcon(2, kEarthquakeSlot + 1);
  EXPECT_EQ(opponent->skillButton, nullptr);  // never drawn
  EXPECT_FLOAT_EQ(opponent->skillRecord->cooldownNeeded, 23625.f / 2);  // arena cooldowns are halved
  opponent->owned = true;
  screen->board->globalSkills.globalSkillOwnerCount[1][kEarthquakeSlot] = 1;
  screen->board->ether.enemyEtherPool = 700;
  dataManager->battleSpeed = 1.f;
  // Half of 23625 at 100 a second takes 118.125 s, so 118.0 s falls just short and the next 0.2 s
  // crosses it. The cast then happens without a tap, taking 650 of the 700 and starting the
  // cooldown over.
  cool(opponent, 118.0);
  EXPECT_FALSE(opponent->ready);
  EXPECT_EQ(screen->board->ether.enemyEtherPool, 700);
  cool(opponent, 0.2);
  EXPECT_EQ(screen->board->ether.enemyEtherPool, 50);
  EXPECT_LT(opponent->skillRecord->cooldownProgress, 100.f);
}

TEST_F(GlobalSkillsTest, ProgressIsStoredTruncatedAndRestoredByTheNextBar) {
  BattleScene* screen = openStageBattle();
  ASSERT_NE(screen, nullptr);
  button(screen, 2)->skillRecord->cooldownProgress = 1234.9f;
  screen->saveAllGlobalSkillCastTime();
  EXPECT_EQ(userData->globalSkillCastTime[2], 1234);
  // The old screen is gone (its address may be reused by the next one, so no address is compared).
  engine::WeakRef<BattleScene> old(screen);
  director()->replaceScene(engine::Scene::create());
  frames(2);
  // The weak reference turns null only once the old screen is destroyed, which proves the progress
  // read below came from the user data and not from a surviving record.
  ASSERT_EQ(old.get(), nullptr);
  BattleScene* next = openStageBattle();
  ASSERT_NE(next, nullptr);
  EXPECT_FLOAT_EQ(button(next, 2)->skillRecord->cooldownProgress, 1234.f);
  // Looking a skill up by its code gives the very record the button uses, so a change through one
  // is seen through the other.
  EXPECT_EQ(next->getGlobalSkillInfo(71055), button(next, 2)->skillRecord);
  next->resetAllGlobalSkillCastTime();
  EXPECT_EQ(userData->globalSkillCastTime[2], 0);
}

}  // namespace
}  // namespace scene_test
