/*
 * Turns a SaveContent into a flat list of 32-bit values and back. Nothing in the list names a
 * field, so both functions must visit the same fields in the same order, and a change to one needs
 * the matching change in the other. While decoding, the reader notes a failure and goes on with
 * zeros; that note is tested once, before anything is returned. Records are filtered as they are
 * read, but the position checks run last because they need the finished unit list.
 */
#include "model/save/SaveFormat.h"

#include <algorithm>

#include "model/save/SaveFormatChecks.h"
#include "model/save/SaveFormatValues.h"

namespace {

constexpr size_t kReservedHeaderValues = 100;  // indexes 271 to 370; 271 holds the pending ranked entry
constexpr size_t kReservedTailValues = 100;
constexpr int32_t kLastValue = 2017;
constexpr size_t kItemValues = 14;
constexpr size_t kQuestValues = 4;
// The smallest unit record: its fixed part, five empty lists, no status, six slots, an empty name.
constexpr size_t kMinUnitValues = 153 + 5 + 1 + 6 * kItemValues + 1;

}  // namespace

std::vector<int32_t> encodeSaveContent(const SaveContent& c) {
  SaveWriter w;
  w.flag(c.newGameFlag);
  w.flag(c.resumeBattle);
  w.pair(c.gold);
  w.pair(c.orbs);
  w.pair(c.crystals);
  for (int32_t v : {c.openboxCount, c.chargeLastDate, c.currentState, c.currentStage, c.currentWave,
                    c.nextUnitId, c.rosterCount, c.baseEtherCapacity, c.towerHitPoints,
                    c.lastDungeonCount}) {
    w.value(v);
  }
  w.zeros(1);  // index 18, reserved
  for (int32_t v : c.stageClearWaves) w.value(v);
  for (const auto& grades : c.classCardCounts) {
    for (int32_t v : grades) w.value(v);
  }
  for (int32_t v : c.globalSkillCastTime) w.value(v);
  for (int32_t v : {c.tutorialStep, c.subEventPieces, c.miningPieces, c.chargeLastTime, c.arenaLeague,
                    c.rebirthCounter, c.boxesOpened, c.questsRewarded, c.wavesCleared}) {
    w.value(v);
  }
  w.value(c.pendingRankedOrbs);
  // The pending orbs took the first value of the block, so 99 zeros remain. The block starts at
  // index 271 and ends at 370, which puts the item count at 371, the last of the
  // kSaveHeaderValues.
  w.zeros(kReservedHeaderValues - 1);
  w.value(static_cast<int32_t>(c.itemList.size()));
  for (const ItemDataInfo& item : c.itemList) w.item(item);

  w.value(static_cast<int32_t>(c.unitList.size()));
  for (const UnitDataInfo& unit : c.unitList) w.unit(unit);
  // The two rows are interleaved: entry i of the first row, then entry i of the second.
  for (size_t i = 0; i < c.subBossLevels[0].size(); ++i) {
    w.value(c.subBossLevels[0][i]);
    w.value(c.subBossLevels[1][i]);
  }
  w.value(static_cast<int32_t>(c.questList.size()));
  for (const QuestDataInfo& quest : c.questList) {
    w.value(quest.questType);
    w.value(quest.questLevel);
    w.pair(quest.questProgress);
  }
  const SaveTexts texts = c.texts.value_or(SaveTexts{});
  for (const std::string* text : {&texts.reservedText, &texts.arenaAccount, &texts.arenaNickname,
                                  &texts.arenaGreeting, &texts.countryCode}) {
    w.text(*text);
  }
  // decodeSaveContent stops after the texts, so it neither needs nor tests these last 101 values.
  w.zeros(kReservedTailValues);
  w.value(kLastValue);
  return w.take();
}

std::optional<SaveContent> decodeSaveContent(std::span<const int32_t> values) {
  // With this many values present, the reads up to and including the item count cannot run past
  // the end.
  if (values.size() < kSaveHeaderValues) return std::nullopt;
  SaveReader r(values);
  SaveContent c;
  c.newGameFlag = r.flag();
  c.resumeBattle = r.flag();
  c.gold = r.pair();
  c.orbs = r.pair();
  c.crystals = r.pair();
  for (int32_t* v : {&c.openboxCount, &c.chargeLastDate, &c.currentState, &c.currentStage,
                     &c.currentWave, &c.nextUnitId, &c.rosterCount, &c.baseEtherCapacity,
                     &c.towerHitPoints, &c.lastDungeonCount}) {
    *v = r.value();
  }
  r.skip(1);
  for (int32_t& v : c.stageClearWaves) v = r.value();
  for (auto& grades : c.classCardCounts) {
    for (int32_t& v : grades) v = r.value();
  }
  for (int32_t& v : c.globalSkillCastTime) v = r.value();
  for (int32_t* v : {&c.tutorialStep, &c.subEventPieces, &c.miningPieces, &c.chargeLastTime,
                     &c.arenaLeague, &c.rebirthCounter, &c.boxesOpened, &c.questsRewarded,
                     &c.wavesCleared}) {
    *v = r.value();
  }
  c.pendingRankedOrbs = std::max(0, r.value());
  r.skip(kReservedHeaderValues - 1);

  // An item takes exactly 14 values, so an accepted count needs no failure test in the loop. With
  // 28 values left, a count of 2 passes and a count of 3 fails.
  const size_t itemCount = r.count(kItemValues);
  for (size_t i = 0; i < itemCount; ++i) {
    ItemDataInfo item = r.item();
    // A dropped item has still been read in full, so the reader stands at the start of the next
    // one.
    if (isKnownInventoryItem(item)) c.itemList.push_back(item);
  }
  // The smallest unit takes 244 values, which bounds the count before the loop starts. Units with
  // lists or a name are longer, so the reader can still run out midway and the loop also watches
  // failed().
  const size_t unitCount = r.count(kMinUnitValues);
  for (size_t i = 0; i < unitCount && !r.failed(); ++i) {
    UnitDataInfo unit = r.unit();
    if (checkUnitRecord(unit)) c.unitList.push_back(std::move(unit));
  }
  for (size_t i = 0; i < c.subBossLevels[0].size(); ++i) {
    c.subBossLevels[0][i] = r.value();
    c.subBossLevels[1][i] = r.value();
  }
  const size_t questCount = r.count(kQuestValues);
  for (size_t i = 0; i < questCount; ++i) {
    QuestDataInfo quest;
    quest.questType = r.value();
    quest.questLevel = r.value();
    quest.questProgress = r.pair();
    if (checkQuestRecord(quest)) c.questList.push_back(quest);
  }
  // A first text count of 0 marks a file without its texts: the player state keeps its own.
  if (r.peek() != 0) {
    // peek() left the first count in place, so the first text() below reads it again as its own.
    SaveTexts texts;
    for (std::string* text : {&texts.reservedText, &texts.arenaAccount, &texts.arenaNickname,
                              &texts.arenaGreeting, &texts.countryCode}) {
      *text = r.text();
    }
    c.texts = std::move(texts);
  }
  if (r.failed()) return std::nullopt;
  holdStoredPositions(c);
  return c;
}
