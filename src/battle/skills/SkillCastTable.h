#pragma once
// What each skill's cast schedules when no class of its own handles it: the operation that carries
// the skill out and its lead time, what runs at once, the hold after the animation, and whether the
// magic circle shows.
#include <cstdint>

class BattleBoard;
class Unit;

struct SkillCastRow {
  // Handed the caster, the target it had when the cast began, and the code.
  using Operation = void (*)(BattleBoard&, Unit* caster, Unit* castTarget, int code);

  int32_t firstCode;
  int32_t lastCode;
  int32_t onlyClass;  // 0: any caster; otherwise only this class casts it from the table
  Operation delayed;  // runs lead x battleSpeed seconds into the cast; may be null
  float lead;
  Operation atOnce;  // runs during the dispatch; may be null
  float hold;        // seconds (x battleSpeed) the caster holds still after the animation
  bool magicCircle;
};

// The row for a code cast by a fighter of `classId`; null when the caster falls back to a plain
// attack.
const SkillCastRow* findSkillCastRow(int code, int classId);
