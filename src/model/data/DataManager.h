#pragma once
// What is not the player's progress: the user's settings, the design size, a few values the screens
// share, and the two master-data tables with the text and number formatting every screen uses.
// Other parts read and write the fields directly.
#include <cstdint>
#include <map>
#include <string>
#include <string_view>

#include "engine/base/Geometry.h"

// One row of "data/localString.json": a text id and its text in each language.
struct LocalString {
  int32_t index = 0;
  std::string en;
  std::string kr;
  std::string jp;

  // The text in a language (0 English, 1 Korean, 2 Japanese); English for any other number.
  const std::string& text(int languageIndex) const;
};

// One row of "data/stageData.json", looked up by its stage key.
struct StageInfo {
  std::string stageKey;
  int32_t stageMapIndex = 0;
  int32_t stageLevelIndex = 0;
  int32_t stageWaveIndex = 0;
  int32_t monsterIndex1 = 0;
  int32_t monsterIndex2 = 0;
  int32_t monsterIndex3 = 0;
  int32_t monsterIndex4 = 0;
  int32_t monsterIndex5 = 0;
  int32_t enemyCount = 0;
  int32_t enemyLevel = 0;
  int32_t rewardCoin = 0;
  int32_t bossIndex = 0;
  int32_t bossLevel = 0;
};

class DataManager {
 public:
  // The settings keys, as stored.
  static constexpr const char* KEY_BGM_VOL = "bgm_vol";
  static constexpr const char* KEY_SE_VOL = "se_vol";
  static constexpr const char* KEY_BATTLE_SPEED = "battle_speed";
  static constexpr const char* KEY_BGM_ON = "bgm_on";
  static constexpr const char* KEY_SE_ON = "se_on";
  static constexpr const char* KEY_IS_LOW_EFFECT = "isLowEffect";
  static constexpr const char* KEY_MAX_PARTICLE_COUNT = "maxParticleCount";
  static constexpr const char* KEY_IS_UNLOCK_GS_ACHIEVE = "isUnlockGS_achieve";
  static constexpr const char* KEY_LOCAL_STRING = "local_string";
  static constexpr const char* KEY_SAVE_DATA_SIZE = "saveDataSize";
  static constexpr const char* KEY_OPEN_BOX10 = "openBox10";
  static constexpr const char* KEY_LAST_DUNGEON_POP = "lastDungeonPop";

  static constexpr const char* STAGE_DATA_FILE = "data/stageData.json";
  static constexpr const char* LOCAL_STRING_FILE = "data/localString.json";

  static constexpr int DEFAULT_SAVE_DATA_SIZE = 6000;
  // Shorter than this no save file can be: a stored size below it is not believed.
  static constexpr int MIN_SAVE_DATA_SIZE = 40;

  // The single instance, built on first use and kept for the life of the process.
  static DataManager* getInstance();
  // Drops the instance so that the next getInstance() builds a fresh one (tests start afresh).
  static void destroyInstance();

  // The text of id in the current language; "error: <id>" when no row has that id.
  std::string getLocalStringData(int id) const;
  // A large number as a short text: 1234 -> "1.23K", 1.5e6 -> "1.50M"; the digits are cut, not rounded.
  static std::string convertNumber(double value);
  // The stage row of a key, null when the table has none.
  const StageInfo* findStageInfo(const std::string& stageKey) const;
  // "%d_%02d_%03d" of state, stage and wave: the key of a stage row.
  static std::string stageKey(int state, int stage, int wave);
  // Lets go of every sprite frame and then every texture that no node uses.
  void reflashTextureMemory();
  // Empties and refills both tables from the master-data files, and sets masterDataProblem.
  void parseJsonData();
  // Adds the rows of one master-data file's text; a malformed row is skipped. Returns the first thing
  // wrong with the text ("" when nothing is): not one JSON array of rows, or which row and member.
  std::string parseStageData(std::string_view text);
  std::string parseLocalStrings(std::string_view text);

  // The stored "saveDataSize", or its default when absent or too small to be a save's length.
  static int readSaveDataSize();

  engine::Size designSize;
  float bgmVolume = 0.7f;
  float seVolume = 0.1f;
  float battleSpeed = 1.0f;
  float bottomMargin = 140.0f;
  int32_t languageIndex = 0;
  int32_t BattleType = 0;  // a BattleKind (model/data/BattleTypes.h)
  std::string currentBgm = "none";
  int32_t brandStep = 0;
  int32_t battleSeconds = 0;
  int32_t levelUpStep = 1;
  bool bgmOn = true;
  bool seOn = true;
  bool gamePaused = false;
  bool isLowEffect = false;
  bool isUnlockGS_achieve = false;
  int32_t maxParticleCount = 10;
  std::map<int32_t, LocalString> localStrings;
  std::map<std::string, StageInfo> stageInfos;
  // The first thing wrong with the master data at the last parse, naming the file and, for a row,
  // which row and member; "" when both files are whole. The game must not start on damaged data: an
  // empty wave counts as cleared at once.
  std::string masterDataProblem;

 private:
  DataManager();
  void readSettings();
};
