#pragma once
// The battle board's effect budgets: the particle systems alive, and the sounds played in the
// current sound window against its budget.
#include <cstdint>

struct EffectBudgets {
  int32_t particleCount = 0;
  int32_t soundCount = 0;
  int32_t soundBudget = 3;
};
