#include "model/data/DataManager.h"

#include <algorithm>
#include <cmath>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <optional>

#include "engine/audio/Audio.h"
#include "engine/effects/ParticleConfigCache.h"
#include "engine/io/Files.h"
#include "engine/io/Json.h"
#include "engine/io/Settings.h"
#include "engine/platform/Device.h"
#include "engine/sheets/SpriteFrameCache.h"
#include "engine/sheets/TextureCache.h"

namespace {

DataManager* instance = nullptr;

namespace json = engine::json;

struct TextMember {
  const char* name;
  std::string LocalString::*field;
};
// The texts of a row in language order: a text's position is its language index.
constexpr TextMember kLanguages[] = {{"en", &LocalString::en}, {"kr", &LocalString::kr}, {"jp", &LocalString::jp}};
constexpr int kLanguageCount = 3;

struct IntMember {
  const char* name;
  int32_t StageInfo::*field;
};
constexpr IntMember kStageInts[] = {
    {"stageMapIndex", &StageInfo::stageMapIndex}, {"stageLevelIndex", &StageInfo::stageLevelIndex},
    {"stageWaveIndex", &StageInfo::stageWaveIndex}, {"monsterIndex1", &StageInfo::monsterIndex1},
    {"monsterIndex2", &StageInfo::monsterIndex2},   {"monsterIndex3", &StageInfo::monsterIndex3},
    {"monsterIndex4", &StageInfo::monsterIndex4},   {"monsterIndex5", &StageInfo::monsterIndex5},
    {"enemyCount", &StageInfo::enemyCount},         {"enemyLevel", &StageInfo::enemyLevel},
    {"rewardCoin", &StageInfo::rewardCoin},         {"bossIndex", &StageInfo::bossIndex},
    {"bossLevel", &StageInfo::bossLevel},
};

// The number thresholds of convertNumber, largest first, with their suffixes.
struct NumberUnit {
  double threshold;
  const char* format;
  char suffix;
};
constexpr NumberUnit kNumberUnits[] = {
    {1e12, "%.2fT", 'T'}, {1e9, "%.2fG", 'G'}, {1e6, "%.2fM", 'M'}, {1000.0, "%.2fK", 'K'}};

// Short numbers are written on screen every frame (hit points, gold) and printf is most of what a
// label costs there, so the common cases are written by hand, exactly as printf writes them; the
// rest still goes through printf.
// A whole number of hundredths h below a million, as "%.2f" prints the float h / 100: the float
// lies within 0.001 of h / 100, so it prints as h's digits with a point before the last two.
bool writeHundredths(float hundredths, char suffix, std::string& out) {
  if (!(hundredths >= 0.f && hundredths < 1e6f)) return false;
  const auto h = static_cast<int32_t>(hundredths);
  char text[16];
  char* end = std::to_chars(text, text + sizeof text, h / 100).ptr;
  *end++ = '.';
  *end++ = static_cast<char>('0' + h / 10 % 10);
  *end++ = static_cast<char>('0' + h % 10);
  *end++ = suffix;
  out.assign(text, end);
  return true;
}

// "%.0f": rounded to the nearest whole number, halves to even (printf's rounding, and nearbyint's in
// the default rounding mode), with the sign of a negative zero kept.
bool writeWhole(double value, std::string& out) {
  if (!(std::fabs(value) < 1e15)) return false;
  const double whole = std::nearbyint(value);
  char text[24];
  char* end = text;
  if (std::signbit(whole)) *end++ = '-';
  end = std::to_chars(end, text + sizeof text, static_cast<int64_t>(std::fabs(whole))).ptr;
  out.assign(text, end);
  return true;
}

// An integer member of a master-data row: absent reads as 0; present, it must be an int32.
bool readIntMember(const json::Value& row, const char* name, int32_t& out) {
  const json::Value* value = json::member(row, name);
  if (!value) {
    out = 0;
    return true;
  }
  const std::optional<int> number = json::asInt(value);
  if (!number) return false;
  out = *number;
  return true;
}

// Where a row is: its position from 1 and, once known, its key.
std::string rowName(size_t index, const std::string& key) {
  std::string name = "row " + std::to_string(index + 1);
  if (!key.empty()) name += " (" + key + ")";
  return name;
}

// A row is taken whole or not at all: a row that is no object, lacks its key or texts, or has a
// member of the wrong kind is skipped, and `problem` says what is wrong with it.
std::optional<StageInfo> readStageRow(const json::Value& row, size_t index, std::string& problem) {
  if (!row.IsObject()) {
    problem = rowName(index, "") + " is not an object";
    return std::nullopt;
  }
  std::optional<std::string> key = json::asString(json::member(row, "stageKey"));
  if (!key || key->empty()) {
    problem = rowName(index, "") + ": \"stageKey\" is missing or not a text";
    return std::nullopt;
  }
  StageInfo info;
  info.stageKey = std::move(*key);
  for (const IntMember& m : kStageInts) {
    if (!readIntMember(row, m.name, info.*m.field)) {
      problem = rowName(index, info.stageKey) + ": \"" + m.name + "\" is not a 32-bit whole number";
      return std::nullopt;
    }
  }
  // A wave without enemies, or without a kind to spawn, would count as cleared the moment it began.
  if (info.enemyCount < 1) {
    problem = rowName(index, info.stageKey) + ": \"enemyCount\" is missing or below 1";
  } else if (std::max({info.monsterIndex1, info.monsterIndex2, info.monsterIndex3, info.monsterIndex4,
                       info.monsterIndex5}) < 1) {
    problem = rowName(index, info.stageKey) + ": no \"monsterIndex1\" to \"monsterIndex5\" names a monster";
  }
  return info;
}

std::optional<LocalString> readLocalStringRow(const json::Value& row, size_t index, std::string& problem) {
  if (!row.IsObject()) {
    problem = rowName(index, "") + " is not an object";
    return std::nullopt;
  }
  LocalString text;
  if (!readIntMember(row, "index", text.index)) {
    problem = rowName(index, "") + ": \"index\" is not a 32-bit whole number";
    return std::nullopt;
  }
  for (const TextMember& m : kLanguages) {
    std::optional<std::string> value = json::asString(json::member(row, m.name));
    if (!value) {
      problem = rowName(index, "index " + std::to_string(text.index)) + ": \"" + m.name + "\" is missing or not a text";
      return std::nullopt;
    }
    text.*m.field = std::move(*value);
  }
  return text;
}

// The rows of a master-data file: one JSON array, nothing when the text is anything else. The
// first thing wrong with the file or one of its rows goes to `problem`; the good rows are taken.
template <class Row>
void forEachRow(std::string_view text, std::string& problem, Row&& takeRow) {
  json::Document doc;
  std::string why;
  if (text.empty()) {
    problem = "is empty";
    return;
  }
  if (!json::parse(text, doc, &why)) {
    problem = "is not valid JSON: " + why;
    return;
  }
  if (!doc.IsArray() || doc.Empty()) {
    problem = "is not a list of rows";
    return;
  }
  const size_t count = json::arraySize(doc);
  for (size_t i = 0; i < count; ++i) {
    std::string rowProblem;
    takeRow(*json::element(doc, i), i, rowProblem);
    if (problem.empty() && !rowProblem.empty()) problem = rowProblem;
  }
}

std::string printed(const char* format, double value) {
  const int length = std::snprintf(nullptr, 0, format, value);
  std::string text(static_cast<size_t>(length), '\0');
  std::snprintf(text.data(), text.size() + 1, format, value);
  return text;
}

int deviceLanguageIndex() {
  switch (engine::Device::getLanguage()) {
    case engine::LanguageType::KOREAN: return 1;
    case engine::LanguageType::JAPANESE: return 2;
    case engine::LanguageType::ENGLISH: break;
  }
  return 0;
}

float readVolume(const engine::Settings& settings, const char* key, float defaultValue) {
  const float value = settings.getFloat(key, defaultValue);
  return value >= 0.f && value <= 1.f ? value : defaultValue;
}

}  // namespace

