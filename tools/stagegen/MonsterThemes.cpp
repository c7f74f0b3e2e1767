#include "stagegen/MonsterThemes.h"

#include <cstddef>

#include "stagegen/WorldMap.h"

namespace stagegen {

namespace {

// Monster classes 51 to 86 only: the great bosses 87 to 90 belong to the boss battles, and their rank
// and defences would wall a stage off. Bosses climb through each state's own kinds, and the last
// stage's boss is a first look at the next state.
const std::vector<StateTheme> kThemes = {
    {"Green Hills", {51, 52, 53, 54, 55}, {52, 53, 54, 55, 56}},
    {"Old Barrows", {53, 54, 55, 56, 60}, {55, 56, 56, 60, 60, 57}},
    {"Webbed Woods", {52, 56, 57, 58, 59}, {57, 57, 58, 58, 59, 60}},
    {"Sunken Marsh", {58, 59, 60, 61, 62}, {59, 60, 60, 61, 62, 63}},
    {"Harpy Cliffs", {61, 62, 63, 64, 65}, {62, 63, 64, 65, 66}},
    {"Wild Steppe", {63, 64, 65, 66, 67}, {64, 65, 66, 67, 67, 68}},
    {"Frostpeak", {66, 67, 68, 69, 70}, {66, 67, 68, 68, 69, 70, 71}},
    {"Cursed Keep", {69, 70, 71, 72, 73}, {70, 71, 72, 73, 73, 74}},
    {"Elder Grove", {71, 72, 73, 74, 75}, {72, 73, 74, 74, 75, 76}},
    {"Scorched Dunes", {74, 75, 76, 77, 78}, {75, 76, 77, 78, 78, 79}},
    {"Ember Mountain", {76, 77, 78, 79, 80}, {77, 78, 79, 80, 80, 81}},
    {"Titan Colosseum", {78, 79, 80, 81, 82}, {79, 80, 81, 82, 82, 83}},
    {"Beast Wastes", {80, 81, 82, 83, 84}, {81, 82, 83, 84, 84, 85}},
    {"Dragon Spire", {82, 83, 84, 85, 86}, {83, 84, 84, 85, 85, 86, 86, 86}},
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
