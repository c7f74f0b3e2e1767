/*
 * Holds the one player state of the program and fills it with the values of a new game. The first
 * getInstance call constructs the object, whose constructor runs resetData, and then loads the
 * save over those starting values. When nothing loads and no unreadable save is reported, the
 * starting values themselves are saved as a new game. The object lives until releaseInstance, and
 * a later getInstance builds and loads it afresh.
 */
#include "model/player/UserData.h"

#include "model/data/DataManager.h"
#include "model/data/TextIds.h"
#include "model/save/SaveFormat.h"

namespace {

// Sole owner of the state; the pointers handed out below do not own it.
std::unique_ptr<UserData> instance;

// Texts naming the starting units, and the greeting a new game starts with.
constexpr int kClass1FirstName = 40201;
// The name ids alternate between the classes: class 1 uses 40201 and 40203, class 2 uses 40202 and
// 40204.
constexpr int kClass1SecondName = 40203;
constexpr int kClass2FirstName = 40202;
constexpr int kClass2SecondName = 40204;
// Generation indexes of the starting items: grade-1 heads for class 1, bodies for class 2.
constexpr int kStartingHeads = 10001;
constexpr int kStartingBodies = 20001;
constexpr int kStartingItemsEach = 4;
constexpr int kStartingCards = 99;

std::string localText(int id) { return DataManager::getInstance()->getLocalStringData(id); }

}  // namespace

UserData* UserData::getInstance() {
  // Only the call that finds no instance loads or saves; later calls just return the pointer.
  if (!instance) {
    // Registered before loading, so that whatever the load reaches can use getInstance.
    instance = std::make_unique<UserData>();
    // A slot that could not be read may hold the newest save: no new game is written over it.
    if (!instance->loadGame() && instance->unreadableSave().empty()) {
      instance->newGameFlag = true;
      instance->saveGame(1);
    }
  }
  return instance.get();
}

// Pointers obtained earlier dangle after this call, so they must not be kept across it.
void UserData::releaseInstance() { instance.reset(); }

// Never creates or loads anything, so the result is null before the first getInstance and after
// releaseInstance.
UserData* UserData::existingInstance() { return instance.get(); }

// The constructor finishes before the instance pointer is assigned. Code reached from resetData
// must therefore not call getInstance, which would still find null and start building another
// state.
UserData::UserData() { resetData(); }

UserData::~UserData() = default;

void UserData::resetData() {
  nextUnitId = 10001;
  rosterCount = 4;
  rewardItemList.clear();
  baseEtherCapacity = 500;
  towerHitPoints = 5000;
  serverTimeOffset = 0;
  lastLocalTime = 0;
  tutorialStep = 0;
  currentSubBossCode = 0;
  currentSubBossLevel = 0;
  dailyBoxGain = 0;

  resumeBattle = false;
  newDayFlag = false;
  serverTimeReceived = false;
  chargeLastTime = 0;
  chargeLastDate = 0;
  openBoxType = 0;
  // A reset drops the registered screen, so it has to register again before it receives calls.
  battleScene = nullptr;
  titleScene = nullptr;

  arenaRankList.clear();
  arenaHistoryList.clear();
  arenaCommentList.clear();
  arenaOpponent.reset();
  ArenaMatchType = 1;
  rebirthCounter = boxesOpened = questsRewarded = wavesCleared = 0;
  pendingRankedOrbs = 0;
  current_server_time = win = defeat = point = ranking = rank_total = arenaLeague = oldPoint = 0;
  gain_point = gain_reward = 0;
  away_battle_count = away_win = away_defeat = away_gain_point = away_gain_winReward = 0;
  comment_count = report_count = away_comment_count = away_report_count = 0;
  league_winPoint = league_losePoint = league_winReward = 0;
  league_away_winPoint = league_away_losePoint = league_away_winReward = league_enterCost = 0;
  leagueChanged = false;
  server_addr.clear();

  currencyGuard.newMask();
  setGold(0);
  setOrbs(0);
  setCrystal(0);
  setLastDungeonCount(0);

  stageClearWaves.fill(-1);
  stageClearWaves[0] = 0;
  for (auto& grades : classCardCounts) grades.fill(0);
  classCardCounts[0][0] = kStartingCards;
  classCardCounts[1][0] = kStartingCards;
  globalSkillCastTime.fill(0);

  currentState = currentStage = currentWave = 1;
  openboxCount = 1;
  stageWaveCount = 0;

  reservedText = kReservedPlaceholder;
  // The three lists are emptied before the starting entries are added below; without this a second
  // reset would append another set of units, items and quests.
  itemList.clear();
  unitList.clear();
  questList.clear();

  // The two calls together give four units, matching rosterCount, and up to eight items.
  addStartingUnitsAndItems(1, kClass1FirstName, kClass1SecondName, kStartingHeads);
  addStartingUnitsAndItems(2, kClass2FirstName, kClass2SecondName, kStartingBodies);

  // Quest types 1 to 4 each start at level 1 with no progress.
  for (int type = 1; type <= 4; ++type) questList.push_back(getNewQuestInfo(type));

  for (auto& table : subBossLevels) table.fill(1);
  subEventPieces = 0;
  miningPieces = 0;
  serverWeekday = 0;

  arenaAccount = kNoAccount;
  arenaNickname = kNoNickname;
  arenaGreeting = localText(text_id::kArenaGreeting);
  countryCode.clear();
}

// Adds two units of the class and then up to four items, all from the same generation index at
// grade 1. It only appends, so the caller clears the lists first.
void UserData::addStartingUnitsAndItems(int classId, int firstNameText, int secondNameText,
                                        int itemGenIndex) {
  unitList.push_back(getNewUnitDataInfo(classId, 0, localText(firstNameText)));
  unitList.push_back(getNewUnitDataInfo(classId, 0, localText(secondNameText)));
  for (int i = 0; i < kStartingItemsEach; ++i) {
    // An item that could not be built is no item: the inventory never holds an empty record.
    if (auto item = makeStartingItem(itemGenIndex, 1)) itemList.push_back(*item);
  }
}

QuestDataInfo UserData::getNewQuestInfo(int type) { return QuestDataInfo{type, 1, 0.0}; }
