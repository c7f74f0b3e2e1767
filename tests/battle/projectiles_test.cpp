// Projectiles: flight times, the arrow's turn, the fire arrow's patch, potion pools, the knife's
// hand, the particle budget of the balls, the multi-shot fan and the ice balls.
#include <cmath>

#include "battle/objects/EffectObject.h"
#include "engine/effects/ParticleSystem.h"
#include "engine/testing/ScriptedRandom.h"
#include "skill_board_fixture.h"

namespace battle_test {
namespace {

using engine::Vec2;

class ProjectileTest : public SkillBoardTest {
 protected:
  void SetUp() override {
    SkillBoardTest::SetUp();
    shooter = placeFighter(board, 2, 1, Vec2(600, 500));
    target = placeFighter(board, 60, 2, Vec2(600, 975));  // chest to chest 475 points above
    ASSERT_TRUE(shooter && target);
    shooter->target = target;
  }

  // Seconds until no sprite of the frame is left on the board, in whole frames.
  float flightOf(const std::string& frame) {
    for (int frame_ = 1; frame_ <= 600; ++frame_) {
      frames(1);
      if (spritesShowing(frame).empty()) return static_cast<float>(frame_) / 60.f;
    }
    return -1;
  }

  Unit* shooter = nullptr;
  Unit* target = nullptr;
};

TEST_F(ProjectileTest, BoltsFlyBySpeedArrowsAndFireBallsInFixedTimes) {
  struct Case {
    float speed;
    Vec2 targetAt;
    void (BattleBoard::*draw)(Unit*, int);
    const char* frame;
    float seconds;
  };
  const Case cases[] = {
      {1.0f, Vec2(600, 1450), &BattleBoard::drawBolt, "arrowSpr.png", 1.0f},  // 950 points
      {0.5f, Vec2(600, 1450), &BattleBoard::drawBolt, "arrowSpr.png", 0.5f},
      {1.0f, Vec2(600, 1450), &BattleBoard::drawArrow, "arrowSpr.png", 0.2f},
      {0.5f, Vec2(600, 600), &BattleBoard::drawArrow, "arrowSpr.png", 0.1f},
      {1.0f, Vec2(600, 1450), &BattleBoard::drawFireBall, "particleObj.png", 0.25f},
      {1.0f, Vec2(600, 2050), &BattleBoard::drawBullet, "bulletSpr.png", 1.0f},  // 1550 points
  };
  for (const Case& c : cases) {
    dataManager->battleSpeed = c.speed;
    target->setPosition(c.targetAt);
    (board->*c.draw)(shooter, 70000);
    ASSERT_EQ(spritesShowing(c.frame).size(), 1u) << c.frame;
    EXPECT_NEAR(flightOf(c.frame), c.seconds, 1.5f / 60.f) << c.frame << " at " << c.speed;
  }
}

TEST_F(ProjectileTest, ArrowTurnsFromAboveTheLineByTheDirectionOfTheShot) {
  // Straight above: the left-hand rule, from a to a - 30.
  board->drawArrow(shooter, 70000);
  engine::Sprite* arrow = spritesShowing("arrowSpr.png").at(0);
  const float a = board->getArrowAngle(shooter->getPosition() + Vec2(0, 24), target->getPosition() + Vec2(0, 24)) + 30.f;
  EXPECT_FLOAT_EQ(arrow->getRotation(), a);
  frames(11);  // the first frame shows the start: 10 of the flight's 12 frames have passed
  EXPECT_NEAR(arrow->getRotation(), a - 30.f * 10.f / 12.f, 1e-3f);
  frames(5);

  // To the right: from a - 60 to a.
  target->setPosition(Vec2(900, 500));
  board->drawArrow(shooter, 70000);
  arrow = spritesShowing("arrowSpr.png").at(0);
  const float b = board->getArrowAngle(shooter->getPosition() + Vec2(0, 24), target->getPosition() + Vec2(0, 24)) + 30.f;
  EXPECT_FLOAT_EQ(arrow->getRotation(), b - 60.f);
}

TEST_F(ProjectileTest, FireArrowFliesAtADeadTargetAndLaysItsPatchWhereAPlainArrowIsNotShot) {
  target->isAlive = false;
  board->drawArrow(shooter, 70000);
  EXPECT_TRUE(spritesShowing("arrowSpr.png").empty());

  engine::testing::ScriptedRandom random({30});
  board->drawArrow(shooter, 71002);
  ASSERT_EQ(spritesShowing("fireArrowSpr01.png").size(), 1u);
  run(0.25f);
  ASSERT_EQ(board->groundEffects.size(), 1u);
  EffectObject* patch = board->groundEffects.at(0);
  EXPECT_EQ(patch->kind, EffectObject::FirePatch);
  EXPECT_EQ(patch->lifeTime, 30);
  EXPECT_EQ(patch->getPosition(), target->getPosition() + Vec2(0, 24));
  EXPECT_EQ(random.ranges().at(0), std::make_pair(15.0, 55.0));
}

TEST_F(ProjectileTest, PotionBottlesLayTheirPoolAndOtherSkillsLandWithoutEffect) {
  shooter->classId = 11;
  for (int code : {71025, 71026, 71027, 71028, 71030}) {
    board->drawBottle(shooter, code);
    run(2.f);
  }
  ASSERT_EQ(board->groundEffects.size(), 4u);  // the pools lie on one spot, one of each kind
  for (int kind = 1; kind <= 4; ++kind) {
    EXPECT_EQ(board->groundEffects.at(static_cast<size_t>(kind - 1))->kind, kind);
    EXPECT_EQ(board->groundEffects.at(static_cast<size_t>(kind - 1))->lifeTime, 25);
    EXPECT_EQ(board->groundEffects.at(static_cast<size_t>(kind - 1))->getLocalZOrder(), 10);
  }
}

TEST_F(ProjectileTest, AnAlchemistsBasicAttackHealsAnAllyAndHurtsAnEnemy) {
  shooter->classId = 11;
  Unit* ally = placeFighter(board, 1, 1, Vec2(650, 700));
  ally->maxHp = 1e6;
  ally->hp = 10;
  target->hp = target->maxHp = 1e6;
  shooter->target = ally;
  board->drawBottle(shooter, 70000);
  shooter->target = target;
  board->drawBottle(shooter, 70000);
  run(2.f);
  EXPECT_GT(ally->hp, 10);
  EXPECT_LT(target->hp, 1e6);
  EXPECT_TRUE(board->groundEffects.empty());
}

TEST_F(ProjectileTest, KnivesLeaveFromTheHandOnlyForTheFirstFourFacings) {
  const Vec2 hands[] = {{-10, 5}, {-10, 15}, {10, 15}, {10, 5}, {0, 0}, {0, 0}, {0, 0}, {0, 0}};
  for (int facing = 0; facing < 8; ++facing) {
    shooter->facing = facing;
    board->drawKnife(shooter, 71022);
    const auto knives = spritesShowing("throwingKnifeSpr_01.png");
    ASSERT_EQ(knives.size(), 1u);
    EXPECT_EQ(knives[0]->getPosition(), shooter->getPosition() + Vec2(0, 24) + hands[facing]) << facing;
    knives[0]->removeFromParent();
  }
}

TEST_F(ProjectileTest, FireBallCarriesAParticleWithinTheBudgetAndGivesItBack) {
  dataManager->maxParticleCount = 1;
  board->drawFireBall(shooter, 70000);
  EXPECT_EQ(board->budgets.particleCount, 1);
  board->drawFireBall(shooter, 70000);  // the budget is spent: no trail, the ball still flies
  EXPECT_EQ(board->budgets.particleCount, 1);
  EXPECT_EQ(spritesShowing("particleObj.png").size(), 2u);
  run(0.4f);
  EXPECT_EQ(board->budgets.particleCount, 0);
  EXPECT_TRUE(spritesShowing("particleObj.png").empty());
}

// The burst is drawn where the ball is when it lands: the ball is read before it leaves the board.
TEST_F(ProjectileTest, FireBallBurstsAtItsLandingPoint) {
  dataManager->maxParticleCount = 10;
  board->drawFireBall(shooter, 70000);
  run(0.27f);
  int bursts = 0;
  for (engine::Node* child : board->getChildren()) {
    if (dynamic_cast<engine::ParticleSystem*>(child) && child->getPosition() == target->getPosition() + Vec2(0, 24)) ++bursts;
  }
  EXPECT_EQ(bursts, 1);
}

TEST_F(ProjectileTest, MultiShotSendsElevenBoltsOf350PointsWithAThirdOfTheDamage) {
  shooter->goalPoint = shooter->getPosition() + Vec2(0, 35);
  const double value = shooter->getAttackDamageValue(71004);
  board->drawMultiShot(shooter, 71004);
  ASSERT_EQ(board->bolts.size(), 11u);
  const Vec2 start = shooter->getPosition() + Vec2(0, 24);
  for (BoltObject* bolt : board->bolts) {
    EXPECT_EQ(bolt->damage, std::max(2, static_cast<int>(std::floor(value / 3))));
    EXPECT_EQ(bolt->side, 1);
    EXPECT_EQ(bolt->getPosition(), start);
    EXPECT_TRUE(bolt->isActive);
  }
  std::vector<BoltObject*> fan(board->bolts.begin(), board->bolts.end());
  std::vector<engine::RefPtr<BoltObject>> held(fan.begin(), fan.end());
  run(0.55f);
  for (BoltObject* bolt : fan) {
    EXPECT_NEAR(start.distance(bolt->getPosition()), 350.f, 1e-2f);
    EXPECT_FALSE(bolt->isActive);
  }
}

TEST_F(ProjectileTest, MultiShotAtItsOwnSpotStillFansOut) {
  shooter->goalPoint = shooter->getPosition();
  board->drawMultiShot(shooter, 71004);
  std::vector<engine::RefPtr<BoltObject>> held(board->bolts.begin(), board->bolts.end());
  run(0.55f);
  for (const auto& bolt : held) {
    EXPECT_FALSE(std::isnan(bolt->getPositionX()) || std::isnan(bolt->getPositionY()));
    EXPECT_NEAR((shooter->getPosition() + Vec2(0, 24)).distance(bolt->getPosition()), 350.f, 1e-2f);
  }
}

TEST_F(ProjectileTest, IceBallsCurveToEveryGatheredUnitAndTheBlizzardPlaysEvenWithoutOne) {
  dataManager->maxParticleCount = 10;
  Unit* second = placeFighter(board, 60, 2, Vec2(400, 900));
  shooter->inRangeTargets = {target, second};
  board->drawFrozen(shooter, 71018);
  EXPECT_EQ(spritesShowing("particleObj.png").size(), 2u);
  EXPECT_EQ(board->budgets.particleCount, 3);  // two trails and the blizzard
  run(0.3f);
  EXPECT_TRUE(spritesShowing("particleObj.png").empty());
  EXPECT_EQ(board->budgets.particleCount, 0);

  shooter->inRangeTargets.clear();
  board->drawFrozen(shooter, 71018);
  EXPECT_EQ(board->budgets.particleCount, 1);
  run(0.3f);
  EXPECT_EQ(board->budgets.particleCount, 0);
}

TEST_F(ProjectileTest, NothingIsShotWithoutAShooterOrALivingTarget) {
  shooter->target.reset();
  const size_t before = board->getChildrenCount();
  for (auto draw : {&BattleBoard::drawArrow, &BattleBoard::drawBolt, &BattleBoard::drawBullet, &BattleBoard::drawStone,
                    &BattleBoard::drawKnife, &BattleBoard::drawFireBall, &BattleBoard::drawBottle}) {
    (board->*draw)(shooter, 70000);
    (board->*draw)(nullptr, 70000);
  }
  EXPECT_EQ(board->getChildrenCount(), before);
}

// The shot holds the shooter and the target it was aimed at until it lands: a fighter that leaves
// the board for good meanwhile stays alive for the impact (which finds it gone and drops the hit) and
// is let go once the shot is over. With both still there the hit lands.
TEST_F(ProjectileTest, ShooterAndTargetLeavingDuringTheFlightAreHeldUntilTheArrival) {
  const struct {
    const char* kind;
    void (BattleBoard::*draw)(Unit*, int);
  } shots[] = {{"arrow", &BattleBoard::drawArrow},   {"bolt", &BattleBoard::drawBolt},
               {"stone", &BattleBoard::drawStone},   {"knife", &BattleBoard::drawKnife},
               {"fire ball", &BattleBoard::drawFireBall}, {"bottle", &BattleBoard::drawBottle}};
  for (const auto& shot : shots) {
    for (const bool leave : {false, true}) {
      SCOPED_TRACE(testing::Message() << shot.kind << (leave ? ", both leave" : ", both stay"));
      Unit* from = placeFighter(board, 2, 1, Vec2(600, 500));
      Unit* to = placeFighter(board, 60, 2, Vec2(650, 900));
      ASSERT_TRUE(from && to);
      to->maxHp = to->hp = 1e9;
      from->target = to;
      engine::WeakRef<Unit> shooterRef(from), targetRef(to);
      (board->*shot.draw)(from, 70000);
      if (!leave) {
        run(3.f);  // the slowest, the bottle, flies 1.2 s here
        EXPECT_LT(to->hp, 1e9) << "the hit lands";
      }
      for (Unit* gone : {from, to}) {
        gone->resetThisUnit();
        gone->isOnBoard = false;
        gone->removeFromParent();
        board->units.eraseObject(gone);
      }
      if (!leave) continue;
      frames(1);  // the autorelease pool drains: only the shot holds them now
      ASSERT_TRUE(shooterRef.get() && targetRef.get()) << "the shot must hold both until it lands";
      run(3.f);
      EXPECT_EQ(shooterRef.get(), nullptr) << "let go after the arrival";
      EXPECT_EQ(targetRef.get(), nullptr) << "let go after the arrival";
    }
  }
}

}  // namespace
}  // namespace battle_test
