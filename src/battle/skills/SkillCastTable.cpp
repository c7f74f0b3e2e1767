/*
 * Maps a skill code to the operations and timings of its cast. The rows hold plain function
 * pointers, so each operation is a captureless lambda, a function or a template instance, and
 * takes what it needs from its arguments. The dispatcher looks a row up by code and class, runs
 * the at-once operation during the dispatch and the delayed one after the lead. The table is
 * constant, so a returned row stays valid for the whole run.
 */
#include "battle/skills/SkillCastTable.h"

#include <array>

#include "battle/BattleBoard.h"
#include "engine/base/Color.h"

namespace {

using Op = SkillCastRow::Operation;

// Used by the row for 71051 alone: another class casting that code gets no row.
constexpr int kMeister = 19;
// Fills the lead of rows whose delayed operation is null; the dispatcher reads the lead only when
// there is something to delay.
constexpr float kNoLead = 0.f;

// Status skills on the caster itself: type and seconds.
template <int Type, int Seconds>
void buffSelf(BattleBoard& b, Unit* u, Unit*, int) {
  // Type and Seconds are template arguments because an Operation is a bare function pointer and
  // cannot carry captured values. buffSelf<21, 25>, for example, is a function of its own that
  // puts status 21 on the caster for 25 s.
  b.drawBuffUnit(u, Type, Seconds);
}

// Monster debuffs on the target: one chance in eleven of the status for 5 s.
template <int Type>
void rateBuff(BattleBoard& b, Unit* u, Unit*, int) {
  // Only the caster is handed on. The target held since the cast began is dropped here, unlike in
  // the row for 71060.
  b.rateBuffImpact(u, 10, Type, 5);
}

// Stands in the at-once column, so the particles rise where the caster is at the moment of the
// dispatch, with no lead.
void risingParticles(BattleBoard& b, Unit* u, Unit*, int) { b.drawRisingEff(u->getPosition()); }

// The magic hole under a shadow knight's escape, just in front of its feet.
void magicHole(BattleBoard& b, Unit* u, Unit*, int) {
  // The point is 50 above the caster's position, and the depth below is worked out from this
  // raised point.
  const engine::Vec2 at = u->getPosition() + engine::Vec2(0.f, 50.f);
  // Depth falls as y grows: a caster at y 400 gives a point at 450 and a depth of 3010 - 450 =
  // 2560.
  b.drawEffect(20021, at, 3010.f - at.y, 1, 0.5f, 1.f, 1.f, engine::Color3B::WHITE);
}

// Rows stand in ascending code order and their ranges do not overlap; the lookup relies on the
// latter, since it stops at the first range that holds the code. The array size must equal the
// number of rows: a larger size would add zero-filled rows that match code 0, a smaller one does
// not compile. Codes such as 71004, 71014, 71021, 71030, 71034 and 71057 have no row because class
// branches in the dispatcher carry them out. Most operations ignore the third argument and work
// from the caster's state when they run.
const std::array<SkillCastRow, 55> kRows = {{
    {71005, 71005, 0, [](BattleBoard& b, Unit* u, Unit*, int c) { b.drawStone(u, c); }, 0.1f, nullptr, 0.15f, false},
    {71007, 71007, 0, [](BattleBoard& b, Unit* u, Unit*, int) { b.unlockBoxImpact(u); }, 0.2f, nullptr, 0.15f, false},
    {71008, 71008, 0, [](BattleBoard& b, Unit* u, Unit*, int c) { b.lureImpact(u, c); }, 0.25f, nullptr, 0.15f, false},
    {71009, 71009, 0, [](BattleBoard& b, Unit* u, Unit*, int) { b.etherGatherImpact(u); }, 0.2f, nullptr, 0.15f, true},
    {71010, 71010, 0, [](BattleBoard& b, Unit* u, Unit*, int) { b.selfHealImpact(u); }, 0.25f,
     [](BattleBoard& b, Unit* u, Unit*, int) { b.drawHealingParticle(u->getPosition(), false); }, 0.15f, false},
    {71011, 71011, 0, [](BattleBoard& b, Unit* u, Unit*, int) { b.healImpact(u); }, 0.2f, nullptr, 0.15f, true},
    {71013, 71013, 0, [](BattleBoard& b, Unit* u, Unit*, int) { b.attackUp(u); }, 0.2f, nullptr, 0.15f, false},
    {71017, 71017, 0, [](BattleBoard& b, Unit* u, Unit*, int c) { b.drawLightning(u, c); }, 0.25f, nullptr, 0.15f,
     true},
    {71018, 71018, 0, [](BattleBoard& b, Unit* u, Unit*, int c) { b.drawFrozen(u, c); }, 0.25f, nullptr, 0.15f, true},
    {71019, 71019, 0, [](BattleBoard& b, Unit* u, Unit*, int c) { b.drawFireWall(u, c); }, 0.2f, nullptr, 0.3f, false},
    {71020, 71020, 0, [](BattleBoard& b, Unit* u, Unit*, int) { b.defenseUp(u); }, 0.2f, nullptr, 0.15f, false},
    {71022, 71022, 0, [](BattleBoard& b, Unit* u, Unit*, int c) { b.drawKnife(u, c); }, 0.1f, nullptr, 0.15f, false},
    {71024, 71024, 0, buffSelf<21, 25>, 0.25f, nullptr, 0.15f, false},  // invisible
    {71025, 71028, 0, [](BattleBoard& b, Unit* u, Unit*, int c) { b.drawBottle(u, c); }, 0.15f, nullptr, 0.25f, false},
    {71031, 71031, 0, buffSelf<22, 25>, 0.25f, nullptr, 0.15f, false},  // aggro
    {71035, 71035, 0, [](BattleBoard& b, Unit* u, Unit*, int c) { b.recallMop(u, c); }, 0.25f, nullptr, 0.15f, true},
    {71036, 71036, 0, [](BattleBoard& b, Unit* u, Unit*, int c) { b.infectionImpact(u, c); }, 0.25f, nullptr, 0.15f,
     true},
    // The body to blow up is the caster's target when the lead has passed.
    {71037, 71037, 0, [](BattleBoard& b, Unit* u, Unit*, int c) { b.corpseExplosionImpact(u, u->target.get(), c); },
     0.2f, nullptr, 0.15f, true},
    {71038, 71040, 0, [](BattleBoard& b, Unit* u, Unit*, int c) { b.drawSunkenSkill(u, c); }, 0.2f, nullptr, 0.15f,
     false},
    {71042, 71042, 0, buffSelf<23, 25>, 0.25f, nullptr, 0.15f, false},  // counter
    {71043, 71043, 0, [](BattleBoard& b, Unit* u, Unit*, int c) { b.drawKnifeAround(u, c); }, 0.25f, nullptr, 0.15f,
     false},
    {71044, 71044, 0, [](BattleBoard& b, Unit* u, Unit*, int) { b.cureImpact(u); }, 0.25f, nullptr, 0.15f, true},
    {71045, 71045, 0, [](BattleBoard& b, Unit* u, Unit*, int) { b.protectImpact(u); }, 0.25f, nullptr, 0.15f, true},
    {71046, 71046, 0, [](BattleBoard& b, Unit* u, Unit*, int) { b.resurrectionImpact(u); }, 0.2f, nullptr, 0.15f, true},
    {71047, 71047, 0, [](BattleBoard& b, Unit* u, Unit*, int c) { b.turnUndeadImpact(u, c); }, 0.2f, nullptr, 0.15f,
     true},
    {71048, 71048, 0, [](BattleBoard& b, Unit* u, Unit*, int) { b.sacrificeHealImpact(u); }, 0.2f, nullptr, 0.15f,
     true},
    {71049, 71049, 0, [](BattleBoard& b, Unit* u, Unit*, int) { b.lightHealImpact(u); }, 0.2f, nullptr, 0.15f, true},
    {71050, 71050, 0, [](BattleBoard& b, Unit* u, Unit*, int) { b.makeBattleMachine(u); }, 0.2f, nullptr, 0.15f, false},
    {71051, 71051, kMeister, [](BattleBoard& b, Unit* u, Unit*, int) { b.makeCastleMachine(u); }, 0.2f, nullptr, 0.15f,
     false},
    // Global skills: the caster only shows the cast; the skill itself is the global cast's.
    {71052, 71052, 0, nullptr, kNoLead, risingParticles, 0.15f, true},
    {71053, 71053, 0, nullptr, kNoLead,
     [](BattleBoard& b, Unit* u, Unit*, int c) { b.showSummonCardEffect(u->homeSide, c, u->getPosition()); }, 0.15f,
     false},
    {71054, 71056, 0, nullptr, kNoLead, risingParticles, 0.15f, true},
    {71058, 71058, 0, [](BattleBoard& b, Unit* u, Unit*, int c) { b.drawShining(u, c); }, 0.2f, nullptr, 0.3f, false},
    {71059, 71059, 0, [](BattleBoard& b, Unit* u, Unit*, int) { b.escapeImpact(u); }, 0.25f, magicHole, 0.15f, false},
    // The strike lands on the fighter the cast was aimed at.
    {71060, 71060, 0, [](BattleBoard& b, Unit* u, Unit* t, int c) { b.attackImpact(u, t, c); }, 0.25f, nullptr, 0.15f,
     false},
    {71061, 71061, 0, [](BattleBoard& b, Unit* u, Unit*, int c) { b.drawHurricane(u, c); }, 0.25f, nullptr, 0.15f,
     false},
    {71062, 71062, 0, [](BattleBoard& b, Unit* u, Unit*, int) { b.cureAndHealImpact(u); }, 0.2f, nullptr, 0.75f, true},
    {71063, 71063, 0, [](BattleBoard& b, Unit* u, Unit*, int) { b.charmImpact(u); }, 0.15f, nullptr, 0.15f, true},
    {71064, 71064, 0, nullptr, kNoLead, risingParticles, 0.15f, true},
    {71065, 71065, 0, [](BattleBoard& b, Unit* u, Unit*, int) { b.decoyAttack(u); }, 0.2f, nullptr, 0.15f, false},
    {71066, 71066, 0, buffSelf<20, 20>, 0.15f, nullptr, 0.15f, false},  // berserker
    {71067, 71067, 0, [](BattleBoard& b, Unit* u, Unit*, int) { b.allShieldUp(u); }, 0.2f, nullptr, 0.15f, false},
    {71068, 71070, 0, nullptr, kNoLead, risingParticles, 0.15f, true},
    {71071, 71071, 0, rateBuff<6>, 0.25f, nullptr, 0.15f, false},   // speedDown
    {71072, 71072, 0, rateBuff<7>, 0.25f, nullptr, 0.15f, false},   // attDown
    {71073, 71073, 0, rateBuff<8>, 0.25f, nullptr, 0.15f, false},   // defDown
    {71074, 71074, 0, rateBuff<15>, 0.25f, nullptr, 0.15f, false},  // dontMov
    {71075, 71075, 0, rateBuff<16>, 0.25f, nullptr, 0.15f, false},  // dontAct
    {71076, 71076, 0, [](BattleBoard& b, Unit* u, Unit*, int c) { b.drawLightning(u, c); }, 0.25f, nullptr, 0.15f,
     false},
    {71077, 71077, 0, [](BattleBoard& b, Unit* u, Unit*, int c) { b.drawFrozen(u, c); }, 0.25f, nullptr, 0.15f, false},
    {71078, 71078, 0, rateBuff<27>, 0.25f, nullptr, 0.15f, false},  // paralysis
    {71079, 71079, 0, [](BattleBoard& b, Unit* u, Unit*, int c) { b.lureImpact(u, c); }, 0.25f, nullptr, 0.15f, false},
    {71082, 71082, 0, [](BattleBoard& b, Unit* u, Unit*, int) { b.drawShockEnergy(u); }, 0.25f, nullptr, 0.15f, false},
    {71083, 71083, 0, [](BattleBoard& b, Unit* u, Unit*, int) { b.drawBlackhole(u); }, 0.25f, nullptr, 0.15f, false},
    {71084, 71084, 0, [](BattleBoard& b, Unit* u, Unit*, int) { b.changePassiveImpact(u); }, 0.25f, nullptr, 0.15f,
     false},
}};

}  // namespace

// Scans the rows from the top; the cost is at most one pass over the table per cast.
const SkillCastRow* findSkillCastRow(int code, int classId) {
  for (const SkillCastRow& row : kRows) {
    // Both ends of the range belong to the row: 71026 falls in 71025 to 71028, and the operation
    // still receives 71026 itself.
    if (code < row.firstCode || code > row.lastCode) continue;
    // The condition before the question mark is the whole "or" expression. A class mismatch ends
    // the search with null instead of trying later rows: 71051 gives its row to class 19 and null
    // to class 18. A second row for the same code and another class would therefore never be
    // reached.
    return row.onlyClass == 0 || row.onlyClass == classId ? &row : nullptr;
  }
  // No range holds the code. The dispatcher treats this the same as a class mismatch and turns the
  // cast into a plain attack.
  return nullptr;
}
