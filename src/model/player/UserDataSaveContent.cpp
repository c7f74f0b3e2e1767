// The lasting fields of the player state as the save file holds them.
#include "model/save/SaveFormat.h"
#include "model/player/UserData.h"

// Copies the lasting fields and leaves the player state untouched. Each field here has its
// counterpart in applySaveContent; one added on this side alone would be written but not restored.
SaveContent UserData::toSaveContent() const {
  SaveContent c;
  c.newGameFlag = newGameFlag;
  c.resumeBattle = resumeBattle;
  // Read through the guard, so the content carries the plain amount and does not depend on this
  // run's mask.
  c.gold = getGold();
  c.orbs = getOrbs();
  c.crystals = getCrystal();
  c.openboxCount = openboxCount;
  // The raw offset from kTimeBase is kept, not the result of getChargeLastDate, so an unset day
  // stays unset after a load.
  c.chargeLastDate = chargeLastDate;
  c.currentState = currentState;
  c.currentStage = currentStage;
  c.currentWave = currentWave;
  c.nextUnitId = nextUnitId;
  c.rosterCount = rosterCount;
  c.baseEtherCapacity = baseEtherCapacity;
  c.towerHitPoints = towerHitPoints;
  c.lastDungeonCount = getLastDungeonCount();
  c.stageClearWaves = stageClearWaves;
  c.classCardCounts = classCardCounts;
  c.globalSkillCastTime = globalSkillCastTime;
  c.tutorialStep = tutorialStep;
  c.subEventPieces = subEventPieces;
  c.miningPieces = miningPieces;
  c.chargeLastTime = chargeLastTime;
  c.arenaLeague = arenaLeague;
  c.rebirthCounter = rebirthCounter;
  c.boxesOpened = boxesOpened;
  c.questsRewarded = questsRewarded;
  c.wavesCleared = wavesCleared;
  c.pendingRankedOrbs = pendingRankedOrbs;
  c.itemList = itemList;
  c.unitList = unitList;
  c.subBossLevels = subBossLevels;
  c.questList = questList;
  // Filled by position, so the order must match SaveTexts; two swapped strings would still
  // compile.
  c.texts = SaveTexts{reservedText, arenaAccount, arenaNickname, arenaGreeting, countryCode};
  return c;
}

// Taken by value so that the lists and texts can be moved out. Fields outside the content, such as
// lastLocalTime, serverTimeOffset and the arena lists, keep their current values.
void UserData::applySaveContent(SaveContent c) {
  newGameFlag = c.newGameFlag;
  resumeBattle = c.resumeBattle;
  // The setters replace the amount without the rounding of addGold, so applying the same content
  // twice gives the same balance.
  setGold(c.gold);
  setOrbs(c.orbs);
  setCrystal(c.crystals);
  openboxCount = c.openboxCount;
  chargeLastDate = c.chargeLastDate;
  currentState = c.currentState;
  currentStage = c.currentStage;
  currentWave = c.currentWave;
  // Belongs with unitList below: restoring the units without the counter could hand out an id that
  // a stored unit already has.
  nextUnitId = c.nextUnitId;
  rosterCount = c.rosterCount;
  baseEtherCapacity = c.baseEtherCapacity;
  towerHitPoints = c.towerHitPoints;
  setLastDungeonCount(c.lastDungeonCount);
  stageClearWaves = c.stageClearWaves;
  classCardCounts = c.classCardCounts;
  globalSkillCastTime = c.globalSkillCastTime;
  tutorialStep = c.tutorialStep;
  subEventPieces = c.subEventPieces;
  miningPieces = c.miningPieces;
  chargeLastTime = c.chargeLastTime;
  arenaLeague = c.arenaLeague;
  rebirthCounter = c.rebirthCounter;
  boxesOpened = c.boxesOpened;
  questsRewarded = c.questsRewarded;
  wavesCleared = c.wavesCleared;
  pendingRankedOrbs = c.pendingRankedOrbs;
  itemList = std::move(c.itemList);
  unitList = std::move(c.unitList);
  subBossLevels = c.subBossLevels;
  questList = std::move(c.questList);
  // Content without texts leaves the five current strings as they are instead of blanking them.
  if (c.texts) {
    reservedText = std::move(c.texts->reservedText);
    arenaAccount = std::move(c.texts->arenaAccount);
    arenaNickname = std::move(c.texts->arenaNickname);
    arenaGreeting = std::move(c.texts->arenaGreeting);
    countryCode = std::move(c.texts->countryCode);
  }
}
