/*
 * Holds one unowned, process-wide pointer; a later install replaces the earlier one.
 */
#include "battle/BattleExitServices.h"

namespace {
BattleExitServices* g_installed = nullptr;
}

void BattleExitServices::install(BattleExitServices* services) { g_installed = services; }
BattleExitServices* BattleExitServices::installed() { return g_installed; }
