// The arena snapshot texts: the player's greeting and country ("rank_data") and the whole roster
// ("save_data"), each a list of integers sent as decimal text.
#include <algorithm>
#include <cctype>
#include <charconv>
#include <optional>
#include <string_view>

#include "model/save/SaveFormatValues.h"
#include "model/units/UnitNumbers.h"
#include "model/player/UserData.h"

namespace {

// The fourteen values of an item in the snapshot's own order; fourteen zeros for an empty slot.
void writeSnapshotItem(SaveWriter& w, const ItemDataInfo& item) {
  if (item.part == 0) {
    w.zeros(14);
    return;
  }
  for (int32_t v : {item.part, item.grade, item.itemCode, item.equipKind, item.reqLevel, item.attack,
                    item.defence[0], item.defence[1], item.defence[2], item.defence[3], item.hp,
                    item.critical, item.speed, item.passiveId}) {
    w.value(v);
  }
}

void writeSnapshotUnit(SaveWriter& w, const UnitDataInfo& u) {
  for (int32_t v : {u.classId, u.level, u.grade, u.unitId, u.rebirthCount, u.classChangeCount}) w.value(v);
  w.value(saturateToInt32(u.exp));
  // Written as the save writes them, so the opponent sees the stat the unit holds, not one cut 0.01
  // short where single precision lands just below a whole hundredth.
  for (float stat : u.bonusStats) w.hundredths(stat);
  for (int32_t level : u.classLevels) w.value(level);
  for (const auto* skills : {&u.classSkills, &u.learnedSkills, &u.inheritedSkills, &u.activeSkills,
                             &u.passiveSkills}) {
    w.list(*skills);
  }
  for (const ItemDataInfo& slot : u.equipment) writeSnapshotItem(w, slot);
  w.text(u.customName);
}

bool isBlank(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }

// A whole token as an int32: an optional sign and decimal digits, nothing else.
std::optional<int32_t> parseInteger(std::string_view token) {
  // from_chars takes a minus sign but no plus sign; a plus must be followed by a digit.
  if (!token.empty() && token.front() == '+') {
    token.remove_prefix(1);
    if (token.empty() || !std::isdigit(static_cast<unsigned char>(token.front()))) return std::nullopt;
  }
  int32_t value = 0;
  const auto [end, error] = std::from_chars(token.data(), token.data() + token.size(), value);
  if (error != std::errc() || end != token.data() + token.size()) return std::nullopt;
  return value;
}

}  // namespace

std::vector<int32_t> UserData::getArenaRankData() const {
  SaveWriter w;
  w.text(arenaGreeting);
  w.text(countryCode);
  return w.take();
}

std::vector<int32_t> UserData::getArenaSaveData() const {
  SaveWriter w;
  int32_t written = 0;
  for (const UnitDataInfo& unit : unitList) written += unit.unitId != UnitDataInfo::kEmptyUnitId;
  w.value(written);
  for (const UnitDataInfo& unit : unitList) {
    if (unit.unitId != UnitDataInfo::kEmptyUnitId) writeSnapshotUnit(w, unit);
  }
  return w.take();
}

std::string UserData::vectorToString(const std::vector<int32_t>& values) {
  std::string text;
  for (size_t i = 0; i < values.size(); ++i) {
    if (i > 0) text.push_back(' ');
    text += std::to_string(values[i]);
  }
  return text;
}

void UserData::stringToVector(const std::string& text, std::vector<int32_t>& out) {
  size_t pos = 0;
  while (true) {
    while (pos < text.size() && isBlank(text[pos])) ++pos;
    if (pos == text.size()) return;
    const size_t end = std::find_if(text.begin() + pos, text.end(), isBlank) - text.begin();
    const auto value = parseInteger(std::string_view(text).substr(pos, end - pos));
    if (!value) return;
    out.push_back(*value);
    pos = end;
  }
}
