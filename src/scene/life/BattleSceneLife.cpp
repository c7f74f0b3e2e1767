#include <algorithm>

#include "arena/server/GameServerRequests.h"
#include "battle/BattleBoard.h"
#include "engine/audio/Audio.h"
#include "engine/base/Create.h"
#include "engine/director/Director.h"
#include "engine/events/EventDispatcher.h"
#include "engine/io/Settings.h"
#include "engine/menus/MenuItemToggle.h"
#include "engine/sheets/SpriteFrameCache.h"
#include "frontend/FrontEndParts.h"
#include "frontend/LoadingScene.h"
#include "frontend/StateMapLayer.h"
#include "menus/TapMenuList.h"
#include "model/data/BattleTypes.h"
#include "model/data/DataManager.h"
#include "model/player/UserData.h"
#include "model/quests/QuestInfo.h"
#include "scene/BattleScene.h"
#include "menus/detail/UnitDetailLayer.h"
#include "scene/cards/UnitFaceInfo.h"
#include "scene/skills/GlobalSkillIcon.h"

using engine::Vec2;

namespace {
constexpr int kMaxJoinedAtStart = 8;
constexpr int kBoardDepth = 1;
constexpr int kTabListDepth = 31;
}  // namespace

engine::Scene* BattleScene::createScene() {
  engine::Scene* scene = engine::Scene::create();
  auto* screen = new BattleScene();
  if (!screen->init()) {
    delete screen;
    return scene;
  }
  screen->autorelease();
  scene->addChild(screen);
  return scene;
}

BattleScene::~BattleScene() {
  // Whatever way the screen went, no touch or key may reach it any more.
  if (engine::Director* director = engine::Director::peekInstance()) {
    engine::EventDispatcher* dispatcher = director->getEventDispatcher();
    if (touchRoute.touchListener) dispatcher->removeEventListener(touchRoute.touchListener.get());
    if (touchRoute.keyListener) dispatcher->removeEventListener(touchRoute.keyListener.get());
  }
  tabView.tabButtons.clear();
  tabView.tabCaptions.clear();
  faceCards.unitCards.clear();
  faceCards.bossCards.clear();
  arenaBar.ownJoinButtons.clear();
  arenaBar.enemyJoinButtons.clear();
  // Each icon owns its skill record; it goes before the icon's last reference.
  for (GlobalSkillIcon* icon : globalSkillBar.ownSkillIcons.raw()) {
    delete icon->skillRecord;
    icon->skillRecord = nullptr;
  }
  for (GlobalSkillIcon* icon : globalSkillBar.enemySkillIcons.raw()) {
    delete icon->skillRecord;
    icon->skillRecord = nullptr;
  }
  globalSkillBar.ownSkillIcons.clear();
  globalSkillBar.enemySkillIcons.clear();
  drawnCards.clear();
  quests.newQuests.clear();
  clearQuestList();
  // An item dragged in the detail panel goes back while the screen is whole; then the panel, which
  // the children's removal frees, no longer reaches the screen.
  if (detailPanel) {
    detailPanel->returnMovingItem();
    detailPanel->hostScene = nullptr;
  }
  // The board may outlive the screen on the engine's side for a frame; it must not call back. It
  // is told while it is still the screen's child: removing the children may free it.
  if (board) board->battleScene = nullptr;
  board = nullptr;
  removeAllChildren();
  // The player state may have gone first (at the process's end); it is then not told.
  UserData* user = UserData::existingInstance();
  if (user && user->getBattleScene() == this) user->setBattleScene(nullptr);
}

bool BattleScene::init() {
  if (!Layer::init()) return false;
  dataManager = DataManager::getInstance();
  userData = UserData::getInstance();
  dataManager->bottomMargin = 24.f;
  userData->reloadRewardItemList();
  sceneMode = userData->SceneMode;
  userData->setBattleScene(this);

  registerListeners();
  auto* frames = engine::SpriteFrameCache::getInstance();
  frames->addSpriteFramesWithFile("ui/battleScene.plist");
  frames->addSpriteFramesWithFile("ui/itemSprite.plist");
  frames->addSpriteFramesWithFile("ui/unitFace.plist");

  buildTopBar();
  buildInfoBar();
  buildGradeSelectPanel();
  buildSidePanels();

  const float w = dataManager->designSize.width;
  const float h = dataManager->designSize.height;
  etherBar.etherGaugeFull = w / 100.f;
  arenaBar.joinGaugeFull = w / 100.f;
  etherBar.etherGaugeScale = 0;
  arenaBar.joinGaugeScale = 0;

  buildTimeBox();
  buildBannerBar();
  buildSideMenu();
  buildBottomBar();
  buildTouchBlocker();

  board = engine::create<BattleBoard>();
  if (board) {
    board->battleScene = this;
    addChild(board, kBoardDepth);
    board->view.viewOffset = Vec2((w - 640.f) / 2.f, h - 1024.f);
    board->view.boardPosition = board->view.viewOffset + board->view.viewOrigin + Vec2(0, 200.f);
    board->setPosition(board->view.boardPosition);
  }
  buildDimmer();

  dayCountdown = 86400;
  clearQuestList();
  quests.newQuests.clear();
  const bool arenaBattle = dataManager->BattleType == kBattleArena;
  if (arenaBattle) {
    // An arena battle has no quests, tab lists, detail panel, item boxes nor day countdown.
    placeArenaLineups();
  } else {
    placeRoster();
    buildLiveQuests();
    buildTabLists();
    buildDetailPanel();
    buildItemInfoBoxes();
    setRemainTime();
  }

  if (sceneMode == kModeStageBattle) {
    buildStageBattleMode();
  } else if (sceneMode == kModeArenaLobby) {
    buildArenaLobbyMode();
  } else {
    buildWorldMapMode();
  }

  // A tutorial cut short by a mode change counts as finished; only a new game starts it.
  if (userData->tutorialStep != 0) userData->tutorialStep = 100;

  dataManager->battleSpeed = 0.5f;
  engine::Settings::instance().setFloat("battle_speed", 0.5f);
  if (sideColumn.speedToggle) sideColumn.speedToggle->setSelectedIndex(1);

  scheduleUpdate();
  if (!arenaBattle) {
    schedule([this](float dt) { oneSecondUpdate(dt); }, 1.0f, "oneSecondUpdate");
    scheduleOnce([this](float dt) { checkEventPopUpdate(dt); }, 1.0f, "checkEventPopUpdate");
  }
  // The lobby's login starts with the server list; its reply leads on (check_serverLogin).
  if (userData->SceneMode == kModeArenaLobby) gameserver::requestServerInfo();
  return true;
}

