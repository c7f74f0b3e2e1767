#pragma once
// What each side's units bring to its global skills: the summed power and the number of owners of
// each of the eight global-skill slots.
#include <array>
#include <cstdint>

struct GlobalSkillTally {
  std::array<std::array<double, 8>, 2> globalSkillPower{};        // [side - 1][slot]
  std::array<std::array<int32_t, 8>, 2> globalSkillOwnerCount{};  // [side - 1][slot]
};
