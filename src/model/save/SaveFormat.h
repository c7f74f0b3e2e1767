#pragma once
// The save file: the lasting fields of the player state as one sequence of signed 32-bit values,
// enciphered whole. The writer and the reader below follow one layout value by value; the reader
// takes nothing on trust and fills a SaveContent only when the whole structure holds, so a damaged
// file never leaves a half-loaded player state.
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "model/player/Records.h"

// The five texts at the end of the content, in their order there.
struct SaveTexts {
  std::string reservedText;
  std::string arenaAccount;
  std::string arenaNickname;
  std::string arenaGreeting;
  std::string countryCode;

  bool operator==(const SaveTexts&) const = default;
};

// Every field the file keeps, named as the player state names them.
struct SaveContent {
  bool newGameFlag = false;
  bool resumeBattle = false;
  double gold = 0;
  double orbs = 0;
  double crystals = 0;
  int32_t openboxCount = 0;
  int32_t chargeLastDate = 0;
  int32_t currentState = 1;
  int32_t currentStage = 1;
  int32_t currentWave = 1;
  int32_t nextUnitId = 0;
  int32_t rosterCount = 0;
  int32_t baseEtherCapacity = 0;
  int32_t towerHitPoints = 0;
  int32_t lastDungeonCount = 0;
  std::array<int32_t, 85> stageClearWaves{};
  std::array<std::array<int32_t, 6>, 25> classCardCounts{};  // [class - 1][grade]
  std::array<int32_t, 8> globalSkillCastTime{};
  int32_t tutorialStep = 0;
  int32_t subEventPieces = 0;
  int32_t miningPieces = 0;
  int32_t chargeLastTime = 0;
  int32_t arenaLeague = 0;
  int32_t rebirthCounter = 0;
  int32_t boxesOpened = 0;
  int32_t questsRewarded = 0;
  int32_t wavesCleared = 0;
  // The orbs a ranked entry paid whose battle the server has not yet accepted or refused; owed back
  // at the next start. Kept in the first value of the reserved block (index 271), which files from
  // before it hold as 0, so they read as owing nothing.
  int32_t pendingRankedOrbs = 0;
  std::vector<ItemDataInfo> itemList;
  std::vector<UnitDataInfo> unitList;
  std::array<std::array<int32_t, 10>, 2> subBossLevels{};
  std::vector<QuestDataInfo> questList;
  // Absent when the file's first text count is 0: the player state then keeps its five texts.
  std::optional<SaveTexts> texts;
};

// Files shorter than this hold no save.
inline constexpr size_t kMinSaveFileSize = 40;
// The values every content holds before the item list: the header up to and with the item count.
inline constexpr size_t kSaveHeaderValues = 372;
// Units of this level or more are read and dropped.
inline constexpr int32_t kDroppedUnitLevel = 100000000;

// The plain content in the layout of the file.
std::vector<int32_t> encodeSaveContent(const SaveContent& content);
// The fields of a plain content; nothing when its structure fails (a count or text that runs past
// the end, a missing header). Records the tables do not know are dropped and stored positions are
// held to the map, as the checks in SaveFormatChecks.h say.
std::optional<SaveContent> decodeSaveContent(std::span<const int32_t> values);

// Values as little-endian bytes and back; a tail shorter than a value is not a value.
std::vector<char> saveValuesToBytes(std::span<const int32_t> values);
std::vector<int32_t> saveBytesToValues(std::span<const char> bytes);

// The file's bytes for a content, enciphered under the save key; empty when the cipher refuses.
std::vector<char> encipherSaveContent(std::span<const int32_t> values);
// The plain values of a file; nothing for a file of kMinSaveFileSize - 1 bytes or less, or one the
// cipher refuses.
std::optional<std::vector<int32_t>> decipherSaveFile(std::span<const char> file);
