#pragma once
#include <map>
#include <string>
#include <vector>

#include "artgen/Plan.h"
#include "artgen/StrictJson.h"

namespace artgen {

// The frames of one state or skill tag: for each direction block b, frames 8b + 1 to 8b + perBlock.
struct UnitState {
  std::vector<int> blocks;
  int perBlock = 8;
};

struct UnitClass {
  int classId = 0;
  std::string key;
  std::string kind;
  Rgba fill;
  std::vector<std::string> extraTags;  // skill frame sets beyond the kind's tags
  // How its figure is drawn: "build" (humanoid, beast, crawler, blob, machine), "winged", "weapon".
  Build build = Build::Humanoid;
  bool winged = false;
  Weapon weapon = Weapon::None;
};

struct UnitTable {
  std::map<std::string, UnitState> states;
  std::map<std::string, std::vector<std::string>> kinds;  // kind -> tags in order
  std::vector<UnitClass> classes;                         // manifest order
};

struct UnitFrame {
  std::string tag;
  int number = 0;
};

// Reads "unitStates", "unitKinds" and "units" from the manifest's top level.
UnitTable readUnitTable(JsonObject& root);
// Figure and portrait looks, and those among its parts, drawn as this unit's figure (other looks
// are left as they are).
void applyUnitFigure(Look& look, const UnitClass& unit);
// Every frame of a unit's own sheet: its kind's tags, then its extra tags, block by block.
std::vector<UnitFrame> unitFrames(const UnitTable& table, const UnitClass& unit);

}  // namespace artgen
