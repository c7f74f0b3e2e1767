// Skill casts: the cast animation by code and class, the table rows, the class branches (volleys,
// dashes, the scout's bolt), the fallback to a plain attack, the summon spot, and battle time.
#include <algorithm>
#include <string>

#include "act_fixture.h"
#include "battle/skills/CastAnimations.h"
#include "battle/skills/SkillCastTable.h"
#include "engine/audio/HeadlessAudio.h"

namespace battle_test {
namespace {

using engine::Vec2;
using SkillDispatchTest = ActTest;

constexpr int kSoldier = 1;
constexpr int kScout = 3;
constexpr int kKnight = 9;
constexpr int kCannoneer = 13;
constexpr int kNecromancer = 14;
constexpr int kMeister = 19;
constexpr int kGoblin = 51;

TEST(CastAnimationTest, CodesPickTheirAnimationByClass) {
  struct Case {
    int code, classId;
    CastAnimation expected;
  };
  // Several codes appear with two classes to show that the class decides: 71004 gives Skill0 for
  // class 3 but Attack for class 1. The code 99999 checks the fallback to Attack.
  const Case cases[] = {
      {71004, 3, CastAnimation::Skill0},
      {71004, 1, CastAnimation::Attack},
      {71005, 4, CastAnimation::Throw},
      {71008, 4, CastAnimation::Skill0},
      {71008, 5, CastAnimation::Charge},
      {71021, 76, CastAnimation::Skill2},
      {71021, 1, CastAnimation::Attack},
      {71025, 11, CastAnimation::Attack},
      {71025, 1, CastAnimation::Throw},
      {71043, 16, CastAnimation::Skill0},
      {71051, 19, CastAnimation::Skill0},
      {71057, 22, CastAnimation::Skill0},
      {71060, 22, CastAnimation::Skill3},
      {71060, 59, CastAnimation::Attack},
      {71001, 1, CastAnimation::Attack},
      {71066, 24, CastAnimation::Charge},
      {71084, 90, CastAnimation::Attack},
      {99999, 1, CastAnimation::Attack},
      // Monsters have no charge or throw frames: they attack.
      {71010, 60, CastAnimation::Attack},
      {71010, 32, CastAnimation::Charge},
      {71005, 50, CastAnimation::Attack},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(castAnimationFor(c.code, c.classId), c.expected) << c.code << " by class " << c.classId;
  }
}

TEST(SkillCastTableTest, RowsApplyToAnyCasterButTheCastleMachine) {
  const SkillCastRow* heal = findSkillCastRow(71062, kSoldier);
  ASSERT_NE(heal, nullptr);
  EXPECT_FLOAT_EQ(heal->hold, 0.75f);
  EXPECT_TRUE(heal->magicCircle);
  EXPECT_NE(findSkillCastRow(71051, kMeister), nullptr);
  // The same code has a row for class 19 and none for class 1, so the lookup must take the
  // caster's class into account.
  EXPECT_EQ(findSkillCastRow(71051, kSoldier), nullptr);
  const SkillCastRow* global = findSkillCastRow(71069, kSoldier);
  ASSERT_NE(global, nullptr);
  // This row acts at once and has no delayed part, so code that uses a row has to accept a null
  // delayed entry.
  EXPECT_EQ(global->delayed, nullptr);
  EXPECT_NE(global->atOnce, nullptr);
  for (int code : {71001, 71002, 71003, 71004, 71006, 71012, 71014, 71015, 71016, 71021, 71023,
                   71029, 71030, 71032, 71033, 71034, 71041, 71057, 71080, 71081, 71085, 70000}) {
    EXPECT_EQ(findSkillCastRow(code, kSoldier), nullptr) << code;
  }
}

TEST_F(SkillDispatchTest, ASoldierCastingTheScoutsBoltFallsBackToAPlainAttack) {
  Unit* soldier = addFighter(kSoldier, 1, {625, 300});
  Unit* enemy = addFighter(kGoblin, 2, {625, 330});
  soldier->target = enemy;
  // A value other than zero is needed here, or the check for 0 after the cast would prove nothing.
  soldier->chargeTimer = 30;
  board->toSkillAction(soldier, 71003);
  EXPECT_EQ(soldier->actionState, 7) << "the attack step with a skill code";
  EXPECT_EQ(soldier->chargeTimer, 0.f);
  EXPECT_EQ(soldier->getNumberOfRunningActions(), 1) << "only the strike waits on the unit";

  Unit* scout = addFighter(kScout, 1, {700, 300});
  scout->target = enemy;
  // This counts all children of the board, not just bolts. It is taken after both fighters are
  // placed, so they do not add to the growth.
  const size_t bolts = board->getChildren().size();
  board->toSkillAction(scout, 71003);
  frames(12);  // 0.15 s and one frame
  EXPECT_GT(board->getChildren().size(), bolts) << "the scout shoots its bolt";
}

TEST_F(SkillDispatchTest, ANecromancerFacingDownSetsItsSummonSpotAboveAndTurnsToIt) {
  Unit* necromancer = addFighter(kNecromancer, 1, {625, 300});
  necromancer->setDirection({625, 200});
  // The starting direction has to be confirmed first: a necromancer already facing 4 would pass
  // the later check without turning. The spot lies 9 points above the caster, from 300 to 309.
  ASSERT_EQ(necromancer->facing, 0);
  board->toSkillAction(necromancer, 71035);
  EXPECT_EQ(necromancer->goalPoint, Vec2(625, 309));
  EXPECT_EQ(necromancer->facing, 4);
  EXPECT_EQ(necromancer->actionState, 7);
}

// Four volleys: three passes schedule a repeat at half lead (4 -> 3 -> 2 -> 1), the fourth the
// final sequence; only the first shows the charge burst.
TEST_F(SkillDispatchTest, ACannoneerFiresItsVolleysOneAfterAnother) {
  Unit* cannoneer = addFighter(kCannoneer, 1, {625, 300});
  Unit* enemy = addFighter(kGoblin, 2, {625, 700});
  // The enemy must not act, so that the volleys alone drive the test.
  enemy->canAct = false;
  cannoneer->target = enemy;
  cannoneer->inRangeTargets.emplace_back(enemy);
  cannoneer->repeatKind = 1;
  cannoneer->repeatCount = 4;
  // State 3 is what the loop below watches: it stays through the volleys and becomes 1 when the
  // last one is over.
  cannoneer->decisionState = 3;
  board->toSkillAction(cannoneer, 71034);
  // The first pass runs inside toSkillAction itself, so the count is down to 3 before any frame
  // has passed.
  EXPECT_EQ(cannoneer->repeatCount, 3);
  EXPECT_EQ(board->budgets.particleCount, 1) << "the charge burst of the first pass";
  std::vector<int> counts{cannoneer->repeatCount};
  // The limit of 300 frames, 5 seconds, ends the loop even if the state never changes; the last
  // check then fails instead of the test hanging.
  for (int frame = 0; frame < 300 && cannoneer->decisionState == 3; ++frame) {
    frames(1);
    // Only changes are stored, one look per frame, so the list shows the order of the passes and
    // not their timing. Two passes within one frame would leave a gap and fail the comparison.
    if (cannoneer->repeatCount != counts.back()) counts.push_back(cannoneer->repeatCount);
  }
  EXPECT_EQ(counts, (std::vector<int>{3, 2, 1}));
  EXPECT_EQ(cannoneer->decisionState, 1);
}

TEST_F(SkillDispatchTest, AKnightDashesNinetyUnitsAPassWithAStepSoundAndNoChargeBurst) {
  Unit* knight = addFighter(kKnight, 1, {625, 300});
  Unit* enemy = addFighter(kGoblin, 2, {625, 500});  // board distance 400
  enemy->canAct = false;
  knight->target = enemy;
  board->toSkillAction(knight, 71021);
  EXPECT_EQ(board->budgets.particleCount, 0);
  // A step of 0.1 s takes six frames; the seventh is needed because an action's first frame only
  // shows its start.
  frames(7);  // one 0.1 s step
  EXPECT_NEAR(knight->getPositionY(), 345, 0.5) << "90 board units up is 45 high";
  const auto& calls = audio().calls();
  EXPECT_GE(
      std::count_if(calls.begin(), calls.end(), [](const auto& call) { return call.file == "sound/se_walk.wav"; }), 1);
}

TEST_F(SkillDispatchTest, ATransformedCasterPlaysItsCompanionsAttack) {
  Unit* meister = addFighter(kMeister, 1, {625, 300});
  Unit* enemy = addFighter(kGoblin, 2, {625, 330});
  auto* machine = new Unit();
  ASSERT_TRUE(machine->init(32, 1, 999, {0, 0}, 1, false));
  // The pool takes over the reference that new created, so the test does not delete the machine.
  machine->autorelease();
  meister->companion = machine;
  meister->isTransformed = true;
  meister->target = enemy;
  board->toSkillAction(meister, 71013);
  // The cast needs a frame to run before the body sprite is read.
  frames(1);
  ASSERT_NE(meister->bodySprite, nullptr);
  EXPECT_NE(meister->bodySprite->getSpriteFrameName().find("castleMachine_att"), std::string::npos)
      << meister->bodySprite->getSpriteFrameName();
}

TEST_F(SkillDispatchTest, FastSpeedHalvesTheCastAndItsHold) {
  struct Case {
    float speed;
    int readyAfterFrames;  // 8 frames of 0.064 s and a hold of 0.15 s, times the speed
  };
  // At full speed 8 x 0.064 + 0.15 = 0.662 s, about 40 frames; at 0.5 it is 0.331 s, about 20. The
  // checks look two frames before and two after. If only the animation were halved, the cast would
  // take 0.406 s, over 24 frames, and miss the second check at frame 22.
  for (const Case c : {Case{1.f, 40}, Case{0.5f, 20}}) {
    dataManager->battleSpeed = c.speed;
    Unit* me = addFighter(kSoldier, 1, {625, 300});
    me->decisionState = 3;
    board->toSkillAction(me, 71013);
    ASSERT_EQ(me->actionState, 7);
    frames(c.readyAfterFrames - 2);
    EXPECT_EQ(me->decisionState, 3) << c.speed;
    frames(4);
    EXPECT_EQ(me->decisionState, 1) << c.speed;
    me->isAlive = false;
  }
}

// The global effect itself is the global cast's: the owner only shows that it casts.
TEST_F(SkillDispatchTest, AGlobalSkillsOwnerPlaysTheCastTheRisingParticlesAndTheMagicCircle) {
  Unit* wizard = addFighter(25, 1, {625, 300});
  // Taken once the wizard is on the board, so the loop below looks only at nodes that the cast
  // added.
  const size_t before = board->getChildren().size();
  board->toSkillAction(wizard, 71070);
  EXPECT_EQ(board->budgets.particleCount, 2) << "the rising particles and the charge burst";
  EXPECT_EQ(wizard->getNumberOfRunningActions(), 0) << "nothing waits on the caster";
  bool circle = false;
  for (size_t i = before; i < board->getChildren().size(); ++i) {
    // The circle is recognised by its place in the drawing order, one below the caster.
    circle = circle || board->getChildren().at(i)->getLocalZOrder() == wizard->getLocalZOrder() - 1;
  }
  EXPECT_TRUE(circle);
  EXPECT_EQ(wizard->actionState, 7);
}

TEST_F(SkillDispatchTest, AMissingTargetForTheMultiShotTakesTheNearestOrGivesUp) {
  Unit* scout = addFighter(kScout, 1, {625, 300});
  // Starting from 3 makes the return to 1 visible when the cast finds nobody to aim at.
  scout->decisionState = 3;
  board->toSkillAction(scout, 71004);
  EXPECT_EQ(scout->actionState, 0);
  EXPECT_EQ(scout->decisionState, 1);
  Unit* enemy = addFighter(kGoblin, 2, {625, 600});
  board->toSkillAction(scout, 71004);
  // The scout was never given a target, so the cast itself must have chosen this enemy and copied
  // its position into goalPoint.
  EXPECT_EQ(scout->target.get(), enemy);
  EXPECT_EQ(scout->goalPoint, Vec2(625, 600));
  EXPECT_EQ(scout->actionState, 7);
}

}  // namespace
}  // namespace battle_test
