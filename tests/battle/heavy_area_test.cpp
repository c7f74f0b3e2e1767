// Heavy area skills and their hits on a quiet field: the corpse explosion's chain and what it
// leaves, the black hole's pull, the dragon's breath, the fire wall's reach, the lightning's jumps
// and the hurricane's sweep.
#include <vector>

#include "engine/base/Create.h"
#include "engine/sheets/Sprite.h"
#include "global_fixture.h"

namespace battle_test {
namespace {

using engine::Vec2;

constexpr int kCorpseExplosion = 71037;

class HeavyAreaTest : public QuietFieldTest {
 protected:
  Unit* body(int classId, int side, Vec2 at) {
    Unit* unit = still(classId, side, at);
    unit->hp = 0;
    unit->isAlive = false;
    unit->actionState = 3;
    unit->reviveCountdown = 60;  // lies there through the test
    return unit;
  }
  bool inFallen(const Unit* unit) const { return board->fallenUnits.contains(unit); }
};

TEST_F(HeavyAreaTest, CorpseExplosionSetsOffNearBodiesInTurnAndHurtsTheLivingAround) {
  Unit* caster = still(1, 1, Vec2(625, 400));
  setAttack(caster, 100);
  Unit* first = body(51, 2, Vec2(600, 1000));
  Unit* second = body(52, 2, Vec2(680, 1000));  // 80 away: set off 0.1 s later
  Unit* farBody = body(53, 2, Vec2(600, 1100));  // board distance 200: stays
  Unit* living = still(54, 2, Vec2(640, 1010));  // board distance 44.7 from both
  Unit* ownBody = body(2, 1, Vec2(610, 1000));  // the caster's side neither explodes nor is hit

  board->corpseExplosionImpact(caster, first, kCorpseExplosion);
  EXPECT_TRUE(inFallen(first));
  EXPECT_FALSE(first->isOnBoard);
  EXPECT_FALSE(inFallen(second));
  EXPECT_GT(lost(living), 0);
  const double afterFirst = lost(living);

  tick(0.15f);
  EXPECT_TRUE(inFallen(second));
  EXPECT_GT(lost(living), afterFirst);  // 80 from the second one too
  tick(0.5f);
  EXPECT_FALSE(inFallen(farBody));
  EXPECT_TRUE(farBody->isOnBoard);
  EXPECT_FALSE(inFallen(ownBody));
}

TEST_F(HeavyAreaTest, CorpseExplosionLeavesTheBodiesOfTheFightersThatRiseAgain) {
  // A charmed necromancer of the player's fights for side 2 and blows up the player's fallen.
  Unit* caster = still(1, 1, Vec2(625, 1200));
  caster->currentSide = 2;
  setAttack(caster, 100);
  Unit* own = body(2, 1, Vec2(600, 600));
  Unit* ownNear = body(3, 1, Vec2(650, 600));
  Unit* summoned = body(54, 1, Vec2(600, 620));
  summoned->isSummoned = true;
  Unit* living = still(1, 1, Vec2(620, 600));

  board->corpseExplosionImpact(caster, own, kCorpseExplosion);
  tick(1.0f);
  // The fighters stay where they fell, to rise at their countdown; the summon leaves for good.
  for (const Unit* stays : {own, ownNear}) {
    EXPECT_TRUE(stays->isOnBoard);
    EXPECT_FALSE(inFallen(stays));
    EXPECT_EQ(stays->getNumberOfRunningActions(), 0);  // no explosion waiting any more
  }
  EXPECT_TRUE(inFallen(summoned));
  // Each of the three bodies went off once: the two that stay do not set each other off again.
  const double hurt = lost(living);
  EXPECT_GT(hurt, 0);
  tick(1.0f);
  EXPECT_EQ(lost(living), hurt);
  board->corpseExplosionImpact(caster, own, kCorpseExplosion);
  EXPECT_EQ(lost(living), hurt);

  // Once revived and fallen again, the body can go off again.
  own->isAlive = true;
  EXPECT_FALSE(board->isSpentCorpse(own));
  own->isAlive = false;
  own->deaths += 1;
  board->corpseExplosionImpact(caster, own, kCorpseExplosion);
  EXPECT_GT(lost(living), hurt);
}

TEST_F(HeavyAreaTest, CorpseExplosionInTheArenaSendsTheBodyToTheBench) {
  dataManager->BattleType = kBattleArena;
  Unit* caster = still(1, 2, Vec2(625, 1200));
  setAttack(caster, 100);
  Unit* own = body(2, 1, Vec2(600, 600));
  board->corpseExplosionImpact(caster, own, kCorpseExplosion);
  EXPECT_TRUE(own->isAlive);
  EXPECT_FALSE(own->isJoined);
  EXPECT_EQ(own->getPositionY(), BattleBoard::kBenchY);
  EXPECT_FALSE(inFallen(own));
}

TEST_F(HeavyAreaTest, BlackHolePullsTowardAFighterOnTheFieldAndLeavesTowersStanding) {
  Unit* caster = still(90, 2, Vec2(625, 1400));
  Unit* pulled = still(1, 1, Vec2(500, 700));
  // A benched unit waits alive, far off the field; it is no target.
  Unit* benched = still(2, 1, Vec2(0, BattleBoard::kBenchY));
  benched->isJoined = false;
  Unit* tower = board->ownTower.get();
  ASSERT_NE(tower, nullptr);
  const Vec2 towerAt = tower->getPosition();
  caster->inRangeTargets = {pulled, tower};

  board->drawBlackhole(caster);
  tick(0.6f);
  EXPECT_EQ(tower->getPosition(), towerAt);
  // The farthest fighter on the field is the tower: everyone else lands around it.
  EXPECT_LE(std::fabs(pulled->getPositionX() - towerAt.x), 50.f + 1e-3f);
  EXPECT_LE(std::fabs(pulled->getPositionY() - towerAt.y), 50.f + 1e-3f);
  EXPECT_EQ(benched->getPositionY(), BattleBoard::kBenchY);
}

TEST_F(HeavyAreaTest, BlackHoleWithoutATargetOnTheFieldDoesNothing) {
  Unit* caster = still(90, 2, Vec2(625, 1400));
  Unit* benched = still(2, 1, Vec2(0, BattleBoard::kBenchY));
  benched->isJoined = false;
  Unit* enemy = still(51, 2, Vec2(700, 1300));
  const Vec2 at = enemy->getPosition();
  const std::vector<engine::RefPtr<Unit>> all(board->units.begin(), board->units.end());
  for (const auto& unit : all) {
    if (unit->classId >= BattleBoard::kTowerClass) board->units.eraseObject(unit.get());
  }
  caster->inRangeTargets = {enemy};
  board->drawBlackhole(caster);
  tick(0.6f);
  EXPECT_EQ(enemy->getPosition(), at);
}

TEST_F(HeavyAreaTest, DragonBreathBurnsEveryEnemyFighterWithTheCardSidesRow) {
  Unit* near = still(51, 2, Vec2(625, 900));
  Unit* far = still(52, 2, Vec2(900, 1900));
  Unit* own = still(1, 1, Vec2(600, 500));
  board->globalSkills.globalSkillPower[0][3] = 100;
  board->globalSkills.globalSkillPower[1][3] = 0;
  board->breathStart(1, Vec2(900, 1800), 71056);
  tick(0.3f);
  EXPECT_EQ(lost(near), 0);  // 0.35 to 0.75 battle seconds after the start
  tick(0.5f);
  for (const Unit* victim : {near, far}) {
    EXPECT_GE(lost(victim), 650 * 0.7 - 1e-3);
    EXPECT_LT(lost(victim), 650 * 1.3);
  }
  EXPECT_EQ(lost(own), 0);

  board->globalSkills.globalSkillPower[1][3] = 10;
  board->toBreathDamage(2, own, 71056);
  EXPECT_GE(lost(own), 65 * 0.7 - 1e-3);
  EXPECT_LT(lost(own), 65 * 1.3);
}

TEST_F(HeavyAreaTest, FireWallPillarReachesBesideButNotAboveOrBelow) {
  Unit* owner = still(1, 1, Vec2(625, 400));
  setAttack(owner, 100);
  const Vec2 at(600, 1000);
  Unit* beside = still(51, 2, Vec2(656, 1000));  // board distance 56
  Unit* above = still(52, 2, Vec2(600, 1030));   // board distance 60
  board->drawFireWallDamage(owner, at, 71019);
  EXPECT_GT(lost(beside), 0);
  EXPECT_EQ(lost(above), 0);
}

TEST_F(HeavyAreaTest, LightningJumpsOverTheFallenFromTheLastOneItStruck) {
  Unit* caster = still(1, 1, Vec2(625, 400));
  setAttack(caster, 100);
  Unit* first = still(51, 2, Vec2(600, 800));
  Unit* fallen = body(52, 2, Vec2(650, 800));
  Unit* ally = still(2, 1, Vec2(700, 800));
  Unit* last = still(53, 2, Vec2(700, 900));
  caster->inRangeTargets = {first, fallen, ally, last};
  board->drawLightning(caster, 71017);
  EXPECT_GT(lost(first), 0);
  EXPECT_GT(lost(last), 0);
  EXPECT_EQ(lost(ally), 0);
  EXPECT_EQ(fallen->hp, 0);
}

TEST_F(HeavyAreaTest, HurricaneWhoseOwnerLeftSweepsOnWithoutHurting) {
  Unit* victim = still(51, 2, Vec2(600, 1000));
  Unit* owner = still(1, 1, Vec2(625, 400));
  auto* hurricane = engine::create<HurricaneObject>(owner, 100, 1);
  ASSERT_NE(hurricane, nullptr);
  hurricane->setPosition(Vec2(600, 980));
  for (int i = 0; i < 10; ++i) hurricane->path.push_back(Vec2(600.f, 980.f + 10.f * i));
  board->addChild(hurricane, 3000);
  const engine::RefPtr<HurricaneObject> keep(hurricane);

  board->movingHurricaneObj(hurricane, 71061);
  EXPECT_GT(lost(victim), 0);
  const double once = lost(victim);
  owner->removeFromParent();
  board->units.eraseObject(owner);  // gone from the board and freed
  tick(3.0f);
  EXPECT_EQ(lost(victim), once);
  EXPECT_TRUE(hurricane->path.empty());
  EXPECT_EQ(hurricane->getParent(), nullptr);
}

TEST_F(HeavyAreaTest, CannonExplosionHitsAroundWhereTheSlugLanded) {
  Unit* shooter = still(13, 1, Vec2(625, 400));
  setAttack(shooter, 100);
  const Vec2 target(600, 1000);
  Unit* aimed = still(51, 2, target);
  shooter->target = aimed;
  board->drawCannonSlug(shooter, 70000);
  tick(1.0f);
  // The slug lands within 20 x 10 of its target and hits within 108 of where it landed.
  EXPECT_GT(lost(aimed), 0);
  EXPECT_TRUE(board->groundEffects.empty());
}

TEST_F(HeavyAreaTest, CannonExplosionReachesBesideButNotAbove) {
  Unit* shooter = still(13, 1, Vec2(625, 400));
  setAttack(shooter, 100);
  const Vec2 q(600, 1000);
  Unit* beside = still(51, 2, Vec2(700, 1000));  // board distance 100
  Unit* above = still(52, 2, Vec2(600, 1060));   // board distance 120
  Unit* own = still(1, 1, q);
  engine::Sprite* slug = engine::Sprite::create();
  slug->setPosition(q);
  board->addChild(slug, 1);
  board->cannonImpact(slug, shooter, 71033);
  EXPECT_GT(lost(beside), 0);
  EXPECT_TRUE(board->isBuffCheckUnit(beside, 1, false));  // the poison shell
  EXPECT_EQ(lost(above), 0);
  EXPECT_FALSE(board->isBuffCheckUnit(above, 1, false));
  EXPECT_EQ(lost(own), 0);
}

TEST_F(HeavyAreaTest, FireShellLaysUpToSixPatchesOfTheShooter) {
  Unit* shooter = still(13, 1, Vec2(625, 400));
  setAttack(shooter, 100);
  engine::Sprite* slug = engine::Sprite::create();
  slug->setPosition(Vec2(600, 1000));
  board->addChild(slug, 1);
  board->cannonImpact(slug, shooter, 71032);
  EXPECT_LE(board->groundEffects.size(), 6u);
  for (const EffectObject* patch : board->groundEffects) {
    EXPECT_EQ(patch->owner.get(), shooter);
    EXPECT_GE(patch->lifeTime, 10);
    EXPECT_LE(patch->lifeTime, 15);
  }
}

TEST_F(HeavyAreaTest, CannonShotOfAShooterThatLeftTheBoardExplodesWithoutEffect) {
  Unit* shooter = still(13, 1, Vec2(625, 400));
  setAttack(shooter, 100);
  Unit* aimed = still(51, 2, Vec2(600, 1000));
  shooter->target = aimed;
  board->drawCannonSlug(shooter, 71032);
  shooter->isOnBoard = false;
  tick(1.0f);
  EXPECT_EQ(lost(aimed), 0);
  EXPECT_TRUE(board->groundEffects.empty());
}

TEST_F(HeavyAreaTest, EnergyBallHitsItsTargetAlsoWithTheParticleBudgetSpent) {
  dataManager->maxParticleCount = 0;
  Unit* shooter = still(25, 1, Vec2(625, 700));
  setAttack(shooter, 100);
  Unit* target = still(51, 2, Vec2(600, 1000));
  shooter->target = target;
  board->drawEnergyBall(shooter, 70000);
  EXPECT_EQ(board->budgets.particleCount, 0);
  tick(0.5f);
  EXPECT_GT(lost(target), 0);
  EXPECT_EQ(board->budgets.particleCount, 0);

  dataManager->maxParticleCount = 10;
  board->drawEnergyBall(shooter, 70000);
  EXPECT_EQ(board->budgets.particleCount, 1);  // the trail
  tick(0.5f);
  EXPECT_EQ(board->budgets.particleCount, 0);  // trail and burst given back
}

TEST_F(HeavyAreaTest, VolleySendsASlugToEveryLivingTargetInRange) {
  Unit* shooter = still(13, 1, Vec2(625, 400));
  setAttack(shooter, 100);
  Unit* first = still(51, 2, Vec2(450, 1000));
  Unit* fallen = body(52, 2, Vec2(625, 1000));
  Unit* second = still(53, 2, Vec2(800, 1000));
  shooter->inRangeTargets = {first, fallen, second};
  board->drawCarpetBombing(shooter, 71034);
  tick(1.0f);
  EXPECT_GT(lost(first), 0);
  EXPECT_GT(lost(second), 0);

  // With nobody in range only the muzzle flash and the sound remain.
  shooter->inRangeTargets.clear();
  const size_t children = board->getChildrenCount();
  board->drawCarpetBombing(shooter, 71034);
  EXPECT_LE(board->getChildrenCount(), children + 1);
}

TEST_F(HeavyAreaTest, SunkenStrikesHitTheTargetOrEveryoneInRange) {
  Unit* shooter = still(15, 1, Vec2(625, 400));
  setAttack(shooter, 100);
  Unit* target = still(51, 2, Vec2(600, 1000));
  Unit* other = still(52, 2, Vec2(700, 1000));
  shooter->target = target;
  board->drawSunken(shooter, 70000);
  EXPECT_GT(lost(target), 0);
  EXPECT_EQ(lost(other), 0);
  shooter->inRangeTargets = {other};
  board->drawSunkenSkill(shooter, 71038);
  EXPECT_GT(lost(other), 0);
}

TEST_F(HeavyAreaTest, BlackHoleHitsWhomItPulled) {
  Unit* caster = still(90, 2, Vec2(625, 1400));
  Unit* pulled = still(1, 1, Vec2(500, 700), 3000);
  caster->inRangeTargets = {pulled};
  board->drawBlackhole(caster);
  tick(0.6f);
  EXPECT_NEAR(pulled->hp, 1000, 1);  // hp / 1.5 as true damage
  EXPECT_TRUE(board->isBuffCheckUnit(pulled, 27, false));
}

}  // namespace
}  // namespace battle_test
