#include "stagegen/MonsterThemes.h"

#include <cstddef>

#include "stagegen/WorldMap.h"

namespace stagegen {

namespace {

// The map climbs through monster classes 51 to 77 a few kinds at a time. A kind's own hit points and
// attack weigh far more than its level (the board adds only 4.25 hit points and 0.475 attack a
// level), and from class 78 on they grow several times a kind: those belong to the dungeon, where a
// roster that has cleared the map meets them. The great bosses 87 to 90 belong to the boss battles.
// Bosses climb through each state's own kinds, and the last stage's boss is a first look at the
// next state.
const std::vector<StateTheme> kThemes = {
    {"Green Hills", {51, 52, 53, 54, 55}, {52, 53, 54, 55, 56}},
    {"Old Barrows", {53, 54, 55, 56, 60}, {55, 56, 56, 60, 60, 57}},
    {"Webbed Woods", {52, 56, 57, 58, 59}, {57, 57, 58, 58, 59, 60}},
    {"Sunken Marsh", {58, 59, 60, 61, 62}, {59, 60, 60, 61, 62, 63}},
    {"Harpy Cliffs", {61, 62, 63, 64, 65}, {62, 63, 64, 65, 66}},
    {"Wild Steppe", {62, 63, 64, 65, 66}, {63, 64, 65, 66, 66, 67}},
    {"Frostpeak", {64, 65, 66, 67, 68}, {65, 66, 66, 67, 67, 68, 69}},
    {"Cursed Keep", {65, 66, 67, 69, 70}, {66, 67, 69, 69, 70, 70}},
    {"Haunted Ramparts", {66, 67, 69, 70, 71}, {67, 69, 70, 70, 71, 71}},
    {"Storm Towers", {67, 69, 70, 71, 72}, {69, 70, 71, 71, 72, 72}},
    {"Blood Manor", {69, 70, 71, 72, 73}, {70, 71, 72, 72, 73, 74}},
    {"Elder Grove", {70, 71, 72, 73, 74}, {71, 72, 73, 73, 74, 75}},
    {"Scorched Dunes", {71, 72, 73, 74, 75}, {72, 73, 74, 74, 75, 76}},
    {"Ember Mountain", {72, 73, 74, 75, 76}, {73, 74, 74, 75, 75, 76, 76, 77}},
};

// Ten floors each, strongest monsters mixed differently so that the climb keeps changing.
const std::array<Kinds, 10> kDungeonMixes = {{
    {78, 79, 80, 81, 82},
    {79, 80, 81, 82, 83},
    {80, 81, 82, 83, 84},
    {81, 82, 83, 84, 85},
    {82, 83, 84, 85, 86},
    {75, 79, 83, 85, 86},
    {77, 80, 84, 85, 86},
    {73, 81, 84, 85, 86},
    {76, 82, 83, 85, 86},
    {80, 83, 84, 85, 86},
}};

}  // namespace

const StateTheme& stateTheme(int state) { return kThemes.at(static_cast<size_t>(state - kFirstState)); }

const Kinds& dungeonKinds(int floorRow) {
  return kDungeonMixes.at(static_cast<size_t>((floorRow - 1) * kDungeonMixes.size() / kDungeonFloorRows));
}

}  // namespace stagegen
