#pragma once
// Which of a fighter's animation tables a skill's cast plays.
#include <cstdint>

enum class CastAnimation : int32_t {
  Attack,
  Charge,
  Throw,
  Skill0,
  Skill1,
  Skill2,
  Skill3,
  CompanionAttack,
};

// The cast animation of skill `code` for a fighter of `classId`. Charge and throw frames exist only
// for classes up to 49 (player classes and the two machines); other classes attack instead. A
// transformed fighter plays its companion's attack whatever this says (the caller decides that).
CastAnimation castAnimationFor(int code, int classId);
