// The damage formula's arithmetic and its draws, step by step.
#include <gtest/gtest.h>

#include <cmath>
#include <utility>
#include <vector>

#include "battle/combat/DamageFormula.h"
#include "engine/testing/ScriptedRandom.h"

using engine::testing::ScriptedRandom;

namespace {

using Range = std::pair<double, double>;
// The bounds are inclusive, so this is one of 100 values. The tests recognise a draw by its range.
const Range kDodgeDraw{0, 99};
const Range kCriticalDraw{0, 2999};
// The same range as the critical draw, so these two can be told apart only by their place in the
// sequence.
const Range kBlockDraw{0, 2999};
const Range kEvasionDraw{0, 999};

// A victim at full health with no defence, no statuses and a speed that never evades.
DamageFormulaInput plainHit() {
  DamageFormulaInput in;
  // With a chance of 0 no draw can be critical, and the equal ranks below add no rank gap. Each
  // test then changes just the fields it is about.
  in.critical = 0;
  in.attackerRank = 2;
  in.victimRank = 2;
  in.victimHp = 100;
  in.victimMaxHp = 100;
  in.victimSpeed = 8;
  return in;
}

// The share of a hit that defence keeps: 1 - (w + 0.01 D F), capped.
double keptShare(double u, double defenceTimesFactor) {
  // For u below 1 the logarithm is negative, and for 0 it is minus infinity; the outer maximum
  // turns both into no reduction. For u = 20 the result is about 0.138.
  const double w = std::max(0.0, 0.5 * std::log(u) / 10.819778284410283);
  // The constants are 0.01 and 0.95 as floats widened to double. Writing the plain double values
  // would shift the results by more than the comparisons allow.
  return 1.0 - std::min(w + 0.009999999776482582 * defenceTimesFactor, 0.949999988079071);
}

}  // namespace

TEST(DamageFormula, PlainHitTakesOnlyTheCriticalDrawAndKeepsItsValue) {
  // The critical draw is taken even when the chance is 0, so one value must be scripted. No dodge,
  // block or evasion draw may follow it.
  ScriptedRandom random({2999});
  const DamageFormulaResult result = applyDamageFormula(plainHit(), 250.0);
  EXPECT_EQ(result.damage, 250.0);
  EXPECT_EQ(result.outcome, DamageOutcome::Dealt);
  EXPECT_FALSE(result.critical);
  EXPECT_EQ(random.ranges(), (std::vector<Range>{kCriticalDraw}));
}