const std::string& LocalString::text(int language) const {
  return this->*kLanguages[language >= 0 && language < kLanguageCount ? language : 0].field;
}

DataManager* DataManager::getInstance() {
  if (!instance) instance = new DataManager();
  return instance;
}

void DataManager::destroyInstance() {
  delete instance;
  instance = nullptr;
}

DataManager::DataManager() {
  readSettings();
  auto& audio = engine::Audio::instance();
  audio.setBackgroundMusicVolume(bgmOn ? bgmVolume : 0.f);
  audio.setEffectsVolume(seVolume);
  parseJsonData();
}

// A stored value outside its range reads as the default: the values index tables, divide timers
// and size budgets.
void DataManager::readSettings() {
  const auto& settings = engine::Settings::instance();
  bgmVolume = readVolume(settings, KEY_BGM_VOL, 0.7f);
  seVolume = readVolume(settings, KEY_SE_VOL, 0.1f);
  battleSpeed = settings.getFloat(KEY_BATTLE_SPEED, 1.0f);
  if (battleSpeed != 0.5f && battleSpeed != 1.0f) battleSpeed = 1.0f;
  bgmOn = settings.getBool(KEY_BGM_ON, true);
  seOn = settings.getBool(KEY_SE_ON, true);
  isLowEffect = settings.getBool(KEY_IS_LOW_EFFECT, false);
  maxParticleCount = settings.getInt(KEY_MAX_PARTICLE_COUNT, 10);
  if (maxParticleCount < 0) maxParticleCount = 10;
  isUnlockGS_achieve = settings.getBool(KEY_IS_UNLOCK_GS_ACHIEVE, false);
  const int deviceLanguage = deviceLanguageIndex();
  languageIndex = settings.getInt(KEY_LOCAL_STRING, deviceLanguage);
  if (languageIndex < 0 || languageIndex >= kLanguageCount) languageIndex = deviceLanguage;
}

