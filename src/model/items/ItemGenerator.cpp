// Rolling new items: which item of a type, which grade, and the stats from the item table. Every draw
// comes from the shared random engine in a fixed order, since each one moves the engine on.
#include <algorithm>
#include <array>
#include <span>

#include "engine/util/Random.h"
#include "model/data/StateMapTables.h"
#include "model/items/Item.h"
#include "model/items/ItemTable.h"
#include "model/player/UserData.h"
#include "model/units/UnitNumbers.h"

namespace {

// Items of each ItemType 1 to 13 and the generation index of its first item.
struct ItemTypeRow {
  int32_t items;
  int32_t firstIndex;
};
constexpr std::array<ItemTypeRow, 13> kItemTypes = {{
    {17, 10001},
    {20, 20001},
    {31, 30001},
    {26, 30032},
    {6, 30058},
    {6, 30064},
    {6, 30070},
    {6, 30076},
    {6, 30082},
    {6, 30088},
    {13, 30094},
    {5, 30107},
    {55, 40001},
}};
// A type without items gives this index.
constexpr ItemTypeRow kNoItemType = {0, 30107};

const ItemTypeRow& typeRow(int itemType) {
  return itemType >= 1 && itemType <= static_cast<int>(kItemTypes.size()) ? kItemTypes[itemType - 1] : kNoItemType;
}

// The grade cascade: where it starts by progress, and the keep draw 0 to N of each grade (a 0 keeps
// the grade, anything else steps one grade down).
struct GradeStart {
  int32_t progress;
  int32_t grade;
};
constexpr std::array<GradeStart, 9> kGradeStarts = {{
    {3000, 10}, {2500, 9}, {1998, 8}, {1350, 7}, {500, 6}, {300, 5}, {120, 4}, {70, 3}, {30, 2},
}};
// Index grade - 2, grades 2 to 10.
constexpr std::array<int32_t, 9> kKeepDrawTop = {20, 30, 50, 75, 100, 150, 200, 275, 475};

constexpr int kAccessoryType = 13;
// A boss's drop ignores the stage's cap and starts the grade cascade high.
constexpr int kBossBonus = 1000;
// The kinds every stage yields, for a stage whose list was never filled.
constexpr std::array<int32_t, 3> kEveryStageTypes = {1, 2, kAccessoryType};

constexpr int kHeadPart = 1;
constexpr int kBodyPart = 2;
constexpr int kAccessoryPart = 4;
// Hit points each grade above 1 adds, by part 1 to 4.
constexpr std::array<int32_t, 4> kHpPerGrade = {17680, 22240, 26000, 26000};
constexpr int32_t kAttackPerGrade = 365;
constexpr int32_t kLevelPerGradeStep = 90;  // times g (g - 1)
constexpr int kFirstBoostedGrade = 6;       // from here on hit points and attack are multiplied too

int32_t drawIn(const ItemRoll& roll) { return engine::Random::intInRange(roll.low, roll.high); }

void drawInto(int32_t& stat, const ItemRoll& roll) {
  if (roll.drawn()) stat = drawIn(roll);
}

// Heads and bodies keep the first two positive defences in the order sword, staff, bow, bomb.
void keepTwoDefences(std::array<int32_t, 4>& defence) {
  int kept = 0;
  for (int32_t& value : defence) {
    if (value <= 0) continue;
    if (kept < 2) {
      ++kept;
    } else {
      value = 0;
    }
  }
}

// Speed and passive accessories have no hit points, attack or defence: their level never grows.
bool keepsTableLevel(int part, const ItemGenRow& row) {
  if (part != kAccessoryPart) return false;
  return !row.hp.drawn() && !row.attack.drawn() && !row.oneDefence.drawn();
}

int32_t boosted(int32_t value, float factor) { return saturateToInt32(static_cast<float>(value) * factor); }

}  // namespace

int Item::itemTypeMaxCount(int itemType) { return typeRow(itemType).items; }

