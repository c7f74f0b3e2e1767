/*
 * Builds the text in three passes over the player's data, first what is held, then the fielded
 * units, then the cards, with one line buffer reused for the pieces.
 */
#include "RosterReport.h"

#include <cstdio>

#include "model/player/UserData.h"

namespace bot {

namespace {
constexpr const char* kGradeNames[] = {"C", "B", "A", "S", "SS", "SSS"};
}

std::string formatRoster(const UserData& user) {
  char line[160];
  std::snprintf(line, sizeof line, "held: gold %.0f, orbs %.0f, crystals %.0f, %zu items\nfielded:", user.getGold(),
                user.getOrbs(), user.getCrystal(), user.itemList.size());
  std::string text = line;
  for (const UnitDataInfo& unit : user.unitList) {
    if (!unit.isJoined) continue;
    // The modulo keeps a grade past the last name inside the table, so grade 7 prints as B.
    std::snprintf(line, sizeof line, " class %d %s lv %d;", unit.classId, kGradeNames[unit.grade % 6], unit.level);
    text += line;
  }
  text += "\ncards:";
  for (size_t c = 0; c < user.classCardCounts.size(); ++c) {
    for (size_t g = 0; g < user.classCardCounts[c].size(); ++g) {
      if (user.classCardCounts[c][g] <= 0) continue;
      // Rows count classes from 0: row 2 with three cards of grade index 1 prints as 3B×3.
      std::snprintf(line, sizeof line, " %zu%s×%d", c + 1, kGradeNames[g], user.classCardCounts[c][g]);
      text += line;
    }
  }
  return text + "\n";
}

}  // namespace bot
