#include "BotPlayer.h"

#include <algorithm>
#include <functional>
#include <limits>

#include "StageClock.h"
#include "battle/BattleBoard.h"
#include "engine/director/Director.h"
#include "engine/menus/Menu.h"
#include "engine/menus/MenuItem.h"
#include "engine/menus/MenuItemToggle.h"
#include "engine/scene/Scene.h"
#include "frontend/StateMapLayer.h"
#include "frontend/TitleScene.h"
#include "frontend/tutorial/TutorialLayer.h"
#include "frontend/WorldMapLayer.h"
#include "game/items/BestEquip.h"
#include "game/shop/QuestClaim.h"
#include "game/shop/RewardBoxes.h"
#include "game/units/ClassCards.h"
#include "game/units/Fielding.h"
#include "game/units/LevelUp.h"
#include "game/units/NewUnit.h"
#include "menus/TapMenuList.h"
#include "menus/TapMenuObj.h"
#include "model/data/DataManager.h"
#include "model/player/UserData.h"
#include "model/quests/QuestInfo.h"
#include "model/units/Unit.h"
#include "model/units/UnitClassTable.h"
#include "scene/BattleScene.h"
#include "scene/units/ScreenInventory.h"
#include "scene/skills/GlobalSkillIcon.h"

namespace bot {

namespace {

// Enough for a burst of gold without letting one second of play run away.
constexpr int kLevelUpsPerLook = 200;
constexpr int kNewUnitName = 40001;

engine::Node* findNode(engine::Node* root, const std::function<bool(engine::Node*)>& match) {
  if (!root) return nullptr;
  if (match(root)) return root;
  for (engine::Node* child : root->getChildren()) {
    if (engine::Node* found = findNode(child, match)) return found;
  }
  return nullptr;
}

engine::Node* onlyChildOfRunningScene() {
  auto* director = engine::Director::getInstance();
  if (director->isInTransition()) return nullptr;
  engine::Scene* running = director->getRunningScene();
  if (!running || running->getChildrenCount() != 1) return nullptr;
  return running->getChildren().front();
}

}  // namespace

void BotPlayer::act() {
  engine::Node* shown = onlyChildOfRunningScene();
  if (auto* title = dynamic_cast<TitleScene*>(shown)) {
    title->menuStartCallback(nullptr);
    return;
  }
  auto* screen = dynamic_cast<BattleScene*>(shown);
  if (!screen) return;  // brand, loading or end scene: they move on by themselves
  if (screen->sceneMode == BattleScene::kModeStageBattle && screen->board) {
    playStageBattle(*screen);
  } else if (screen->sceneMode == BattleScene::kModeWorldMap || screen->sceneMode == BattleScene::kModeWorldMapNew) {
    pickNextStage(*screen);
  }
}

void BotPlayer::playStageBattle(BattleScene& screen) {
  sawWorldMap_ = false;
  // A new game's guide holds the battle until it ends: the bot takes its quit label and says yes.
  if (auto* tutorial = dynamic_cast<TutorialLayer*>(screen.tutorialLayer)) {
    tutorial->quitTutorialCallback(nullptr);
    tutorial->pop_quitCallback(nullptr);
    return;
  }
  if (!screen.board->itemBoxes.empty()) screen.allGetItemBoxCallback(nullptr);
  castGlobalSkills(screen);
  claimQuestRewards(screen);
  openBoxes(screen);
  addUnitsFromCards(screen);
  changeClasses(screen);
  fieldStrongest(screen);
  learnSkills(screen);
  exchangeOrbs(screen);
  buyLevelUps(screen);
  equipBest(screen);
}

void BotPlayer::castGlobalSkills(BattleScene& screen) {
  // A skill icon is pressed twice: the first press arms it and shows what it does, the second casts.
  for (GlobalSkillIcon* icon : screen.globalSkillBar.ownSkillIcons.raw()) {
    if (!icon->owned || !icon->ready || !icon->affordable || !icon->castable) continue;
    icon->useSkillCallback(icon->skillButton);
    if (!icon->armed) continue;
    icon->useSkillCallback(icon->skillButton);
    if (!icon->ready) ++skillsCast_;
  }
}

void BotPlayer::equipBest(BattleScene& screen) {
  TapMenuList* list = screen.tabView.tabLists[0];
  const size_t items = screen.userData->itemList.size();
  // Only when the inventory changed: a new item may beat what someone wears.
  if (!list || items == itemsSeen_) return;
  ScreenInventory inventory(screen);
  for (TapMenuObj* row : list->menuObjList.raw()) {
    if (!row->rowUnit || !row->rowUnit->isJoined) continue;
    game::bestEquip(*screen.userData, *row->rowUnit, inventory);
    ++equipRounds_;
  }
  itemsSeen_ = screen.userData->itemList.size();
}

namespace {

// What a unit brings to a fight, to rank units by.
double power(const Unit& unit) { return unit.attack * unit.maxHp; }

// Fields the row's unit or takes it off, as its join switch does; nothing while the list is locked,
// as for a finger.
void setFielded(BattleScene& screen, TapMenuObj& row, bool fielded) {
  if (!row.ownerList || row.ownerList->inputLocked) return;
  game::fieldUnit(screen.board, *row.rowUnit, fielded);
  row.showFielding();
}

}  // namespace

void BotPlayer::fieldStrongest(BattleScene& screen) {
  TapMenuList* list = screen.tabView.tabLists[0];
  if (!list) return;
  for (;;) {
    TapMenuObj* weakestJoined = nullptr;
    TapMenuObj* strongestBenched = nullptr;
    size_t joined = 0;
    for (TapMenuObj* row : list->menuObjList) {
      Unit* unit = row->rowUnit;
      if (!unit || !row->joinToggle) continue;
      if (unit->isJoined) {
        ++joined;
        if (!weakestJoined || power(*unit) < power(*weakestJoined->rowUnit)) weakestJoined = row;
      } else if (unit->isAlive && (!strongestBenched || power(*unit) > power(*strongestBenched->rowUnit))) {
        strongestBenched = row;
      }
    }
    if (!strongestBenched) return;
    if (joined >= static_cast<size_t>(game::kJoinLimit)) {
      if (!weakestJoined || power(*strongestBenched->rowUnit) <= power(*weakestJoined->rowUnit)) return;
      setFielded(screen, *weakestJoined, false);
      if (weakestJoined->rowUnit->isJoined) return;  // the row kept it: nothing more to do now
    }
    setFielded(screen, *strongestBenched, true);
    if (!strongestBenched->rowUnit->isJoined) return;
    ++swaps_;
  }
}

void BotPlayer::buyLevelUps(BattleScene& screen) {
  TapMenuList* list = screen.tabView.tabLists[0];
  if (!list) return;
  for (int n = 0; n < kLevelUpsPerLook; ++n) {
    // The price the row's button would ask, without relabelling every row to find the cheapest.
    const int step = screen.dataManager->levelUpStep;
    TapMenuObj* cheapest = nullptr;
    double cheapestCost = 0;
    for (TapMenuObj* row : list->menuObjList) {
      const Unit* unit = row->rowUnit;
      if (!unit || !unit->isAlive || !unit->isJoined) continue;
      const double cost = game::levelUpPrice(*unit, step);
      if (!cheapest || cost < cheapestCost) {
        cheapest = row;
        cheapestCost = cost;
      }
    }
    // As a finger would: nothing while the list is locked (the detail panel sliding away, say).
    if (!cheapest || cheapestCost > screen.userData->getGold() || list->inputLocked) return;
    const game::LevelUpResult bought = game::buyLevelUps(*screen.userData, *cheapest->rowUnit, step);
    if (!bought.done()) return;
    cheapest->updateLevelUpCost();
    ++levelUps_;
  }
}

void BotPlayer::openBoxes(BattleScene& screen) {
  // The free boxes, then as many premium boxes as the crystals pay for: their cards are of the
  // better classes and grades, so the crystals are saved for them. Opened as the box dialog's open
  // button opens them; a level the player cannot pay is refused and skipped.
  for (int level : {0, 2}) {
    if (screen.dialogs.mainPopup) return;
    screen.userData->openBoxType = level;
    const game::BoxOpening opening = game::openRewardBoxes(*screen.userData, true, screen.boardRewardBoxes());
    if (opening.done()) boxesOpened_ += opening.boxes;
  }
}

void BotPlayer::claimQuestRewards(BattleScene& screen) {
  for (QuestInfo* quest : screen.quests.liveQuests) {
    if (game::claimQuestReward(*screen.userData, *quest, screen.board).done()) ++questsClaimed_;
  }
}

void BotPlayer::addUnitsFromCards(BattleScene& screen) {
  UserData& user = *screen.userData;
  // The best card first: the highest grade, then the highest class.
  for (int grade = game::kCardGradeCount - 1; grade >= 0; --grade) {
    for (int classId = game::kCardClassCount; classId >= 1; --classId) {
      if (user.unitList.size() >= static_cast<size_t>(TapMenuList::kMaxUnitRows)) return;
      if (!game::canUseClassCard(user, classId, grade) || game::isFreeStartingCard(classId, grade)) continue;
      const UnitClassStats* stats = findClassStats(classId);
      if (!stats || user.getOrbs() < stats->classValue || !screen.board) continue;
      const std::string name = screen.dataManager->getLocalStringData(kNewUnitName);
      const game::NewUnitResult added = game::addNewUnit(user, *screen.board, classId, grade, name, stats->classValue,
                                                         screen.sceneMode != BattleScene::kModeWorldMap);
      if (!added.done()) continue;
      screen.showNewUnit(added);
      ++unitsAdded_;
    }
  }
}

void BotPlayer::pickNextStage(BattleScene& screen) {
  UserData& user = *screen.userData;
  if (!sawWorldMap_) {
    // Only a fallen roster brings a stage battle back to the map before its state is done.
    sawWorldMap_ = true;
    if (clock_.state == user.currentState && clock_.stage == user.currentStage) clock_.noteDefeat();
  }
  if (!screen.worldMap || screen.dialogs.mainPopup) return;
  if (user.currentState == WorldMapLayer::DUNGEON_STATE) {
    screen.worldMap->resetCallback(nullptr);
    return;
  }
  if (StateMapLayer* stateMap = screen.getOpenStateMap()) {
    const int stage = user.currentStage;
    engine::Node* button = findNode(stateMap, [stage](engine::Node* node) {
      return node->getTag() == stage && dynamic_cast<engine::MenuItem*>(node) != nullptr;
    });
    if (button) stateMap->enterCallBack(button);
    return;
  }
  const int state = user.currentState;
  engine::Node* menu = findNode(screen.worldMap, [state](engine::Node* node) {
    return node->getTag() == state && dynamic_cast<engine::Menu*>(node) != nullptr && node->getChildrenCount() > 0;
  });
  if (menu) screen.worldMap->stageCallback(menu->getChildren().front());
}

}  // namespace bot