int Item::genItemIndex(bool boss) {
  const UserData& player = *UserData::getInstance();
  const int stage = StateMapTables::getAllStateCountByCurrentState(player.currentState, player.currentStage);
  const int cap = static_cast<int>(static_cast<float>(stage) * 0.5f) + (boss ? kBossBonus : 0);
  const std::span<const int32_t> types =
      player.rewardItemList.empty() ? std::span<const int32_t>(kEveryStageTypes) : player.rewardItemList;
  // An accessory drawn is kept only when a second draw says so: 1 in 2 for a boss, 1 in 11 otherwise.
  for (;;) {
    const int type = types[engine::Random::intInRange(0, static_cast<int>(types.size()) - 1)];
    if (type == kAccessoryType && engine::Random::intInRange(0, boss ? 1 : 10) != 0) continue;
    return genItemIndexByOverValue(type, cap);
  }
}

int Item::genItemGrade(bool boss) {
  const UserData& player = *UserData::getInstance();
  const int waves = StateMapTables::getAllWaveCountByCurrentState(player.currentState, player.currentStage);
  return genItemGradeByOverValue(saturatedSum(waves, boss ? kBossBonus : 0));
}

int Item::genItemIndexByOverValue(int itemType, int cap) {
  const int most = std::min(cap, itemTypeMaxCount(itemType));
  const int number = most <= 1 ? 1 : engine::Random::intInRange(1, most);
  return typeRow(itemType).firstIndex - 1 + number;
}

int Item::genItemGradeByOverValue(int progress) {
  int g = 1;
  for (const GradeStart& start : kGradeStarts) {
    if (progress >= start.progress) {
      g = start.grade;
      break;
    }
  }
  for (; g >= 2; --g) {
    if (engine::Random::intInRange(0, kKeepDrawTop[g - 2]) == 0) return g;
  }
  return 1;
}

int Item::getItemReqLevel() const {
  if (grade <= 0) return reqLevel;
  const int64_t extra = int64_t{kLevelPerGradeStep} * grade * (int64_t{grade} - 1);
  return saturateToInt32(static_cast<double>(reqLevel + extra));
}

void Item::genItemRandomDefValue(int low, int high) {
  const int which = engine::Random::intInRange(0, static_cast<int>(defence.size()) - 1);
  defence[which] = engine::Random::intInRange(low, high);
}

void Item::genItemParameter() {
  equipKind = 0;
  const ItemGenRow* row = findItemGenRow(part, itemCode % 1000);
  if (!row) return;

  reqLevel = row->level;
  equipKind = row->kind;
  drawInto(hp, row->hp);
  drawInto(attack, row->attack);
  for (size_t i = 0; i < defence.size(); ++i) drawInto(defence[i], row->defence[i]);
  if (row->oneDefence.drawn()) genItemRandomDefValue(row->oneDefence.low, row->oneDefence.high);
  drawInto(critical, row->critical);
  drawInto(speed, row->speed);
  if (row->fixedSpeed > 0) speed = row->fixedSpeed;
  if (row->passiveId > 0) passiveId = row->passiveId;

  if (part == kHeadPart || part == kBodyPart) keepTwoDefences(defence);
  if (!keepsTableLevel(part, *row)) reqLevel = getItemReqLevel();

  const int g = grade;
  if (g >= 2) {
    const int32_t steps = g - 1;
    if (hp > 0) hp = saturatedSum(hp, saturatedProduct(steps, kHpPerGrade[part - 1]));
    if (attack > 0) attack = saturatedSum(attack, saturatedProduct(steps, kAttackPerGrade));
    for (int32_t& value : defence) {
      if (value > 0) value = saturatedSum(value, g);
    }
    if (critical > 0) critical = saturatedSum(critical, g);
  }
  if (g >= kFirstBoostedGrade) {
    const float factor = 1.f + 0.25f * static_cast<float>(g - 5);
    if (hp > 0) hp = boosted(hp, factor);
    if (attack > 0) attack = boosted(attack, factor);
  }
  if (part == kAccessoryPart) grade = 1;
}