void BattleScene::placeRoster() {
  if (!board) return;
  const bool place = sceneMode == kModeWorldMapNew || sceneMode == kModeStageBattle;
  int joined = 0;
  for (const UnitDataInfo& stored : userData->unitList) {
    UnitDataInfo copy = stored;
    if (copy.isJoined && ++joined > kMaxJoinedAtStart) copy.isJoined = false;
    board->addJoinUnit(copy, 1, place, false);
  }
}

void BattleScene::buildLiveQuests() {
  for (const QuestDataInfo& record : userData->questList) {
    auto* quest = new QuestInfo(record);
    quests.liveQuests.push_back(quest);
    if (userData->newDayFlag && quest->questKind != 0) quests.newQuests.push_back(quest);
  }
}

void BattleScene::buildTabLists() {
  for (int tab = 0; tab < kTabCount; ++tab) {
    auto* list = engine::create<TapMenuList>();
    if (!list) continue;
    list->scene = this;
    tabView.tabLists[tab] = list;
    switch (tab) {
      case 0:
      case 2:
        list->reloadTapMenuList(tab);
        break;
      case 1:
        list->reloadItemTapMenuList();
        list->reloadItemPosition();
        break;
      default:
        list->reloadShopItemList();
        break;
    }
    list->setPosition(-1000.f, 0);
    addChild(list, kTabListDepth);
  }
  tabView.currentList = tabView.tabLists[0];
}

void BattleScene::modeChange() {
  // A lobby being left takes no more replies: what a late one brings (another opponent, a notice)
  // must not reach the screen that is going, nor change what the next one reads.
  if (arenaLobby && userData->getBattleScene() == this) userData->setBattleScene(nullptr);
  engine::Director* director = engine::Director::getInstance();
  director->getEventDispatcher()->removeAllEventListeners();
  frontend::fadeToScene(LoadingScene::createScene(), kModeChangeFade);
}

void BattleScene::playMusic(const std::string& file) {
  if (dataManager->currentBgm == file) return;
  dataManager->currentBgm = file;
  engine::Audio::instance().playBackgroundMusic(file, true);
}

void BattleScene::playClick() {
  if (dataManager->seOn) engine::Audio::instance().playEffect(kClickSound);
}

bool BattleScene::tutorialRunning() const {
  return userData->tutorialStep <= kLastTutorialStep && tutorialLayer != nullptr;
}

bool BattleScene::tutorialHoldsBattleEnd() const {
  return userData->tutorialStep <= kLastTutorialStep && !tutorialUnbuildable;
}

void BattleScene::addStateMap(StateMapLayer* map) {
  stateMap = map;
  if (map) addChild(map, STATE_MAP_DEPTH);
}

void BattleScene::removeStateMap() {
  if (stateMap) stateMap->removeFromParentAndCleanup(true);
  stateMap = nullptr;
}

void BattleScene::saveAllUnitsData() {
  if (board) board->saveAllUnitsData();
}

void BattleScene::setInventoryChanged() {
  refreshMarks.inventoryDirty = true;
  // A grid on screen is rebuilt now: its next layout rewrites the stored inventory from its icons,
  // which would drop a record added behind it.
  TapMenuList* items = tabView.tabLists[1];
  if (tabView.currentTab == 1 && items) {
    items->reloadItemPosition();
    refreshMarks.itemTabDirty = false;
  } else {
    refreshMarks.itemTabDirty = true;
  }
  // So is the inventory page of a detail panel that is up, whichever of its pages is on show.
  if (isDetailPanelOpen()) reloadShownInventoryPage();
}

bool BattleScene::isOptionPaused() const { return dataManager->gamePaused; }
