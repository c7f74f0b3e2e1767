/*
 * Keeps the unit classes in constant tables sorted by class id and answers look-ups by id with a
 * pointer to the row, or null when the id has none. Identity and stats cover the same 67 ids (1 to
 * 25, 31, 32 and 51 to 90), while growth stops at 25 and only eleven classes have an animation
 * row. Unit::setClassAttribute takes identity and animations from here, and Unit::resetParam takes
 * stats and growth and scales them by the grade multiplier. The tables are built at compile time
 * and never change, so the look-ups need no set-up call.
 */
#include "model/units/UnitClassTable.h"

#include <algorithm>

namespace {

// Half the standard delay, so a slot plays at double speed: the 8 frames of slot 0 of class 12
// take 0.256 seconds instead of 0.512. Classes 9 and 76 use it for slot 2, the run, and keep the
// standard delay for slot 3, the return.
constexpr float kFast = 0.032f;  // the frame delay of the few quick skill slots
// Tied to the header's default so that the slots listed here and those of classes without an
// animation row change together. Each animation row spells out its four delays because
// setClassAttribute copies the whole array; a delay left out of a row would become 0, not this
// default.
constexpr float kStd = kDefaultSkillFrameDelay;

// classId, unitKey, display name (player classes: none), attack kind, weapon family, range, scale,
// boss, yOffset, class skills, passives. Sorted by class id.
constexpr std::array<UnitClassIdentity, 67> kIdentities = {{
    {1, "soldier", nullptr, 0, 1, 1, 1.f, false, 0.f, {71001}, {}},
    {2, "archer", nullptr, 2, 3, 3, 1.f, false, 0.f, {71002}, {}},
    {3, "scout", nullptr, 2, 4, 4, 1.f, false, 0.f, {71003, 71004}, {}},
    {4, "thief", nullptr, 0, 1, 1, 1.f, false, 0.f, {71005, 71006, 71007, 71008}, {}},
    {5, "healer", nullptr, 1, 2, 1, 1.f, false, 0.f, {71009, 71010, 71011}, {}},
    {6, "warrior", nullptr, 0, 1, 1, 1.f, false, 0.f, {71012, 71013}, {}},
    {7, "sniper", nullptr, 3, 5, 5, 1.f, false, 0.f, {71014, 71015, 71016}, {}},
    {8, "sorcerer", nullptr, 1, 2, 3, 1.f, false, 0.f, {71017, 71018, 71019}, {}},
    {9, "knight", nullptr, 0, 8, 2, 1.f, false, 0.f, {71020, 71021}, {}},
    {10, "ninja", nullptr, 0, 1, 1, 1.f, false, 0.f, {71022, 71023, 71024}, {}},
    {11, "alchemist", nullptr, 0, 10, 3, 1.f, false, 0.f, {71025, 71026, 71027, 71028}, {}},
    {12, "templeKnight", nullptr, 0, 9, 1, 1.f, false, 0.f, {71029, 71030, 71031}, {}},
    {13, "cannoneer", nullptr, 3, 6, 6, 1.f, false, 0.f, {71032, 71033, 71034}, {}},
    {14, "necromancer", nullptr, 1, 2, 1, 1.f, false, 0.f, {71035, 71036, 71037}, {}},
    {15, "nightmare", nullptr, 0, 1, 3, 1.f, false, 0.f, {71038, 71039, 71040}, {}},
    {16, "assassin", nullptr, 0, 1, 1, 1.f, false, 0.f, {71041, 71042, 71043}, {}},
    {17, "cleric", nullptr, 1, 2, 1, 1.f, false, 0.f, {71044, 71045, 71046}, {}},
    {18, "paladin", nullptr, 0, 1, 1, 1.f, false, 0.f, {71047, 71048, 71049}, {}},
    {19, "meister", nullptr, 0, 1, 1, 1.f, false, 0.f, {71050, 71051, 71052}, {}},
    {20, "summoner", nullptr, 1, 2, 1, 1.f, false, 0.f, {71053, 71054, 71055, 71056}, {}},
    {21, "holyKnight", nullptr, 0, 7, 2, 1.f, false, 0.f, {71057, 71058}, {}},
    {22, "shadowKnight", nullptr, 0, 1, 2, 1.f, false, 0.f, {71059, 71060, 71061}, {}},
    {23, "priest", nullptr, 1, 2, 1, 1.f, false, 0.f, {71062, 71063, 71064}, {}},
    {24, "royalGuard", nullptr, 0, 9, 2, 1.f, false, 0.f, {71065, 71066, 71067}, {}},
    {25, "wizard", nullptr, 1, 2, 3, 1.f, false, 0.f, {71068, 71069, 71070}, {}},
    {31, "battleMachine", "Battle Machine", 0, 0, 1, 1.f, false, 0.f, {}, {}},
    {32, "castleMachine", "Castle Machine", 3, 0, 1, 2.f, false, 0.f, {}, {}},
    {51, "goblin", "Goblin", 0, 0, 1, 0.7f, false, 0.f, {}, {}},
    {52, "gremlin", "Gremlin", 0, 0, 1, 0.7f, false, 0.f, {}, {}},
    {53, "bat", "Bat", 0, 0, 1, 1.f, false, 0.f, {71038}, {73006}},
    {54, "skeleton", "Skeleton", 0, 0, 1, 1.f, false, 0.f, {}, {}},
    {55, "bowSkeleton", "Bow Skeleton", 2, 0, 3, 1.f, false, 0.f, {71002}, {}},
    {56, "armorSkeleton", "Armor Skeleton", 0, 0, 1, 1.f, false, 0.f, {71020}, {73004}},
    {57, "spider", "Spider", 2, 0, 1, 1.f, false, 0.f, {71074}, {73003}},
    {58, "beezMan", "Beez Man", 0, 0, 1, 1.f, false, 0.f, {71075}, {73006, 73004}},
    {59, "tentacles", "Tentacles", 2, 0, 1, 1.f, false, 0.f, {71060}, {}},
    {60, "zombie", "Zombie", 0, 0, 1, 1.f, false, 0.f, {71010}, {}},
    {61, "lilith", "Lilith", 1, 0, 2, 1.f, false, 0.f, {71079}, {73006, 73004}},
    {62, "harpy", "Harpy", 2, 0, 1, 1.f, false, 0.f, {71076}, {73006}},
    {63, "devilMan", "Devil Man", 1, 0, 3, 1.f, false, 0.f, {71023}, {73006}},
    {64, "cyclops", "Cyclops", 1, 0, 2, 1.f, false, 0.f, {71017}, {73003}},
    {65, "medusa", "Medusa", 0, 0, 1, 1.f, false, 0.f, {71078}, {}},
    {66, "warLion", "War Lion", 0, 0, 1, 1.f, false, 0.f, {71020}, {}},
    {67, "warWolf", "War Wolf", 0, 0, 1, 1.f, false, 0.f, {71013}, {}},
    {68, "snowMan", "Snow Man", 1, 0, 1, 1.f, false, 0.f, {71018}, {73008}},
    {69, "bombMan", "Bombman", 3, 0, 6, 1.f, false, 0.f, {71032}, {73002}},
    {70, "bodach", "Bodach", 0, 0, 1, 1.f, false, 0.f, {71012}, {73005}},
    {71, "gargoyle", "Gargoyle", 2, 0, 2, 1.f, false, 0.f, {71042}, {73006, 73003}},
    {72, "hurricano", "Hurricano", 1, 0, 3, 1.f, false, 0.f, {71061}, {73004}},
    {73, "vampire", "Vampire", 2, 0, 1, 1.f, false, 0.f, {71080}, {73035}},
    {74, "druid", "Druid", 1, 0, 2, 1.f, false, 0.f, {71081}, {73003}},
    {75, "scolpion", "Scolpion", 0, 0, 2, 2.f, false, 0.f, {71029}, {73004, 73005}},
    {76, "kentauros", "Kentauros", 0, 0, 2, 1.f, false, 0.f, {71021}, {}},
    {77, "manticore", "Manticore", 0, 0, 1, 2.f, false, 0.f, {71010}, {73003}},
    {78, "volcano", "Volcano", 3, 0, 1, 2.f, false, 0.f, {71001}, {73007}},
    {79, "gladiator", "Gladiator", 0, 0, 1, 2.f, false, 0.f, {71031}, {73004, 73005}},
    {80, "gigantes", "Gigantes", 0, 0, 2, 2.f, false, 0.f, {71058}, {73038}},
    {81, "salamander", "Salamander", 1, 0, 2, 2.f, false, 0.f, {71019}, {73007}},
    {82, "cockatrice", "Cockatrice", 1, 0, 2, 2.f, false, 0.f, {71017}, {73037}},
    {83, "behemoth", "Behemoth", 0, 0, 1, 2.f, false, 0.f, {71045}, {}},
    {84, "chimera", "Chimera", 1, 0, 2, 2.f, false, 0.f, {71018}, {73003}},
    {85, "redDragon", "Red Dragon", 1, 0, 2, 2.f, false, 0.f, {}, {73038}},
    {86, "earthDragon", "Earth Dragon", 3, 0, 3, 2.f, false, 0.f, {71029}, {73038}},
    {87, "giantRedDragon", "Giant Red Dragon", 1, 0, 5, 2.f, true, 100.f, {71042, 71029, 71031}, {}},
    {88, "giantEarthDragon", "Giant Earth Dragon", 3, 0, 5, 2.f, true, 0.f, {71067, 71082, 71031}, {}},
    {89, "francia", "Francia", 0, 0, 5, 1.f, true, 0.f, {71065, 71079, 71067, 71024, 71084, 71031}, {}},
    {90, "meteorDragon", "Meteor Dragon", 3, 0, 8, 2.f, true, 100.f, {71010, 71067, 71083, 71084, 71031}, {}},
}};

// classId, speed, class rank, star count, class value, hit points, attack,
// defence sword, staff, bow, bomb, critical. Sorted by class id.
constexpr std::array<UnitClassStats, 67> kStats = {{
    {1, 5, 2, 1, 100, 1538, 4, {8, 0, 0, 0}, 1},
    {2, 4, 2, 1, 100, 824, 4, {2, 0, 6, 0}, 1},
    {3, 4, 3, 1, 250, 1064, 8, {2, 0, 8, 0}, 1},
    {4, 9, 3, 1, 250, 1768, 10, {8, 4, 0, 0}, 3},
    {5, 7, 3, 1, 250, 1270, 8, {2, 5, 0, 0}, 1},
    {6, 6, 4, 2, 450, 2982, 32, {17, 2, 10, 4}, 6},
    {7, 3, 4, 2, 450, 2575, 28, {0, 2, 12, 12}, 3},
    {8, 4, 4, 2, 550, 2874, 35, {2, 12, 1, 0}, 1},
    {9, 6, 5, 2, 1380, 4420, 72, {24, 2, 10, 20}, 12},
    {10, 10, 5, 2, 1400, 4095, 68, {18, 8, 0, 0}, 25},
    {11, 7, 5, 2, 1250, 3085, 42, {4, 12, 2, 4}, 1},
    {12, 5, 6, 3, 1600, 5500, 286, {28, 4, 10, 14}, 18},
    {13, 2, 6, 3, 1800, 5165, 226, {8, 0, 8, 24}, 5},
    {14, 6, 6, 3, 1680, 4172, 256, {8, 24, 6, 2}, 1},
    {15, 6, 7, 3, 1850, 6386, 820, {18, 22, 12, 12}, 30},
    {16, 10, 7, 3, 2960, 5352, 932, {15, 26, 15, 0}, 78},
    {17, 7, 7, 3, 2920, 5322, 680, {10, 34, 4, 4}, 1},
    {18, 7, 8, 4, 4480, 6818, 2465, {28, 38, 4, 4}, 24},
    {19, 5, 8, 4, 4500, 5515, 2288, {32, 8, 8, 8}, 8},
    {20, 4, 8, 4, 5230, 5220, 1986, {4, 40, 2, 2}, 1},
    {21, 8, 9, 4, 12530, 8620, 4872, {18, 36, 6, 12}, 24},
    {22, 8, 9, 4, 12530, 8200, 5065, {38, 18, 12, 6}, 65},
    {23, 6, 9, 4, 15500, 6080, 4655, {2, 38, 10, 10}, 1},
    {24, 8, 10, 5, 24600, 12000, 16500, {45, 15, 12, 8}, 60},
    {25, 5, 10, 5, 25600, 9500, 15320, {4, 45, 12, 12}, 1},
    {31, 7, 2, 1, 140, 2538, 12, {8, 8, 8, 8}, 1},
    {32, 5, 2, 1, 0, 28168, 4552, {12, 12, 12, 12}, 1},
    {51, 5, 2, 1, 4, 14, 1, {1, 0, 1, 0}, 1},
    {52, 6, 2, 1, 4, 12, 1, {1, 1, 0, 0}, 1},
    {53, 8, 2, 1, 8, 18, 2, {1, 0, 2, 2}, 2},
    {54, 4, 2, 1, 12, 24, 3, {1, 1, 1, 1}, 1},
    {55, 4, 2, 1, 18, 20, 2, {1, 0, 3, 1}, 1},
    {56, 4, 3, 1, 25, 69, 6, {4, 0, 2, 2}, 1},
    {57, 8, 3, 1, 35, 90, 8, {2, 4, 2, 2}, 1},
    {58, 6, 3, 1, 58, 114, 10, {1, 0, 4, 4}, 1},
    {59, 5, 3, 1, 96, 219, 12, {2, 5, 0, 0}, 1},
    {60, 3, 3, 1, 120, 243, 12, {4, 6, 0, 0}, 1},
    {61, 6, 4, 1, 180, 696, 24, {2, 15, 5, 2}, 1},
    {62, 6, 4, 1, 180, 768, 24, {15, 2, 5, 2}, 1},
    {63, 7, 4, 1, 200, 744, 30, {18, 6, 5, 5}, 5},
    {64, 5, 4, 1, 230, 888, 42, {12, 12, 5, 5}, 2},
    {65, 9, 4, 1, 250, 1176, 54, {9, 15, 2, 2}, 4},
    {66, 5, 5, 1, 300, 2016, 90, {13, 5, 5, 5}, 7},
    {67, 7, 5, 1, 300, 1872, 103, {6, 14, 8, 8}, 9},
    {68, 6, 5, 1, 320, 2340, 97, {4, 325, 24, 12}, 4},  // staff defence 325 as given
    {69, 4, 5, 1, 340, 1778, 126, {15, 0, 24, 35}, 5},
    {70, 7, 5, 1, 400, 2640, 151, {32, 24, 5, 5}, 1},
    {71, 6, 6, 1, 400, 5832, 552, {12, 32, 32, 2}, 15},
    {72, 5, 6, 1, 450, 5208, 690, {24, 2, 24, 24}, 8},
    {73, 9, 6, 1, 450, 5985, 820, {12, 24, 34, 24}, 13},
    {74, 6, 6, 1, 450, 7266, 750, {18, 35, 22, 15}, 10},
    {75, 8, 7, 1, 480, 9615, 1112, {50, 54, 24, 2}, 20},
    {76, 6, 7, 1, 500, 9201, 1442, {32, 48, 32, 8}, 15},
    {77, 7, 7, 1, 500, 9018, 1632, {60, 16, 16, 16}, 12},
    {78, 8, 8, 1, 500, 11454, 2036, {48, 18, 40, 30}, 18},
    {79, 4, 8, 1, 600, 18144, 2004, {72, 12, 34, 25}, 25},
    {80, 5, 8, 1, 600, 23376, 2312, {22, 75, 32, 28}, 24},
    {81, 7, 9, 1, 650, 30390, 2090, {10, 65, 65, 46}, 32},
    {82, 8, 9, 1, 800, 36936, 2442, {32, 18, 70, 65}, 10},
    {83, 7, 9, 1, 900, 60393, 2832, {77, 24, 65, 35}, 38},
    {84, 9, 10, 1, 1000, 86118, 4206, {60, 75, 7, 60}, 24},
    {85, 4, 10, 1, 1100, 100374, 4370, {48, 88, 48, 48}, 24},
    {86, 3, 10, 1, 1200, 103614, 5658, {77, 66, 56, 46}, 24},
    {87, 5, 20, 1, 15000, 300000, 6820, {180, 190, 180, 180}, 50},
    {88, 5, 22, 1, 18000, 450000, 11920, {190, 180, 185, 185}, 50},
    {89, 4, 25, 1, 24000, 3000000, 53000, {300, 300, 300, 300}, 50},
    {90, 3, 30, 1, 30000, 5250000, 80000, {540, 540, 540, 540}, 90},
}};

// classId, growth of hit points, attack sword, staff, bow, bomb, defence sword, staff, bow, bomb,
// critical.
constexpr std::array<UnitClassGrowth, 25> kGrowth = {{
    {1, {4, 1, 0, 0, 0, 0, 0, 0, 0, 0}},
    {2, {3, 0, 0, 1, 0, 0, 0, 0, 0, 0}},
    {3, {8, 0, 0, 1.5f, 0, 0, 0, 0, 0, 0}},
    {4, {2, 2, 0, 0, 0, 0, 0, 0, 0, 0.13f}},
    {5, {6, 0, 1, 0, 0, 0, 0.13f, 0, 0, 0}},
    {6, {12, 2, 0, 0, 0, 0.13f, 0, 0, 0, 0}},
    {7, {4, 0, 0, 0, 1, 0, 0, 0, 0, 0}},
    {8, {5, 0, 2, 0, 0, 0, 0.03f, 0, 0, 0}},
    {9, {15, 4, 0, 0, 0, 0.07f, 0, 0.03f, 0.07f, 0.25f}},
    {10, {6, 3, 0, 0, 0, 0, 0.13f, 0, 0, 0.5f}},
    {11, {20, 0, 4, 0, 0, 0, 0.07f, 0.07f, 0, 0}},
    {12, {18, 5, 0, 0, 0, 0.13f, 0, 0.13f, 0.13f, 0}},
    {13, {8, 0, 0, 0, 2, 0, 0, 0, 0.25f, 0}},
    {14, {16, 0, 3.2f, 0, 0, 0, 0.15f, 0, 0, 0}},
    {15, {28, 1.2f, 1.2f, 0, 0, 0.07f, 0.03f, 0, 0, 0}},
    {16, {24, 4, 0, 0, 0, 0, 0, 0, 0, 1}},
    {17, {32, 0, 2, 0, 0, 0, 0.25f, 0, 0, 0}},
    {18, {38, 4, 0, 0, 0, 0.13f, 0.13f, 0, 0, 0}},
    {19, {40, 3.5f, 0, 0, 0, 0.07f, 0, 0.13f, 0.13f, 0}},
    {20, {35, 0, 4, 0, 0, 0, 0.25f, 0, 0, 0}},
    {21, {100, 2.5f, 3.5f, 0, 0, 0, 0.32f, 0, 0, 0}},
    {22, {90, 3.5f, 2.5f, 0, 0, 0.32f, 0, 0, 0, 0}},
    {23, {80, 0, 6, 0, 0, 0, 0.38f, 0, 0, 0}},
    {24, {120, 8, 0, 0, 0, 0.25f, 0, 0.07f, 0.07f, 0.5f}},
    {25, {100, 0, 9, 0, 0, 0, 0.5f, 0, 0, 0.25f}},
}};

// classId, frames of skill animation slots 0 and 1, run and return, jump variant, slot frame delays.
constexpr std::array<UnitClassAnimations, 11> kAnimations = {{
    {3, {8, 0}, false, -1, {kStd, kStd, kStd, kStd}},
    {4, {8, 0}, false, -1, {kStd, kStd, kStd, kStd}},
    {9, {0, 8}, true, -1, {kStd, kStd, kFast, kStd}},
    {12, {8, 8}, false, -1, {kFast, kStd, kStd, kStd}},
    {16, {8, 0}, false, -1, {kStd, kStd, kStd, kStd}},
    {19, {8, 0}, false, -1, {kStd, kStd, kStd, kStd}},
    {21, {0, 0}, false, 0, {kStd, kStd, kStd, kStd}},
    {22, {0, 0}, false, 1, {kStd, kStd, kStd, kStd}},
    {23, {8, 0}, false, -1, {kStd, kStd, kStd, kStd}},
    {65, {8, 0}, false, -1, {kStd, kStd, kStd, kStd}},
    {76, {0, 0}, true, -1, {kStd, kStd, kFast, kStd}},
}};

// Indexed by grade, 0 for C up to 5, in the same order as kRankImageNames and with the grade
// numbers that getRandomRankIndex deals. The order therefore can't change here alone. The values
// stay in single precision because resetParam truncates products to whole numbers: a defence of 10
// at grade 3 gives 13 in float, while 1.3f widened to double would give 12.9999995 and truncate to
// 12.
constexpr std::array<float, 6> kGradeMultipliers = {1.0f, 1.1f, 1.2f, 1.3f, 1.5f, 1.8f};

// The row of a class in a table sorted by class id, or null.
template <class Row, size_t N>
const Row* findRow(const std::array<Row, N>& rows, int classId) {
  // Binary search for the first row whose id is not below classId, which works only while the rows
  // ascend by id. The comparison takes a row and a bare id, so no dummy row has to be built for
  // the search.
  auto it = std::lower_bound(rows.begin(), rows.end(), classId,
                             [](const Row& row, int id) { return row.classId < id; });
  // The search also stops at a row when the id is absent, so the id has to be compared: 40 lands
  // on the row of 51 in the identity table and yields null. An id above the last one, such as 91,
  // lands on the end, which must be tested first because it can't be dereferenced. A found row is
  // returned by address, not copied, and stays valid for the whole run of the program.
  return it != rows.end() && it->classId == classId ? &*it : nullptr;
}

// Must stay constexpr, since the static_assert below calls it while compiling. Taking the row type
// and count as template parameters lets one check serve the four tables, as long as each row type
// has a classId.
template <class Row, size_t N>
constexpr bool sortedById(const std::array<Row, N>& rows) {
  // The strict comparison reports only a descending pair, so two rows with the same id would pass.
  // The look-up would then return the first of them and never reach the second.
  return std::is_sorted(rows.begin(), rows.end(),
                        [](const Row& a, const Row& b) { return a.classId < b.classId; });
}
// A row added out of order stops the build here instead of making the binary search miss classes
// at run time. It also catches an array size set too high: the spare rows at the end are filled
// with zeros, and their id 0 falls below the last real id. It does not compare the tables with
// each other, so a class added to identity but not to stats still compiles.
static_assert(sortedById(kIdentities) && sortedById(kStats) && sortedById(kGrowth) &&
              sortedById(kAnimations));

}  // namespace

