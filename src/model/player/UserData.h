#pragma once
// The player state: everything the game remembers about the player from one run to the next, the
// values the screens hand to each other while it runs, the arena data the game server returns, and
// the screens that exist. One instance for the process, created on first use, which decides between
// the saved game and a new one.
#include <array>
#include <cstdint>
#include <ctime>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "model/player/ArenaUserInfo.h"
#include "model/player/Records.h"
#include "model/player/UserDataCurrencyGuard.h"

namespace engine {
class HttpResponse;
}

class BattleSceneServices;
class Item;
class QuestInfo;
class TitleScene;
class Unit;
struct SaveContent;

class UserData {
 public:
  // The player state of the process; the first call builds it, loading the save or starting and
  // writing a new game.
  static UserData* getInstance();
  // Ends the instance so that the next getInstance builds a fresh one (tests).
  static void releaseInstance();
  // The instance when one exists, without building one (for what may outlive it).
  static UserData* existingInstance();

  // Empty containers and strings, then the new game.
  UserData();
  ~UserData();
  UserData(const UserData&) = delete;
  UserData& operator=(const UserData&) = delete;

  // Puts the new game into the fields.
  void resetData();

  // --- save file ---
  // Writes the lasting fields to slot 1 or 2; false when nothing could be written, and then the old
  // file and "saveDataSize" stay as they were. A failure prints one line on stderr naming the file
  // and the reason, again only when the reason changes or after a success.
  bool saveGame(int slot);
  // Fills the saved fields from slot 1 when it is usable, else from slot 2; false when neither is.
  // Every slot file whose content is no save is set aside as <name>.bad.N first, so no later write
  // destroys it. A slot file the system refuses to read is left alone, the load fails, and every
  // save of this run is refused (see unreadableSave).
  bool loadGame();
  // Why saves are refused: the slot file the load could not read and the reason; "" when none.
  const std::string& unreadableSave() const { return unreadableSave_; }
  // The saved fields as they stand, and the saved fields replaced by those of a file.
  SaveContent toSaveContent() const;
  void applySaveContent(SaveContent content);

  // --- screens ---
  BattleSceneServices* getBattleScene() const { return battleScene; }
  void setBattleScene(BattleSceneServices* scene) { battleScene = scene; }
  void setTitleScene(TitleScene* scene) { titleScene = scene; }

  // --- stored records, roster and inventory ---
  // A new record of a player class; takes one id from nextUnitId and is not added to unitList.
  UnitDataInfo getNewUnitDataInfo(int classId, int grade, const std::string& name);
  // Writes the unit's lasting state into its record; nothing when it has none.
  void saveCurrentUnit(const Unit* unit);
  // Writes only level, class levels, bonus stats and experience into the unit's record.
  void saveCurrentUnitLevelUp(const Unit* unit);
  // A copy of the first record with the id; without one, a record of classId -99.
  UnitDataInfo getUnitInfoByUnitID(int unitId) const;
  // Erases the unit's first record, keeping the order of the others.
  void removeUnitDataInfoAtUnitList(const Unit* unit);
  // The stored form of an item; the empty record for none or for an item of part 0.
  static ItemDataInfo getItemDataInfo(const Item* item);
  static ItemDataInfo getEmptyItemDataInfo() { return ItemDataInfo{}; }
  void clearNewGetItemList();
  // Takes the units of the unit list's rows in display order (null for a row showing none), copies
  // each shown unit's sortIndex into its record, then sorts the roster by sortIndex.
  void savePosSortUnitFromMenuObjList(std::span<const Unit* const> rowUnits);
  static bool sortUnitListBySortIndex(const UnitDataInfo& a, const UnitDataInfo& b);
  // A new quest of the type: level 1, no progress.
  static QuestDataInfo getNewQuestInfo(int type);

  // --- currencies, map progress and counters ---
  double getGold() const { return currencyGuard.get(CurrencyGuard::Slot::Gold); }
  double getOrbs() const { return currencyGuard.get(CurrencyGuard::Slot::Orbs); }
  double getCrystal() const { return currencyGuard.get(CurrencyGuard::Slot::Crystals); }
  // Add the amount, first converted to single precision and rounded down; a negative amount pays.
  void addGold(double amount);
  void addOrbs(double amount);
  void addCrystal(double amount);
  // Stored exactly as given (the loader and tests).
  void setGold(double amount) { currencyGuard.set(CurrencyGuard::Slot::Gold, amount); }
  void setOrbs(double amount) { currencyGuard.set(CurrencyGuard::Slot::Orbs, amount); }
  void setCrystal(double amount) { currencyGuard.set(CurrencyGuard::Slot::Crystals, amount); }
  int getLastDungeonCount() const;
  void setLastDungeonCount(int n);

