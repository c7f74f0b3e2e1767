#include "model/data/DataManager.h"

#include <cmath>
#include <cstdio>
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
};
constexpr NumberUnit kNumberUnits[] = {{1e12, "%.2fT"}, {1e9, "%.2fG"}, {1e6, "%.2fM"}, {1000.0, "%.2fK"}};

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

// A row is taken whole or not at all: a row that is no object, lacks its key or texts, or has a
// member of the wrong kind is skipped.
std::optional<StageInfo> readStageRow(const json::Value& row) {
  std::optional<std::string> key = json::asString(json::member(row, "stageKey"));
  if (!key) return std::nullopt;
  StageInfo info;
  info.stageKey = std::move(*key);
  for (const IntMember& m : kStageInts) {
    if (!readIntMember(row, m.name, info.*m.field)) return std::nullopt;
  }
  return info;
}

std::optional<LocalString> readLocalStringRow(const json::Value& row) {
  LocalString text;
  if (!readIntMember(row, "index", text.index)) return std::nullopt;
  for (const TextMember& m : kLanguages) {
    std::optional<std::string> value = json::asString(json::member(row, m.name));
    if (!value) return std::nullopt;
    text.*m.field = std::move(*value);
  }
  return text;
}

// The rows of a master-data file: one JSON array, nothing when the text is anything else.
template <class Row>
void forEachRow(std::string_view text, Row&& takeRow) {
  json::Document doc;
  if (!json::parse(text, doc)) return;
  const size_t count = json::arraySize(doc);
  for (size_t i = 0; i < count; ++i) takeRow(*json::element(doc, i));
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
  const auto& files = engine::Files::instance();
  parseStageData(files.getStringFromFile(STAGE_DATA_FILE));
  parseLocalStrings(files.getStringFromFile(LOCAL_STRING_FILE));
}

// A later row with the same key replaces the earlier one.
void DataManager::parseStageData(std::string_view text) {
  forEachRow(text, [this](const json::Value& row) {
    if (std::optional<StageInfo> info = readStageRow(row)) stageInfos[info->stageKey] = std::move(*info);
  });
}

void DataManager::parseLocalStrings(std::string_view text) {
  forEachRow(text, [this](const json::Value& row) {
    if (std::optional<LocalString> entry = readLocalStringRow(row)) localStrings[entry->index] = std::move(*entry);
  });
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
      return printed(unit.format, hundredths / 100.0f);
    }
  }
  return printed("%.0f", value);
}
