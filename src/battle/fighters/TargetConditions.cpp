// The target condition codes of battle macro entries, each naming a finder and what it is given.
#include <algorithm>
#include <array>

#include "battle/BattleBoard.h"

namespace {

// A finder of a condition, handed the searcher and the entry's parameter.
using Finder = Unit* (*)(BattleBoard&, Unit*, int param);

// A row holds a plain function pointer, so a finder in the table has to be a free function, a
// template instance or a lambda that captures nothing; whatever it needs must arrive through the
// board, the searcher or the parameter.
struct ConditionRow {
  int32_t code;
  Finder find;
};

// The percentage finders, 90 % down to 10 % in steps of 10 over nine codes each.
template <int Percent>
Unit* enemyAtOrBelow(BattleBoard& b, Unit* u, int) {
  // An enemy that draws aggro is returned first, whatever its hit points; the percentage is tested
  // only when there is none.
  return b.getPerHPRateEnemy(u, Percent);
}
// No aggro step here. The searcher is not its own ally, while hidden and frozen allies do count.
template <int Percent>
Unit* allyAtOrBelow(BattleBoard& b, Unit* u, int) {
  return b.getPerHPRateOurTeam(u, Percent);
}
// The answer is the searcher itself or null, so these codes work as a yes or no test. With 450 of
// 1000 hit points the rate is 45, which passes 1323 (50) but not 1324 (40).
template <int Percent>
Unit* selfAtOrBelow(BattleBoard& b, Unit* u, int) {
  return b.getPerHPRateMe(u, Percent);
}

// Side and hiding are not tested, and aggro plays no part. An attacker that has left the board or
// died gives null.
Unit* lastAttackerAlive(BattleBoard&, Unit* u, int) {
  Unit* attacker = u->lastAttacker.get();
  return attacker && attacker->isExistUnit() && attacker->isAlive ? attacker : nullptr;
}

// The size must equal the number of rows: more rows do not compile, and fewer leave zeroed rows
// with code 0 and a null finder, which a condition of 0 would match and call. Only 1104 and 1107
// read the parameter: for 1104 it counts steps of 90, so 3 asks for a target farther than 270, and
// for 1107 it is a status that rules a candidate out, 0 ruling out none. The fixed reaches count
// the same steps: 10 in 1101 is 900, 20 in 1106 is 1800.
const std::array<ConditionRow, 59> kConditions = {{
    {1101, [](BattleBoard& b, Unit* u, int) { return b.getRandomTarget(u, false, 10); }},
    {1102, [](BattleBoard& b, Unit* u, int) { return b.getNearTarget(u, false); }},
    {1103, [](BattleBoard& b, Unit* u, int) { return b.getFarTarget(u, false); }},
    {1104, [](BattleBoard& b, Unit* u, int p) { return b.getOverNearTarget(u, false, static_cast<float>(p)); }},
    {1105, [](BattleBoard&, Unit* u, int) { return u; }},
    {1106, [](BattleBoard& b, Unit* u, int) { return b.getRandomTarget(u, true, 20); }},
    {1107, [](BattleBoard& b, Unit* u, int p) { return b.getOurRandomTargetBuffCheck(u, 20, p); }},
    {1108, [](BattleBoard& b, Unit* u, int) { return b.getNearTarget(u, true); }},
    {1109, [](BattleBoard& b, Unit* u, int) { return b.getFarTarget(u, true); }},
    {1201, [](BattleBoard& b, Unit* u, int) { return b.getLowHPTarget(u, false); }},
    {1202, [](BattleBoard& b, Unit* u, int) { return b.getHighHPTarget(u, false); }},
    {1203, [](BattleBoard& b, Unit* u, int) { return b.getLowMaxHPTarget(u, false); }},
    {1204, [](BattleBoard& b, Unit* u, int) { return b.getHighMaxHPTarget(u, false); }},
    {1205, [](BattleBoard& b, Unit* u, int) { return b.getLowHPTarget(u, true); }},
    {1206, [](BattleBoard& b, Unit* u, int) { return b.getHighHPTarget(u, true); }},
    {1207, [](BattleBoard& b, Unit* u, int) { return b.getLowMaxHPTarget(u, true); }},
    {1208, [](BattleBoard& b, Unit* u, int) { return b.getHighMaxHPTarget(u, true); }},
    {1301, enemyAtOrBelow<90>},
    {1302, enemyAtOrBelow<80>},
    {1303, enemyAtOrBelow<70>},
    {1304, enemyAtOrBelow<60>},
    {1305, enemyAtOrBelow<50>},
    {1306, enemyAtOrBelow<40>},
    {1307, enemyAtOrBelow<30>},
    {1308, enemyAtOrBelow<20>},
    {1309, enemyAtOrBelow<10>},
    {1310, allyAtOrBelow<90>},
    {1311, allyAtOrBelow<80>},
    {1312, allyAtOrBelow<70>},
    {1313, allyAtOrBelow<60>},
    {1314, allyAtOrBelow<50>},
    {1315, allyAtOrBelow<40>},
    {1316, allyAtOrBelow<30>},
    {1317, allyAtOrBelow<20>},
    {1318, allyAtOrBelow<10>},
    {1319, selfAtOrBelow<90>},
    {1320, selfAtOrBelow<80>},
    {1321, selfAtOrBelow<70>},
    {1322, selfAtOrBelow<60>},
    {1323, selfAtOrBelow<50>},
    {1324, selfAtOrBelow<40>},
    {1325, selfAtOrBelow<30>},
    {1326, selfAtOrBelow<20>},
    {1327, selfAtOrBelow<10>},
    {1401, [](BattleBoard& b, Unit* u, int) { return b.getDieUnitOurTeam(u); }},
    {1402, [](BattleBoard& b, Unit* u, int) { return b.getDieUnitEnemy(u); }},
    {1403, [](BattleBoard& b, Unit* u, int) { return b.getDieUnitsRate(u, 50); }},
    {1404, [](BattleBoard& b, Unit* u, int) { return b.getDieUnitsRate(u, 10); }},
    {1501, [](BattleBoard& b, Unit* u, int) { return b.getDebuffUnitOurTeam(u, true); }},
    {1502, [](BattleBoard& b, Unit* u, int) { return b.getDebuffUnitEnemy(u, true); }},
    {1503, [](BattleBoard& b, Unit* u, int) { return b.getNobuffUnitByTeam(u, true); }},
    {1504, [](BattleBoard& b, Unit* u, int) { return b.getNobuffUnitByTeam(u, false); }},
    {1505, [](BattleBoard& b, Unit* u, int) { return b.getOurTeamSummoned(u, true); }},
    {1506, [](BattleBoard& b, Unit* u, int) { return b.getOurTeamSummoned(u, false); }},
    {1507, [](BattleBoard& b, Unit* u, int) { return b.getDebuffUnitOurTeam(u, false); }},
    {1508, [](BattleBoard& b, Unit* u, int) { return b.getDebuffUnitEnemy(u, false); }},
    {1601, [](BattleBoard& b, Unit* u, int) { return b.getHiddenUnitEnemy(u); }},
    {1602, lastAttackerAlive},
    {1603, [](BattleBoard& b, Unit* u, int) { return b.getUndeadUnitEnemy(u); }},
}};

}  // namespace

// Null means either an unknown code or a finder that found nobody; the caller cannot tell them
// apart.
Unit* BattleBoard::getTargetByCondition(Unit* unit, int condition, int param) {
  // The finders dereference the searcher without a test of their own, so this check has to come
  // first.
  if (!unit || !unit->isExistUnit()) return nullptr;
  // The codes are unique, so the order of the rows does not affect the answer.
  auto row = std::find_if(kConditions.begin(), kConditions.end(),
                          [condition](const ConditionRow& r) { return r.code == condition; });
  return row == kConditions.end() ? nullptr : row->find(*this, unit, param);
}
