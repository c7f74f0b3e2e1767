/*
 * Turns the manifest's unit sections into a table whose kind and tag names have been checked, then
 * derives a unit's figure and frame list from it. States are read first, kinds may name only those
 * states, and units may name only those kinds and states, so the three readers depend on their
 * order. Each section may be absent and then leaves its part of the table empty. The frame listing
 * relies on the checked names and looks them up without testing first.
 */
#include "artgen/UnitTable.h"

#include <array>
#include <set>
#include <utility>

#include "artgen/LookTemplate.h"
#include "artgen/ManifestError.h"

namespace artgen {

namespace {

// Blocks run from 0 to 4, so the highest frame number is 8 * 4 + 8 = 40.
constexpr int kBlocks = 5;
constexpr int kFramesPerBlock = 8;

constexpr std::array<std::pair<const char*, Build>, 5> kBuilds{{
    {"humanoid", Build::Humanoid}, {"beast", Build::Beast}, {"crawler", Build::Crawler},
    {"blob", Build::Blob},         {"machine", Build::Machine},
}};
constexpr std::array<std::pair<const char*, Weapon>, 8> kWeapons{{
    {"none", Weapon::None}, {"sword", Weapon::Sword},   {"bow", Weapon::Bow},       {"staff", Weapon::Staff},
    {"gun", Weapon::Gun},   {"dagger", Weapon::Dagger}, {"shield", Weapon::Shield}, {"axe", Weapon::Axe},
}};

template <typename T, size_t N>
T readChoice(const JsonField& field, const std::array<std::pair<const char*, T>, N>& names) {
  // The match is exact, case included: "Sword" is refused where "sword" is accepted.
  const std::string name = field.asString();
  for (const auto& [text, value] : names) {
    if (name == text) return value;
  }
  field.fail("unknown \"" + name + "\"");
}

bool isKeyText(const std::string& s) {
  // Needs its own test, since the loop below would accept an empty string.
  if (s.empty()) return false;
  for (char c : s) {
    const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
    if (!ok) return false;
  }
  return true;
}

std::string readKey(const JsonField& field) {
  std::string key = field.asString();
  if (!isKeyText(key)) field.fail("expected letters, digits or '_'");
  return key;
}

void readStates(JsonObject& root, UnitTable& table) {
  auto field = root.find("unitStates");
  if (!field) return;
  JsonObject states(*field);
  for (const auto& tag : states.keys()) {
    if (!isKeyText(tag)) throw ManifestError(states.where() + "." + tag + ": a tag is letters, digits or '_'");
    JsonObject entry(states.get(tag.c_str()));
    UnitState state;
    // Started afresh for each state: two states may share a block, but a block listed twice in one
    // state would list the same frames twice.
    std::set<int> seen;
    for (const auto& block : entry.get("blocks").asArray()) {
      const int b = block.asInt(0, kBlocks - 1);
      if (!seen.insert(b).second) block.fail("repeated block");
      state.blocks.push_back(b);
    }
    // Capped at the block size so that one block's frames cannot run into the next: block 0 ends
    // at 8 at most, and block 1 starts at 9.
    state.perBlock = entry.get("frames").asInt(1, kFramesPerBlock);
    entry.finish();
    table.states[tag] = state;
  }
  states.finish();
}

void readKinds(JsonObject& root, UnitTable& table) {
  auto field = root.find("unitKinds");
  if (!field) return;
  JsonObject kinds(*field);
  for (const auto& kind : kinds.keys()) {
    std::vector<std::string> tags;
    for (const auto& tag : kinds.get(kind.c_str()).asArray()) {
      const std::string name = tag.asString();
      // Checked here so that an unknown tag is reported at its manifest entry, not later by a
      // failed lookup in unitFrames.
      if (!table.states.count(name)) tag.fail("no unit state \"" + name + "\"");
      tags.push_back(name);
    }
    table.kinds[kind] = tags;
  }
  kinds.finish();
}

void readClasses(JsonObject& root, UnitTable& table) {
  auto field = root.find("units");
  if (!field) return;
  std::set<std::string> keys;
  std::set<int> ids;
  for (const auto& item : field->asArray()) {
    JsonObject obj(item);
    UnitClass unit;
    // The field is kept along with its value so that a repeat can be reported at the field itself.
    const auto classField = obj.get("class");
    unit.classId = classField.asInt(1, 1000);
    if (!ids.insert(unit.classId).second) classField.fail("repeated class");
    const auto keyField = obj.get("key");
    unit.key = readKey(keyField);
    if (!keys.insert(unit.key).second) keyField.fail("repeated key \"" + unit.key + "\"");
    const auto kindField = obj.get("kind");
    unit.kind = kindField.asString();
    if (!table.kinds.count(unit.kind)) kindField.fail("no unit kind \"" + unit.kind + "\"");
    unit.fill = readColor(obj.get("fill"));
    // From here on the fields are optional; an absent one leaves the default set in UnitClass.
    if (auto extra = obj.find("extra")) {
      for (const auto& tag : extra->asArray()) {
        const std::string name = tag.asString();
        if (!table.states.count(name)) tag.fail("no unit state \"" + name + "\"");
        unit.extraTags.push_back(name);
      }
    }
    if (auto build = obj.find("build")) unit.build = readChoice(*build, kBuilds);
    if (auto winged = obj.find("winged")) unit.winged = winged->asBool();
    if (auto weapon = obj.find("weapon")) unit.weapon = readChoice(*weapon, kWeapons);
    obj.finish();
    table.classes.push_back(unit);
  }
}

}  // namespace

UnitTable readUnitTable(JsonObject& root) {
  UnitTable table;
  readStates(root, table);
  readKinds(root, table);
  readClasses(root, table);
  return table;
}

void applyUnitFigure(Look& look, const UnitClass& unit) {
  // Parts are visited before the shape test, so a look of another shape still passes the unit on
  // to figures nested inside it.
  for (auto& part : look.parts) applyUnitFigure(part.look, unit);
  if (look.shape != Shape::Figure && look.shape != Shape::Portrait) return;
  look.pose.build = unit.build;
  look.pose.winged = unit.winged;
  look.pose.weapon = unit.weapon;
}

std::vector<UnitFrame> unitFrames(const UnitTable& table, const UnitClass& unit) {
  // A copy, because the extra tags are appended for this unit alone while other units may share
  // the kind. The unit should come from this same table: at() throws on a name it does not hold.
  std::vector<std::string> tags = table.kinds.at(unit.kind);
  tags.insert(tags.end(), unit.extraTags.begin(), unit.extraTags.end());
  std::vector<UnitFrame> frames;
  for (const auto& tag : tags) {
    const UnitState& state = table.states.at(tag);
    // Blocks keep their manifest order and frames count from 1: block 2 with perBlock 3 gives 17,
    // 18 and 19.
    for (int block : state.blocks) {
      for (int f = 1; f <= state.perBlock; ++f) frames.push_back({tag, kFramesPerBlock * block + f});
    }
  }
  return frames;
}

}  // namespace artgen