TEST(DamageFormula, MultiplierTable) {
  struct Case {
    const char* name;
    void (*set)(DamageFormulaInput&);
    // Kept as a float and widened only at the comparison, and sums such as 1.f + 0.6f are written
    // out, so that the rounding matches exactly.
    float multiplier;
  };
  // The bonuses are added to a base of 1, which attUp raises to 2 and attDown lowers to 0.5.
  // Berserker adds 2 and so gives 3; bullets add 0.4 a level up to level 5.
  const Case cases[] = {
      {"attUp", [](DamageFormulaInput& in) { in.attackUp = true; }, 2.f},
      {"attDown", [](DamageFormulaInput& in) { in.attackDown = true; }, 0.5f},
      {"attUp wins over attDown", [](DamageFormulaInput& in) { in.attackUp = in.attackDown = true; }, 2.f},
      {"berserker", [](DamageFormulaInput& in) { in.berserker = true; }, 3.f},
      {"meister on a transformed victim", [](DamageFormulaInput& in) { in.meisterOnTransformed = true; }, 1.5f},
      {"71001", [](DamageFormulaInput& in) { in.code = 71001; }, 2.f},
      {"71012", [](DamageFormulaInput& in) { in.code = 71012; }, 2.f},
      {"71003", [](DamageFormulaInput& in) { in.code = 71003; }, 1.5f},
      {"71021", [](DamageFormulaInput& in) { in.code = 71021; }, 1.5f},
      {"71022", [](DamageFormulaInput& in) { in.code = 71022; }, 1.f + 0.6f},
      {"71023", [](DamageFormulaInput& in) { in.code = 71023; }, 3.f},
      {"71030", [](DamageFormulaInput& in) { in.code = 71030; }, 2.5f},
      {"71057", [](DamageFormulaInput& in) { in.code = 71057; }, 2.5f},
      {"other skill", [](DamageFormulaInput& in) { in.code = 71002; }, 1.f},
      {"bullet 1", [](DamageFormulaInput& in) { in.bulletLevel = 1; }, 1.f + 0.4f},
      {"bullet 3", [](DamageFormulaInput& in) { in.bulletLevel = 3; }, 1.f + 1.2f},
      {"bullet 5", [](DamageFormulaInput& in) { in.bulletLevel = 5; }, 3.f},
      {"bullet 6 adds nothing", [](DamageFormulaInput& in) { in.bulletLevel = 6; }, 1.f},
      {"everything", [](DamageFormulaInput& in) {
         // Together they make 2 + 2 + 0.5 + 0.6 + 0.8 = 5.9. Multiplying the single factors would
         // give 25.92, so this case shows that they add up.
         in.attackUp = in.berserker = in.meisterOnTransformed = true;
         in.code = 71022;
         in.bulletLevel = 2;
       }, 2.f + 2.f + 0.5f + 0.6f + 0.8f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScriptedRandom random({2999});
    DamageFormulaInput in = plainHit();
    c.set(in);
    EXPECT_EQ(applyDamageFormula(in, 100.0).damage, 100.0 * static_cast<double>(c.multiplier));
  }
}

TEST(DamageFormula, CriticalAddsOneAndAHalfBelowTheChance) {
  struct Case {
    bool attackUp, attackDown;
    int draw;
    double damage;
    bool critical;
  };
  // The 1.5 is added to the multiplier like the other bonuses: 1 + 1.5 = 2.5, and with attDown 0.5
  // + 1.5 = 2.0 instead of half of 2.5. A draw equal to the chance is no longer critical.
  const Case cases[] = {
      {false, false, 99, 250.0, true},   // below 100 of 3000
      {false, false, 100, 100.0, false},
      {true, false, 0, 350.0, true},     // 3.5 with attUp
      {false, true, 0, 200.0, true},     // 2.0 with attDown
  };
  for (const Case& c : cases) {
    ScriptedRandom random({double(c.draw)});
    DamageFormulaInput in = plainHit();
    in.critical = 100;
    in.attackUp = c.attackUp;
    in.attackDown = c.attackDown;
    const DamageFormulaResult result = applyDamageFormula(in, 100.0);
    EXPECT_EQ(result.damage, c.damage);
    EXPECT_EQ(result.critical, c.critical);
  }
}

TEST(DamageFormula, DodgeWhenHurtDrawsFirstAndOnlyWithThePassive) {
  // The maximum is 100, so hp reads as a percentage. The limits belong to the stronger step:
  // exactly 50 has a chance of 5, exactly 30 a chance of 10 and exactly 5 a chance of 25, while 31
  // and 6 stay in the step above.
  struct Case {
    double hp;
    int draw;
    bool dodged;
  };
  // Chances 5, 10 and 25 in 100 below 50 %, 30 % and 5 % of the hit points; none above 50 %.
  const Case cases[] = {
      {50, 4, true}, {50, 5, false}, {31, 4, true},  {30, 9, true},   {30, 10, false},
      {6, 9, true},  {5, 24, true},  {5, 25, false}, {51, 0, false},  {100, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.hp);
    // The second value is for the critical draw, which follows only when the hit was not dodged.
    ScriptedRandom random({double(c.draw), 2999});
    DamageFormulaInput in = plainHit();
    in.dodgesWhenHurt = true;
    in.victimHp = c.hp;
    const DamageFormulaResult result = applyDamageFormula(in, 100.0);
    EXPECT_EQ(result.outcome, c.dodged ? DamageOutcome::Dodged : DamageOutcome::Dealt);
    EXPECT_EQ(result.damage, c.dodged ? 0.0 : 100.0);
    // With the passive the draw is taken at any health, even at 100 where no value can dodge.
    // Leaving it out there would shift all later draws.
    EXPECT_EQ(random.draws().front().low, kDodgeDraw.first);
    EXPECT_EQ(random.draws().front().high, kDodgeDraw.second);
  }
  // Without the passive even a victim with 1 hit point causes no dodge draw.
  ScriptedRandom random({2999});
  DamageFormulaInput in = plainHit();
  in.victimHp = 1;
  applyDamageFormula(in, 100.0);
  EXPECT_EQ(random.ranges(), (std::vector<Range>{kCriticalDraw}));
}

TEST(DamageFormula, HarderHitsWhenHurtUseTheWidenedFactor) {
  // The steps are the same as for dodging, with the limits included: 50 gives 1.1, 30 gives 1.5
  // and 5 gives 2. The long value is 1.1 as a float widened to double, and the comparison below is
  // exact.
  const std::pair<double, double> cases[] = {
      {40, 1.100000023841858}, {50, 1.100000023841858}, {30, 1.5}, {6, 1.5}, {5, 2.0}, {0, 2.0}, {51, 1.0}};
  for (const auto& [hp, factor] : cases) {
    SCOPED_TRACE(hp);
    ScriptedRandom random({2999});
    DamageFormulaInput in = plainHit();
    in.takesMoreWhenHurt = true;
    in.victimHp = hp;
    EXPECT_EQ(applyDamageFormula(in, 100.0).damage, 100.0 * factor);
  }
}

TEST(DamageFormula, DefenceAndRankGapReduceTheHit) {
  struct Case {
    const char* name;
    // The gap is the victim's rank less the attacker's, with both held at 20 first: 25 against 19
    // counts as 20 against 19, a gap of 1. A stronger attacker gains nothing from it.
    int defence, victimRank, attackerRank;
    // The rank gap enters only the logarithm, so its 39 takes about 17 % although the defence is
    // 0. Defence enters both parts: 100 would take 0.21 + 1.0, which the cap brings down to 95 %.
    double u, kept;
  };
  const Case cases[] = {
      {"defence 20", 20, 2, 2, 20, keptShare(20, 20)},
      {"defence 100 is capped at 95 %", 100, 2, 2, 100, 1.0 - 0.949999988079071},
      {"rank gap 1 gives 39", 0, 3, 2, 39, keptShare(39, 0)},
      {"higher attacker gives no gap", 0, 2, 9, 0, 1.0},
      {"ranks count up to 20", 0, 25, 19, 39, keptShare(39, 0)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScriptedRandom random({2999});
    DamageFormulaInput in = plainHit();
    in.defence = c.defence;
    in.victimRank = c.victimRank;
    in.attackerRank = c.attackerRank;
    EXPECT_DOUBLE_EQ(applyDamageFormula(in, 1000.0).damage, 1000.0 * c.kept);
  }
  // The Part's figures: defence 20 keeps about 66.2 %.
  EXPECT_NEAR(keptShare(20, 20), 1 - 0.33844, 1e-5);
}

TEST(DamageFormula, DefenceFactorOfTransformDefUpDefDownAndAggro) {
  struct Case {
    const char* name;
    void (*set)(DamageFormulaInput&);
    double factor, aggro;
  };
  // The factor starts at 1, transforming adds 2 and defUp adds 1.5, so both give 4.5 and not 3 *
  // 2.5. Aggro leaves the factor alone and adds a flat tenth to the reduction.
  const Case cases[] = {
      {"transform", [](DamageFormulaInput& in) { in.victimTransformed = true; }, 3.0, 0},
      {"defUp", [](DamageFormulaInput& in) { in.defenceUp = true; }, 2.5, 0},
      {"defDown", [](DamageFormulaInput& in) { in.defenceDown = true; }, 0.5, 0},
      {"defUp wins over defDown", [](DamageFormulaInput& in) { in.defenceUp = in.defenceDown = true; }, 2.5, 0},
      {"transform and defUp", [](DamageFormulaInput& in) { in.victimTransformed = in.defenceUp = true; }, 4.5, 0},
      {"aggro", [](DamageFormulaInput& in) { in.aggro = true; }, 1.0, 0.10000000149011612},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScriptedRandom random({2999});
    DamageFormulaInput in = plainHit();
    in.defence = 10;
    c.set(in);
    // The factor counts in the logarithm and in the linear part. When transformed, u = 30 gives
    // 0.157 + 0.3 = 0.457, so about 543 of 1000 remain.
    const double u = 10 * c.factor;
    const double w = 0.5 * std::log(u) / 10.819778284410283;
    // No cap is needed here: even a factor of 4.5 reaches only about 0.63.
    const double r = w + 0.009999999776482582 * 10 * c.factor + c.aggro;
    EXPECT_DOUBLE_EQ(applyDamageFormula(in, 1000.0).damage, 1000.0 - r * 1000.0);
  }
}

TEST(DamageFormula, BlockAboveThreeHundred) {
  // Each defence used here is far beyond the 95 % cap, so an unblocked hit keeps a twentieth.
  const double kept = 1 - 0.949999988079071;
  struct Case {
    int defence;
    std::vector<double> script;  // critical, then block
    DamageOutcome outcome;
    double damage;
  };
  // The chance is the defence less 300, out of 3000, and stops at 600: 400 blocks on a draw of 99
  // but not on 100, and 901 and 5000 both fail at 600. A hit brought below 1 still counts as
  // Dealt, with damage 0.
  const Case cases[] = {
      {300, {2999}, DamageOutcome::Dealt, 1000.0 * kept},  // no block draw at 300
      {301, {2999, 0}, DamageOutcome::Blocked, 0},         // a chance of 1 in 3000
      {301, {2999, 1}, DamageOutcome::Dealt, 1000.0 * kept},
      {400, {2999, 99}, DamageOutcome::Blocked, 0},
      {400, {2999, 100}, DamageOutcome::Dealt, 1000.0 * kept},
      {901, {2999, 599}, DamageOutcome::Blocked, 0},
      // Not blocked past 900: the hit first loses u - 900.
      {901, {2999, 600}, DamageOutcome::Dealt, 999.0 * kept},
      {5000, {2999, 600}, DamageOutcome::Dealt, 0},  // 1000 - 4100 is below 1
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.defence);
    ScriptedRandom random;
    for (double v : c.script) random.push(v);
    DamageFormulaInput in = plainHit();
    in.defence = c.defence;
    const DamageFormulaResult result = applyDamageFormula(in, 1000.0);
    EXPECT_EQ(result.outcome, c.outcome);
    EXPECT_DOUBLE_EQ(result.damage, c.damage);
    // The number of draws has to match the script, so a block draw at a defence of 300 would fail
    // the test even if the damage were right.
    EXPECT_EQ(random.draws().size(), c.script.size());
  }
}

TEST(DamageFormula, SpeedEvasionFromFourteen) {
  struct Case {
    int speed;
    bool draws;
    int draw;
    bool evaded;
  };
  // The chance is the speed less 15, out of 1000, and stops at 300: 16 evades only on 0, and 400
  // no better than 315. At 14 and 15 the draw is taken although it cannot succeed; at 13 there is
  // none.
  const Case cases[] = {
      {13, false, 0, false}, {14, true, 0, false}, {15, true, 0, false}, {16, true, 0, true},
      {16, true, 1, false},  {315, true, 299, true}, {400, true, 299, true}, {400, true, 300, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.speed);
    ScriptedRandom random({2999});
    // A second value is scripted only where an evasion draw is expected.
    if (c.draws) random.push(c.draw);
    DamageFormulaInput in = plainHit();
    in.victimSpeed = c.speed;
    const DamageFormulaResult result = applyDamageFormula(in, 100.0);
    EXPECT_EQ(result.outcome, c.evaded ? DamageOutcome::Evaded : DamageOutcome::Dealt);
    // An evaded hit still takes 1, unlike a dodged or blocked one, which takes 0.
    EXPECT_EQ(result.damage, c.evaded ? 1.0 : 100.0);
    EXPECT_EQ(random.draws().size(), c.draws ? 2u : 1u);
  }
}

TEST(DamageFormula, DrawOrderIsDodgeCriticalBlockEvasion) {
  // Each value is the highest of its range, so every check fails and the next one gets its turn.
  // An early success would end the sequence before all four draws were seen.
  ScriptedRandom random({99, 2999, 2999, 999});
  DamageFormulaInput in = plainHit();
  in.dodgesWhenHurt = true;
  // Each setting opens one check: 40 hit points give the dodge a chance of 5, a defence of 400 the
  // block one of 100, and a speed of 20 the evasion one of 5.
  in.victimHp = 40;
  in.defence = 400;
  in.victimSpeed = 20;
  applyDamageFormula(in, 1000.0);
  EXPECT_EQ(random.ranges(), (std::vector<Range>{kDodgeDraw, kCriticalDraw, kBlockDraw, kEvasionDraw}));
}

TEST(DamageFormula, ImmunityTakesOneWithoutDrawing) {
  ScriptedRandom random;
  DamageFormulaInput in = plainHit();
  in.immune = true;
  // The passive would draw even at full health, so the empty list proves that immunity is decided
  // before the dodge.
  in.dodgesWhenHurt = true;
  const DamageFormulaResult result = applyDamageFormula(in, 5000.0);
  // The result is 1 whatever the size of the hit, here 5000.
  EXPECT_EQ(result.damage, 1.0);
  EXPECT_EQ(result.outcome, DamageOutcome::Immune);
  EXPECT_TRUE(random.draws().empty());
}

TEST(DamageFormula, PiercingSkipsOnlyTheReduction) {
  // The second value is for the block draw: piercing does not skip it, and 2999 is above the
  // highest chance of 600.
  ScriptedRandom random({2999, 2999});
  DamageFormulaInput in = plainHit();
  in.defence = 1000;
  // Without piercing, the cap would leave only about 45 of the 900.
  in.piercesDefence = true;
  // Not blocked: loses u - 900 = 100, and no share of the defence.
  EXPECT_EQ(applyDamageFormula(in, 1000.0).damage, 900.0);
}

TEST(DamageFormula, ResultsBelowOneAreZero) {
  ScriptedRandom random({2999});
  DamageFormulaInput in = plainHit();
  in.defence = 100;  // keeps 5 %
  // 19 * 0.05 is 0.95, which becomes 0 and is not rounded up to 1.
  EXPECT_EQ(applyDamageFormula(in, 19.0).damage, 0.0);
}