int DataManager::readSaveDataSize() {
  const int size = engine::Settings::instance().getInt(KEY_SAVE_DATA_SIZE, DEFAULT_SAVE_DATA_SIZE);
  return size < MIN_SAVE_DATA_SIZE ? DEFAULT_SAVE_DATA_SIZE : size;
}

void DataManager::parseJsonData() {
  stageInfos.clear();
  localStrings.clear();
  masterDataProblem.clear();
  const auto& files = engine::Files::instance();
  struct MasterFile {
    const char* name;
    std::string (DataManager::*parse)(std::string_view);
  };
  for (const MasterFile& file : {MasterFile{STAGE_DATA_FILE, &DataManager::parseStageData},
                                 MasterFile{LOCAL_STRING_FILE, &DataManager::parseLocalStrings}}) {
    const std::string path = files.fullPathForFilename(file.name);
    std::string problem;
    if (path.empty()) {
      problem = std::string(file.name) + " is missing from the assets";
    } else {
      const std::string text = files.getStringFromFile(file.name);
      if (text.empty() && !std::ifstream(path)) {
        problem = "cannot be read: " + std::string(std::strerror(errno));
      } else {
        problem = (this->*file.parse)(text);
      }
      if (!problem.empty()) problem = path + ": " + problem;
    }
    if (masterDataProblem.empty()) masterDataProblem = std::move(problem);
  }
}

// A later row with the same key replaces the earlier one.
std::string DataManager::parseStageData(std::string_view text) {
  std::string problem;
  forEachRow(text, problem, [this](const json::Value& row, size_t index, std::string& rowProblem) {
    if (std::optional<StageInfo> info = readStageRow(row, index, rowProblem)) {
      stageInfos[info->stageKey] = std::move(*info);
    }
  });
  return problem;
}

std::string DataManager::parseLocalStrings(std::string_view text) {
  std::string problem;
  forEachRow(text, problem, [this](const json::Value& row, size_t index, std::string& rowProblem) {
    if (std::optional<LocalString> entry = readLocalStringRow(row, index, rowProblem)) {
      localStrings[entry->index] = std::move(*entry);
    }
  });
  return problem;
}

std::string DataManager::getLocalStringData(int id) const {
  const auto it = localStrings.find(id);
  if (it == localStrings.end()) return "error: " + std::to_string(id);
  return it->second.text(languageIndex);
}

// Frames first: a frame nothing shows still holds its texture. Parsed emitter files go with them.
void DataManager::reflashTextureMemory() {
  engine::SpriteFrameCache::getInstance()->removeUnusedSpriteFrames();
  engine::TextureCache::getInstance()->removeUnusedTextures();
  engine::ParticleConfigCache::getInstance()->removeAll();
}

const StageInfo* DataManager::findStageInfo(const std::string& key) const {
  const auto it = stageInfos.find(key);
  return it == stageInfos.end() ? nullptr : &it->second;
}

std::string DataManager::stageKey(int state, int stage, int wave) {
  char key[48];
  std::snprintf(key, sizeof key, "%d_%02d_%03d", state, stage, wave);
  return key;
}

std::string DataManager::convertNumber(double value) {
  for (const NumberUnit& unit : kNumberUnits) {
    if (value >= unit.threshold) {
      // Cut to two decimals in single precision, the way the numbers have always been shown.
      const float hundredths = std::floor(static_cast<float>(value / unit.threshold * 100.0));
      std::string text;
      if (writeHundredths(hundredths, unit.suffix, text)) return text;
      return printed(unit.format, hundredths / 100.0f);
    }
  }
  std::string text;
  if (writeWhole(value, text)) return text;
  return printed("%.0f", value);
}
