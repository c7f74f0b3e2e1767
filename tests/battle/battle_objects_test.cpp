// The battle objects: their fields from the initialisers, the draws their looks take, and the orb's
// rise and bob.
#include "battle_fixture.h"
#include "engine/testing/ScriptedRandom.h"

namespace battle_test {
namespace {

using BattleObjectsTest = BattleTest;
using engine::testing::ScriptedRandom;

TEST_F(BattleObjectsTest, GroundEffectTakesItsOwnersSideAndDefaults) {
  startBattle();
  // A fighter from the roster's line-up, which is placed on side 1; the side expected of the pool
  // below comes from it.
  Unit* owner = board->getUnitFromIndex(0);
  engine::RefPtr<EffectObject> pool(engine::create<EffectObject>(EffectObject::ExpPool, 7, owner, engine::Vec2(500, 600)));
  ASSERT_TRUE(pool);
  EXPECT_EQ(pool->kind, EffectObject::ExpPool);
  EXPECT_EQ(pool->lifeTime, 7);
  EXPECT_EQ(pool->side, 1);
  EXPECT_EQ(pool->power, 2);
  EXPECT_EQ(pool->scaleLevel, 2);
  EXPECT_FALSE(pool->isExpired);
  EXPECT_EQ(pool->owner.get(), owner);
  EXPECT_EQ(pool->getPosition(), engine::Vec2(500, 600));
  ASSERT_NE(pool->sprite, nullptr);
  // The extra parentheses keep the commas inside the braces from splitting the macro's arguments.
  EXPECT_EQ(pool->sprite->getColor(), (engine::Color3B{144, 0, 255}));
  EXPECT_EQ(pool->sprite->getOpacity(), 180);
  EXPECT_EQ(missingAssets(), "");
}

// Only the fire patch and the orb draw (their scales); pools, bolts, knives and whirlwinds do not.
TEST_F(BattleObjectsTest, LooksDrawTheirScalesInTheirRanges) {
  startBattle();
  // Installed after the battle has started, so that the draws made while starting it neither use
  // up the two values nor count among the recorded ones.
  ScriptedRandom random({1.5, 0.25});
  engine::RefPtr<EffectObject> fire(engine::create<EffectObject>(EffectObject::FirePatch, 10, nullptr, engine::Vec2()));
  engine::RefPtr<EtherObject> orb(engine::create<EtherObject>(4, engine::Vec2()));
  engine::RefPtr<EffectObject> pool(engine::create<EffectObject>(EffectObject::HealingPool, 10, nullptr, engine::Vec2()));
  engine::RefPtr<BoltObject> bolt(engine::create<BoltObject>(nullptr, 5, 1));
  engine::RefPtr<KnifeObject> knife(engine::create<KnifeObject>(nullptr, 5, 1));
  engine::RefPtr<HurricaneObject> wind(engine::create<HurricaneObject>(nullptr, 5, 1));
  // Six objects are made but two draws are recorded. The order of creation matters: the fire patch
  // takes 1.5 and the orb 0.25.
  ASSERT_EQ(random.draws().size(), 2u);
  // The limits are the floats 1.2 and 1.8 widened to double, compared exactly, hence the long
  // digits.
  EXPECT_EQ(random.ranges()[0], std::make_pair(1.2000000476837158, 1.7999999523162842));
  EXPECT_EQ(random.ranges()[1], std::make_pair(0.20000000298023224, 0.40000000596046448));
  ASSERT_TRUE(fire->sprite && orb->sprite);
  EXPECT_FLOAT_EQ(fire->sprite->getScale(), 1.5f);
  EXPECT_FLOAT_EQ(orb->sprite->getScale(), 0.25f);
  EXPECT_EQ(orb->lifeTime, 60);
  EXPECT_TRUE(orb->isActive);
  EXPECT_EQ(orb->etherValue, 4);
}

TEST_F(BattleObjectsTest, BoltHitsForAtLeastTwo) {
  // Each pair is the damage asked for and the damage kept: 0 and 1 are raised to 2, while 2 and 9
  // stay.
  for (const auto& [made, damage] : {std::pair{0, 2}, std::pair{1, 2}, std::pair{2, 2}, std::pair{9, 9}}) {
    engine::RefPtr<BoltObject> bolt(engine::create<BoltObject>(nullptr, made, 2));
    EXPECT_EQ(bolt->damage, damage) << made;
    EXPECT_TRUE(bolt->isActive);
    EXPECT_EQ(bolt->side, 2);
  }
}

TEST_F(BattleObjectsTest, OrbPictureRisesFiftyInTwoSecondsThenBobsByTen) {
  startBattle(false);
  auto* orb = engine::create<EtherObject>(3, engine::Vec2(600, 800));
  board->addChild(orb, 100);
  ASSERT_NE(orb->sprite, nullptr);
  tick(2.f);
  EXPECT_NEAR(orb->sprite->getPositionY(), 50, 0.5);
  // Both start outside the reachable heights, so the first frame replaces them.
  float low = 1000, high = -1000;
  // 120 frames of 1/60 s watch the bob for two seconds, long enough to meet both its top at 50 and
  // its bottom at 40.
  for (int i = 0; i < 120; ++i) {
    frames(1);
    low = std::min(low, orb->sprite->getPositionY());
    high = std::max(high, orb->sprite->getPositionY());
  }
  EXPECT_NEAR(high, 50, 0.5);
  EXPECT_NEAR(low, 40, 0.5);
  // Only the picture moves; the orb's own position stays where it was laid.
  EXPECT_EQ(orb->getPosition(), engine::Vec2(600, 800));
}

TEST_F(BattleObjectsTest, BoltsTheFrameDropsOnceTheirFlightEnds) {
  startBattle();
  Unit* enemy = nullptr;
  for (Unit* unit : board->units) {
    if (unit->currentSide == 2) enemy = unit;
  }
  ASSERT_NE(enemy, nullptr);
  // Enough hit points for the enemy to survive the bolt, so the loss can be measured.
  enemy->maxHp = enemy->hp = 1e9;
  engine::RefPtr<BoltObject> bolt(engine::create<BoltObject>(board->getUnitFromIndex(0), 40, 1));
  bolt->setPosition(enemy->getPosition());
  board->addChild(bolt.get(), 3000);
  board->bolts.pushBack(bolt.get());
  board->updateRunning(1 / 60.f);
  const double afterOne = enemy->hp;
  EXPECT_LT(afterOne, 1e9);
  // Ends the flight by hand. The next update must take the bolt off the list and the board without
  // hitting again, though it still lies on the enemy.
  bolt->isActive = false;
  board->updateRunning(1 / 60.f);
  EXPECT_TRUE(board->bolts.empty());
  EXPECT_EQ(bolt->getParent(), nullptr);
  EXPECT_EQ(enemy->hp, afterOne);
}

}  // namespace
}  // namespace battle_test