// On null, setClassAttribute leaves the unit's identity fields as they were. getUnitClassName does
// not test for null: it relies on a row for each id it looks up, 2 to 25 and 51 to 86 except 57,
// so those rows can't be removed without changing it.
const UnitClassIdentity* findClassIdentity(int classId) { return findRow(kIdentities, classId); }
// On null, resetParam falls back to the unit's current hit points and attack. getUnitRatio and
// getUnitStartCount read the result without a null test once isPlayerClass has accepted the id, so
// every id it accepts needs a row in the stats table.
const UnitClassStats* findClassStats(int classId) { return findRow(kStats, classId); }
// Null for the machines and monsters, whose ids start at 31; resetParam then loads no new growth
// rates for the unit.
const UnitClassGrowth* findClassGrowth(int classId) { return findRow(kGrowth, classId); }
// On null, setClassAttribute leaves skillFrameDelays alone and returns before building special
// animations. A row may also exist with no frames in slots 0 and 1: classes 21 and 22 are listed
// for their jump variant and class 76 for its run and return.
const UnitClassAnimations* findClassAnimations(int classId) { return findRow(kAnimations, classId); }

// resetParam applies this one factor to hit points, attack, defences, critical and growth rates.
// Small whole-number stats can lose the gain to truncation: a critical of 1 stays 1 even at grade
// 5, where the product is 1.8.
float gradeMultiplier(int grade) {
  // Both bounds are tested before the array is indexed, so -1 or 6 gives the neutral 1 instead of
  // a read outside the table. The upper bound follows the table's size, and the cast keeps the
  // comparison between signed numbers.
  return grade >= 0 && grade < static_cast<int>(kGradeMultipliers.size()) ? kGradeMultipliers[grade] : 1.0f;
}
