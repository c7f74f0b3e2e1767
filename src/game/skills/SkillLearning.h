#pragma once
// Buying a skill for a unit: with crystals the skill is also inherited (kept through rebirths), with
// orbs only learned. Either way it gets an entry in the unit's battle macro, switched on when the
// skill points and the number of entries on allow it.
#include <cstdint>
#include <vector>

#include "game/units/UnitOutcome.h"

class Unit;
class UserData;

namespace game {

namespace goal {
inline constexpr int kSkillsLearned = 23;
}  // namespace goal

struct SkillLearning : Outcome {
  double paid = 0;
  bool switchedOn = false;  // the new macro entry
};

// Whether one more battle macro entry of this skill-point cost may be on beside `onCount` entries
// costing `onCost` in all, for a unit of `capacity` skill points (at most 11 entries are on).
bool macroHasRoom(int onCost, int onCount, int pointCost, int capacity);

// The skills of the unit's class it has neither learned nor inherited, in the class's order.
std::vector<int32_t> learnableSkills(const Unit& unit);

// Whether the unit's level in its class reaches the skill's learning level.
bool classLevelAllows(const Unit& unit, int skillId);

// kNoUnit for a skill without a table row, kAlreadyKnown, kBelowClassLevel, then kShortOfCrystals or
// kShortOfOrbs.
Refusal learnSkillRefusal(const UserData& user, const Unit& unit, int skillId, bool withCrystals);

// Pays, learns, adds the macro entry, moves the skills-learned goal by 1 and stores the unit.
SkillLearning learnSkill(UserData& user, Unit& unit, int skillId, bool withCrystals);

}  // namespace game
