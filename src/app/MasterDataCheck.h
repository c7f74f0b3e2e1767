#pragma once
// Whether the master data can carry a game: both files whole (DataManager::masterDataProblem) and a
// stage row for every wave the world map and the dungeon can reach. A run must stop before it touches
// a save when they cannot: a wave without its row has no enemies and counts as cleared at once.
#include <string>

class DataManager;

// The first thing wrong, as one sentence naming the file and, where it is a row, which one; "" when
// nothing is.
std::string masterDataProblem(const DataManager& data);
