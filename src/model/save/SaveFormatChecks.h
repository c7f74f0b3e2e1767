#pragma once
// What the save reader does with values a sound file never holds: records of a class, grade, part
// or level the tables do not know are dropped (as the format itself drops a unit of level 100000000
// or more), and stored positions and indexes are held to their ranges; the rest of the file loads.
#include "model/player/Records.h"

struct SaveContent;

// An inventory item of a known part (1 to 4) and grade (1 to 10).
bool isKnownInventoryItem(const ItemDataInfo& item);
// Whether the unit may stand in the roster; unknown statuses and equipment that does not fit its
// slot are taken off it and its condition life held to 0..10.
bool checkUnitRecord(UnitDataInfo& unit);
// Whether the quest type is known; its level is held to 1 or more.
bool checkQuestRecord(QuestDataInfo& quest);
// State, stage and wave held to the map (a map stage's wave to its wave count), the league to 0..4, and the next unit id past every id of
// the roster, so that no two units share one.
void holdStoredPositions(SaveContent& content);
