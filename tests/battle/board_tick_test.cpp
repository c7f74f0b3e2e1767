// The battle tick: its gate, the clock and join points, the idle auto-focus, ground effects and
// orbs, the damage-per-second window, the per-unit countdowns and knives, and the spawning.
#include "battle_fixture.h"
#include "engine/testing/ScriptedRandom.h"

namespace battle_test {
namespace {

// The tests call oneSecondEvent by hand and check the board between calls, so each of them decides
// how many battle seconds pass.
class BoardTickTest : public BattleTest {
 protected:
  // One acting tick whatever the speed: the gate lets every second call through at normal speed.
  void battleSecond() {
    // A tickGate still above zero after the first call means that call was held back, so the
    // second one acts. At fast speed the first call already acts and leaves nothing to repeat, so
    // the helper yields one acting tick either way.
    board->oneSecondEvent(0.5f);
    if (board->tickGate > 0) board->oneSecondEvent(0.5f);
  }
  // Picks the first living unit of side 2 in board order. It returns null when none is left, so
  // callers assert on the result before using it.
  Unit* firstEnemy() {
    for (Unit* unit : board->units) {
      if (unit->currentSide == 2 && unit->isAlive) return unit;
    }
    return nullptr;
  }
  // Counts fallen enemies still in the list as well as living ones, so the spawning tests compare
  // the number before and after a tick instead of expecting a total.
  int enemyCount() {
    int n = 0;
    for (Unit* unit : board->units) n += unit->currentSide == 2;
    return n;
  }
};

TEST_F(BoardTickTest, GateActsEverySecondCallAtNormalSpeedAndEveryCallAtFast) {
  // Four calls make 2 seconds at speed 1.0 and 4 at speed 0.5. The second pass expects 4 and not
  // 6, so starting a battle has to put battleSeconds back to zero.
  for (const auto& [speed, seconds] : {std::pair{1.0f, 2}, std::pair{0.5f, 4}}) {
    dataManager->battleSpeed = speed;
    startBattle();
    for (int i = 0; i < 4; ++i) board->oneSecondEvent(0.5f);
    EXPECT_EQ(dataManager->battleSeconds, seconds) << speed;
    releaseBoard();
  }
}

TEST_F(BoardTickTest, NothingCountsOnceTheBattleIsOver) {
  startBattle();
  board->battleState = kBattleFinished;
  // Six calls would be three acting ticks at normal speed, enough to show any counting or spawning
  // that still went on.
  for (int i = 0; i < 6; ++i) board->oneSecondEvent(0.5f);
  EXPECT_EQ(dataManager->battleSeconds, 0);
  // The battle start itself already accounts for these 5, so the number must stay where it was.
  EXPECT_EQ(board->wave.enemiesSpawned, 5);
}

TEST_F(BoardTickTest, ClockRunsDownOutsideStageBattlesWithItsLabel) {
  dataManager->BattleType = kBattleOrbMine;
  startBattle(false);
  // Starting at 61 puts the first tick exactly on the full minute, so the label is checked on both
  // sides of the change from 01:00 to 00:59.
  board->wave.timeLeft = 61;
  battleSecond();
  EXPECT_EQ(board->wave.timeLeft, 60);
  EXPECT_EQ(screen.battleTimeLabel, "01:00");
  battleSecond();
  EXPECT_EQ(screen.battleTimeLabel, "00:59");
}

TEST_F(BoardTickTest, ArenaJoinPointsGrowToJustPastTwentyAndTwoOrbsAppear) {
  dataManager->BattleType = kBattleArena;
  startBattle(false);
  // Counted from zero in equal steps, 20.4 after 24 ticks is 0.85 a tick. After 23 ticks that is
  // 19.55, still under twenty, so one more step is added; the 25th tick finds 20.4 and adds
  // nothing.
  for (int i = 0; i < 24; ++i) battleSecond();
  EXPECT_NEAR(screen.ownJoinPoints, 20.4f, 1e-3);
  EXPECT_NEAR(screen.enemyJoinPoints, 20.4f, 1e-3);
  battleSecond();
  EXPECT_NEAR(screen.ownJoinPoints, 20.4f, 1e-3);
  // Two orbs of 2 each second, credited at once (the board keeps at most 30 lying).
  EXPECT_EQ(board->ether.etherPool, 25 * 2 * 2);
  // The 25 ticks produce 50 orbs worth 100 in total, so reaching the limit on lying orbs costs no
  // ether.
  EXPECT_EQ(board->etherOrbs.size(), 30u);
}

TEST_F(BoardTickTest, AutoFocusAfterElevenIdleSecondsUntilATouch) {
  startBattle();
  for (int i = 0; i < 10; ++i) battleSecond();
  // Set just before the deciding tick, so that it sees one living enemy whatever the first ten
  // seconds of spawning and fighting did to the count.
  board->counts.aliveEnemyCount = 1;
  EXPECT_FALSE(board->view.autoFocusActive);
  battleSecond();
  EXPECT_TRUE(board->view.autoFocusActive);
  // Switching the focus on also starts the idle count again from zero.
  EXPECT_EQ(board->view.idleSeconds, 0);
  // The target is the middle of the design width at the height of the enemy front, not the
  // position of a single enemy.
  EXPECT_EQ(board->view.autoFocusTarget, engine::Vec2(dataManager->designSize.width * 0.5f, board->enemyFrontY));
  board->touchBeganCheck(engine::Vec2(100, 100));
  EXPECT_FALSE(board->view.autoFocusActive);
}

// A fire patch of lifetime 5 acts in four ticks (one amount drawn per unit it burns) and is marked
// expired and taken away in the fifth.
TEST_F(BoardTickTest, GroundEffectOfFiveSecondsActsFourTimes) {
  startBattle();
  Unit* enemy = firstEnemy();
  ASSERT_NE(enemy, nullptr);
  // With this many hit points the enemy outlives all the burns and stays a target for every tick.
  enemy->maxHp = enemy->hp = 1e9;
  Unit* owner = board->getUnitFromIndex(0);
  // The reference held here keeps the patch alive after the board drops it, so isExpired can still
  // be read at the end.
  engine::RefPtr<EffectObject> patch(engine::create<EffectObject>(0, 5, owner, enemy->getPosition()));
  board->addChild(patch.get(), 1);
  board->groundEffects.pushBack(patch.get());
  std::vector<int> burns;
  for (int t = 0; t < 5; ++t) {
    // A new recorder for each second keeps the draws of one tick apart from those of the others.
    engine::testing::ScriptedRandom random;
    battleSecond();
    int n = 0;
    // Other parts of the tick draw too, so a burn is recognised by its bounds, 22.4 to 41.6. The
    // comparison is exact: the bounds must come out as the same doubles as 0.7 * 32 and 1.3 * 32.
    for (const auto& draw : random.draws()) n += draw.kind == engine::testing::ScriptedRandom::Draw::Kind::Real &&
                                                  draw.low == 0.7 * 32 && draw.high == 1.3 * 32;
    burns.push_back(n);
  }
  // At least one, because other units may stand in the patch and each of them adds a draw.
  for (int t = 0; t < 4; ++t) EXPECT_GE(burns[t], 1) << t;
  EXPECT_EQ(burns[4], 0);
  EXPECT_TRUE(patch->isExpired);
  EXPECT_FALSE(board->groundEffects.contains(patch.get()));
}

TEST_F(BoardTickTest, FirePatchSparesItsOwnSideAndAPoolOfOneSecondNeverActs) {
  startBattle();
  Unit* own = board->getUnitFromIndex(0);
  const double hp = own->hp;
  // The patch lies right under a unit of its owner's side, so only the side check keeps that unit
  // from burning.
  engine::RefPtr<EffectObject> patch(engine::create<EffectObject>(0, 10, own, own->getPosition()));
  engine::RefPtr<EffectObject> pool(engine::create<EffectObject>(2, 1, own, own->getPosition()));
  for (EffectObject* e : {patch.get(), pool.get()}) {
    board->addChild(e, 1);
    board->groundEffects.pushBack(e);
  }
  battleSecond();
  EXPECT_EQ(own->hp, hp);
  // The last second of a ground effect does not act, so a lifetime of 1 expires in its first tick.
  // The patch of 10 placed beside it is still running.
  EXPECT_TRUE(pool->isExpired);
  EXPECT_FALSE(patch->isExpired);
}

// A fire patch outlives the fighter that laid it (trimmed as a body and freed): its owner then
// reads as missing, and the patch goes on burning out without touching freed memory.
TEST_F(BoardTickTest, FirePatchOfAFreedOwnerReadsTheOwnerAsMissing) {
  startBattle();
  board->wave.enemyTotal = 100;
  Unit* salamander = board->addJoinEnemy(51, 1);
  Unit* target = board->getUnitFromIndex(0);
  ASSERT_TRUE(salamander && target);
  engine::RefPtr<EffectObject> patch(engine::create<EffectObject>(0, 4, salamander, target->getPosition()));
  board->addChild(patch.get(), 1);
  board->groundEffects.pushBack(patch.get());
  // The owner falls and is trimmed away with twenty more bodies.
  for (int i = 0; i < 21; ++i) {
    // The owner is the first of the 21 bodies in the list, and it is the one whose removal the
    // test depends on.
    Unit* body = i == 0 ? salamander : board->addJoinEnemy(51, 1);
    ASSERT_NE(body, nullptr);
    body->isAlive = false;
    body->reviveCountdown = -1;
    board->fallenUnits.pushBack(body);
  }
  // The trimming happens in a frame step, not in the battle tick, so one frame is needed before
  // the owner is gone.
  frames(1);
  // The patch must not keep its owner alive, nor hold a plain pointer to it: the handle turns
  // empty when the unit is freed.
  EXPECT_FALSE(patch->owner);
  const double hp = target->hp;
  for (int t = 0; t < 4; ++t) battleSecond();
  EXPECT_TRUE(patch->isExpired);
  // Whether the patch still burns the target without an owner is left open; equal or fewer hit
  // points both pass.
  EXPECT_LE(target->hp, hp);
}

TEST_F(BoardTickTest, EtherOrbLeavesInItsSixtyFirstSecond) {
  startBattle();
  board->genEtherObject(5, engine::Vec2(600, 900));
  ASSERT_EQ(board->etherOrbs.size(), 1u);
  // Keeps the orb readable after the board has taken it out of etherOrbs.
  engine::RefPtr<EtherObject> orb(board->etherOrbs.at(0));
  for (int t = 0; t < 60; ++t) battleSecond();
  EXPECT_TRUE(orb->isActive);
  // Zero is still a living second: the orb goes in the tick that finds its lifetime already used
  // up, which makes 61 ticks in all.
  EXPECT_EQ(orb->lifeTime, 0);
  battleSecond();
  EXPECT_FALSE(orb->isActive);
  EXPECT_TRUE(board->etherOrbs.empty());
}

TEST_F(BoardTickTest, TeamDpsDividesByTheSecondsSoFarThenByTheWindow) {
  startBattle();
  // The running averages are 30 / 1 = 30, 90 / 2 = 45 and 180 / 3 = 60, so the current and the
  // best value both end at 60.
  for (double damage : {30.0, 60.0, 90.0}) {
    board->teamDamage.teamSecondDamage = damage;
    battleSecond();
  }
  EXPECT_DOUBLE_EQ(board->teamDamage.teamDps, 60.0);
  EXPECT_DOUBLE_EQ(board->teamDamage.teamBestDps, 60.0);
  // Each tick takes the second's damage into the samples and clears it, so the next second starts
  // from nothing.
  EXPECT_EQ(board->teamDamage.teamSecondDamage, 0);
  // Thirty ticks are more than the window holds, so the 30, 60 and 90 drop out and 21 samples of
  // 21 remain, averaging 21. The best value keeps the earlier 60.
  for (int t = 0; t < 30; ++t) {
    board->teamDamage.teamSecondDamage = 21;
    battleSecond();
  }
  EXPECT_EQ(board->teamDamage.teamDpsSamples.size(), 21u);
  EXPECT_DOUBLE_EQ(board->teamDamage.teamDps, 21.0);
  EXPECT_DOUBLE_EQ(board->teamDamage.teamBestDps, 60.0);
}

TEST_F(BoardTickTest, SpawnsOneToFourOrTenWhenFewAreAlive) {
  startBattle();
  // A large total keeps the end of the wave from cutting a batch short, so only the living count
  // decides how many come.
  board->wave.enemyTotal = 1000;
  board->wave.enemiesLeft = 1000;
  board->counts.aliveEnemyCount = 10;
  int before = enemyCount();
  battleSecond();
  const int spawned = enemyCount() - before;
  EXPECT_GE(spawned, 1);
  EXPECT_LE(spawned, 4);
  // The living count is written by hand before each tick to choose the case: 10 gives the drawn
  // batch, 4 the fixed ten, and 20 none.
  board->counts.aliveEnemyCount = 4;
  before = enemyCount();
  battleSecond();
  EXPECT_EQ(enemyCount() - before, 10);
  board->counts.aliveEnemyCount = 20;
  before = enemyCount();
  battleSecond();
  EXPECT_EQ(enemyCount() - before, 0);
}

// The count is drawn before the few-alive test replaces it: the stream moves the same either way.
TEST_F(BoardTickTest, SpawnCountIsDrawnEvenWhenFewAreAlive) {
  startBattle();
  board->wave.enemyTotal = 1000;
  board->counts.aliveEnemyCount = 2;
  dataManager->isLowEffect = true;
  // The scripted 3 would be a valid batch size, which makes it visible whether the draw or the
  // fixed ten was used.
  engine::testing::ScriptedRandom random({3});
  battleSecond();
  const auto ranges = random.ranges();
  ASSERT_FALSE(ranges.empty());
  // Only the first draw is checked, so nothing else in the tick may draw ahead of the spawn count.
  EXPECT_EQ(ranges.front(), std::make_pair(1.0, 4.0));
  // The 5 from the battle start plus ten; using the drawn 3 would give 8.
  EXPECT_EQ(board->wave.enemiesSpawned, 15);
}

TEST_F(BoardTickTest, WaveBossComesWithTheLastTenAttempts) {
  startBattle();
  board->wave.enemyTotal = 30;
  board->wave.bossPending = true;
  board->wave.waveBossKind = 87;
  board->wave.waveBossLevel = 20;
  board->counts.aliveEnemyCount = 10;
  // With a total of 30 the last ten attempts begin at 20. At 19 this tick still spawns an ordinary
  // batch of one to four, which carries the count to between 20 and 23 and makes the boss due
  // next.
  board->wave.enemiesSpawned = 19;
  battleSecond();
  EXPECT_TRUE(board->wave.bossPending);
  const int attempts = board->wave.enemiesSpawned;
  ASSERT_GE(attempts, 20);
  // Written again because the batch may have changed it, and a low count would bring in the rule
  // for few living enemies.
  board->counts.aliveEnemyCount = 10;
  battleSecond();
  EXPECT_FALSE(board->wave.bossPending);
  // The boss takes the whole tick: one attempt is counted and no ordinary enemies come with it.
  EXPECT_EQ(board->wave.enemiesSpawned, attempts + 1);
  // New units join at the end of the list, so the boss is the last one.
  Unit* boss = board->units.back();
  EXPECT_EQ(boss->classId, 87);
  EXPECT_TRUE(boss->isBoss);
  EXPECT_EQ(boss->hp, boss->maxHp);
  EXPECT_NE(boss->getChildByName("bossMark"), nullptr);
  EXPECT_EQ(screen.count("showBattleMessageOnce"), 1);
  ASSERT_NE(boss->bodySprite, nullptr);
  EXPECT_EQ(boss->bodySprite->getColor(), engine::Color3B::ORANGE);
}

TEST_F(BoardTickTest, OwnUnitRevivesAtTheBaseWhenItsCountdownRunsOut) {
  startBattle();
  Unit* unit = board->getUnitFromIndex(0);
  unit->isAlive = false;
  unit->hp = 0;
  unit->reviveCountdown = 3;
  // Well above the base in height, so the checks on Y prove that the unit was moved. X = 700
  // already lies within the allowed width and proves nothing by itself.
  unit->setPosition(700, 1200);
  battleSecond();
  battleSecond();
  // A countdown of 3 is at 1 after two ticks; the third brings it to zero and revives the unit
  // with full hit points.
  EXPECT_FALSE(unit->isAlive);
  battleSecond();
  EXPECT_TRUE(unit->isAlive);
  EXPECT_EQ(unit->hp, unit->maxHp);
  EXPECT_GE(unit->getPositionX(), 525);
  EXPECT_LE(unit->getPositionX(), 725);
  EXPECT_GE(unit->getPositionY(), 250);
  EXPECT_LE(unit->getPositionY(), 350);
}

TEST_F(BoardTickTest, FallenEnemyLeavesButAWaveBossStaysAsABody) {
  startBattle();
  Unit* enemy = firstEnemy();
  Unit* boss = board->addJoinEnemy(87, 1);
  ASSERT_TRUE(enemy && boss);
  // The flag is set by hand on a unit that joined in the ordinary way, so the test depends on
  // isBoss and not on the way it was spawned.
  boss->isBoss = true;
  for (Unit* u : {enemy, boss}) {
    u->isAlive = false;
    // Both countdowns run out in the very next tick, so the boss flag is what separates the two
    // results.
    u->reviveCountdown = 1;
  }
  battleSecond();
  EXPECT_TRUE(board->fallenUnits.contains(enemy));
  EXPECT_FALSE(board->fallenUnits.contains(boss));
  EXPECT_TRUE(boss->isOnBoard);
}

// A circling knife cuts the living only: a body near it takes nothing and credits nothing.
TEST_F(BoardTickTest, KnivesCutOnlyTheLiving) {
  startBattle();
  Unit* owner = board->getUnitFromIndex(0);
  Unit* alive = firstEnemy();
  Unit* body = board->addJoinEnemy(51, 1);
  ASSERT_TRUE(alive && body);
  body->isAlive = false;
  body->hp = 0;
  body->reviveCountdown = 10;
  // Five points from the living enemy, so a knife placed on that enemy reaches the body as well.
  body->setPosition(alive->getPosition() + engine::Vec2(5, 0));
  // The enemy must survive the cut, so that it counts as living for the whole tick.
  alive->maxHp = alive->hp = 1e9;
  engine::RefPtr<KnifeObject> knife(engine::create<KnifeObject>(owner, 500, 1));
  knife->setPosition(alive->getPosition());
  board->addChild(knife.get(), 3000);
  board->knives.pushBack(knife.get());
  battleSecond();
  EXPECT_EQ(body->reviveCountdown, 9);  // a hit would have reset it
  EXPECT_EQ(body->hp, 0);
  EXPECT_LT(alive->hp, 1e9);
  // No attacker is recorded on the body, so nobody can be rewarded for it a second time.
  EXPECT_EQ(body->lastAttacker.get(), nullptr);
}

}  // namespace
}  // namespace battle_test