  int getOpenboxCount() const { return openboxCount; }
  void addOpenboxCount(int n) { openboxCount += n; }
  // chargeLastDate + 1470000000, or -9999 while no day has been processed.
  int64_t getChargeLastDate() const;
  // Stores the local midnight of the day.
  void setChargeLastDate(const std::tm* day);
  // Device clock into lastLocalTime, corrected clock into chargeLastTime.
  void saveChargeLastTime();
  // Device clock into lastLocalTime, which it returns.
  int64_t getCurrentLocaltime();

  int getMapStageIndex(int state, int stage) const;
  int getMapStageIndex() const { return getMapStageIndex(currentState, currentStage); }
  // Waves cleared of the stage; -99 for an index outside the map.
  int getMapClearValue(int state, int stage) const;
  int getMapClearValue() const { return getMapClearValue(currentState, currentStage); }
  // The first stage index not cleared by a wave; 85 when every stage is.
  int clearLastStage() const;

  // The level slot of a boss or mine class; 0 for a class without one.
  int getSubBossLevel(int classId) const;
  void setSubBossLevel(int classId);
  void addSubBossLevel(int n);

  // Gives every stored unit one condition life per 600 s between the server time `now` (seconds
  // since the epoch) and chargeLastTime, up to 10. The time granted is used up: chargeLastTime
  // moves toward `now` by it, so a second reply does not grant it again.
  void checkUnitConditionLife(int64_t now);

  // --- quests ---
  // Writes the live quest's level and progress into the first stored quest of its type.
  void saveQuestInfo(const QuestInfo* quest);
  // The day change's refresh: the main quests stay, the weekday quest of serverWeekday (when the
  // map is far enough) and daily quests drawn by the quest shuffle make four new ones. The seed is
  // the shuffle's; by default the real-time clock's.
  void newDayRandomQuestList();
  void newDayRandomQuestList(uint32_t shuffleSeed);
  // The item kinds of the current stage into rewardItemList.
  void reloadRewardItemList();

  // --- server time and day change ---
  // The tag of the server-time request, the only request of this client.
  static constexpr int kServerTimeTag = 4;
  // Sends one GET of `name` with the values as "name0", "name1", ... to the server-time host; the
  // reply reaches onHttpSendResponse on the main loop.
  void HttpSend(const char* name, const std::vector<std::string>& values, int tag);
  // Keeps digits, letters and "@\-./_:"; every other byte becomes "%" and two lowercase hex digits.
  static std::string qURLencode(const char* text);
  // A "%Y-%m-%d %H:%M:%S" text read as local time; nothing unless the whole text is such a time.
  static std::optional<int64_t> string_to_time_t(const std::string& text);
  // Applies a reply that counts (see ServerTimeReply.h) and ignores every other one.
  void onHttpSendResponse(int tag, const engine::HttpResponse* response);
  // The server time's effects: offset, condition, weekday, and the day change when a local
  // calendar day has begun since the processed one; then the main screen's countdown.
  void applyServerTime(int64_t serverTime);
  // True once per processed day while a new day is pending: the main screen rebuilds its quests
  // for the day only then, so later replies of the same day leave the quests as they are.
  bool consumeNewDayQuestReload();

  // --- host ---
  // What a watched rewarded ad grants: nothing, so it touches no state (not even the instance).
  static void adRewardProcess() {}

  // --- arena snapshot texts ---
  std::vector<int32_t> getArenaRankData() const;
  std::vector<int32_t> getArenaSaveData() const;
  // Decimal values separated by single spaces.
  static std::string vectorToString(const std::vector<int32_t>& values);
  // Appends the leading whitespace-separated integers of the text, up to the first token that is
  // not one (a number beyond the int32 range included).
  static void stringToVector(const std::string& text, std::vector<int32_t>& out);

  // --- fields, in order ---
 private:
  CurrencyGuard currencyGuard;  // gold, orbs, crystals and lastDungeonCount live only in here

 public:
  int32_t chargeLastDate = 0;  // local midnight of the last processed day, minus 1470000000
  int32_t openboxCount = 1;
  int32_t chargeLastTime = 0;  // corrected clock at the last save, minus 1470000000
  BattleSceneServices* battleScene = nullptr;
  TitleScene* titleScene = nullptr;
  int64_t lastLocalTime = 0;
  int32_t serverTimeOffset = 0;
  int32_t currentSubBossCode = 0;
  int32_t currentSubBossLevel = 0;
  int32_t tutorialStep = 0;
  bool newGameFlag = false;
  bool resumeBattle = false;
  bool newDayFlag = false;
  bool serverTimeReceived = false;
  int32_t dailyBoxGain = 0;
  int32_t nextUnitId = 10001;
  int32_t rosterCount = 4;
  int32_t baseEtherCapacity = 500;
  int32_t towerHitPoints = 5000;
  int32_t SceneMode = 0;
  int32_t openBoxType = 0;
  int32_t currentState = 1;
  int32_t currentStage = 1;
  int32_t currentWave = 1;
  int32_t stageWaveCount = 0;
  std::array<std::array<int32_t, 10>, 2> subBossLevels{};
  int32_t subEventPieces = 0;
  int32_t miningPieces = 0;
  int32_t rebirthCounter = 0;
  int32_t boxesOpened = 0;
  int32_t questsRewarded = 0;
  int32_t wavesCleared = 0;
  // The orbs of a ranked entry paid and saved whose battle_start has not been settled yet; a start
  // that finds it set gives them back (a game ended while the request was in flight).
  int32_t pendingRankedOrbs = 0;
  std::vector<int32_t> rewardItemList;
  std::vector<ItemDataInfo> itemList;
  std::vector<UnitDataInfo> unitList;  // at most 32
  std::vector<QuestDataInfo> questList;
  std::array<int32_t, 85> stageClearWaves{};  // -1 while locked
  std::array<std::array<int32_t, 6>, 25> classCardCounts{};  // [class - 1][grade]
  std::array<int32_t, 8> globalSkillCastTime{};
  int32_t serverWeekday = 0;
  std::string reservedText;
  std::string arenaAccount;
  std::string arenaNickname;
  std::string arenaGreeting;
  std::string countryCode;
  std::string server_addr;
  int32_t current_server_time = 0;
  int32_t win = 0;
  int32_t defeat = 0;
  int32_t point = 0;
  int32_t ranking = 0;
  int32_t rank_total = 0;
  int32_t arenaLeague = 0;
  int32_t oldPoint = 0;
  int32_t gain_point = 0;
  int32_t gain_reward = 0;
  int32_t away_battle_count = 0;
  int32_t away_win = 0;
  int32_t away_defeat = 0;
  int32_t away_gain_point = 0;
  int32_t away_gain_winReward = 0;
  int32_t comment_count = 0;
  int32_t report_count = 0;
  int32_t away_comment_count = 0;
  int32_t away_report_count = 0;
  int32_t league_winPoint = 0;
  int32_t league_losePoint = 0;
  int32_t league_winReward = 0;
  int32_t league_away_winPoint = 0;
  int32_t league_away_losePoint = 0;
  int32_t league_away_winReward = 0;
  int32_t league_enterCost = 0;
  bool leagueChanged = false;
  std::vector<ArenaSimpleUserInfo> arenaRankList;
  std::vector<ArenaSimpleUserInfo> arenaHistoryList;
  std::vector<ArenaCommentUserInfo> arenaCommentList;
  std::unique_ptr<ArenaEnemyUnitInfo> arenaOpponent;
  int32_t ArenaMatchType = 1;

  // The text reservedText holds in a new game.
  static constexpr const char* kReservedPlaceholder = "kestor";
  static constexpr const char* kNoAccount = "not_registID";
  static constexpr const char* kNoNickname = "not_registNickname";
  // Time stamps of the player state count from this moment.
  static constexpr int64_t kTimeBase = 1470000000;
  // What getChargeLastDate gives while no day has been processed.
  static constexpr int64_t kNoChargeDate = -9999;
  // The marker classId of getUnitInfoByUnitID when no record has the id.
  static constexpr int32_t kMissingUnitClass = -99;

 private:
  // A class's two starting units, named by the two texts, then its four starting items.
  void addStartingUnitsAndItems(int classId, int firstNameText, int secondNameText, int itemGenIndex);
  // One starting item built by item generation, in its stored form; nothing when it could not be
  // built.
  std::optional<ItemDataInfo> makeStartingItem(int genIndex, int grade);
  // The record of a unit, or null.
  UnitDataInfo* findUnitRecord(int unitId);

  // Prints the failed save's line unless a failure for the same reason was the last one printed.
  void reportSaveFailure(const std::string& path, const std::string& reason);

  std::string unreadableSave_;
  // The reason of the last failure printed; cleared by a successful save.
  std::string saveFailure_;
  // The processed day (chargeLastDate) whose quests the main screen has rebuilt.
  int32_t questReloadDate_ = 0;
  // Replies in flight hold it weakly, so that one arriving after the player state has gone is dropped.
  std::shared_ptr<bool> replyToken_ = std::make_shared<bool>(true);
};
