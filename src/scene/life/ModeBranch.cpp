// What creation builds by mode: the stage battle's displays, its first banner and its temporary
// save, or the world map with its blur, its mask and the dungeon's one-time explanation.
#include <cstdio>

#include "battle/BattleBoard.h"
#include "engine/sheets/Sprite.h"
#include "frontend/WorldMapBlur.h"
#include "frontend/WorldMapLayer.h"
#include "model/data/BattleTypes.h"
#include "model/data/DataManager.h"
#include "model/host/NativeUtils.h"
#include "model/player/UserData.h"
#include "popups/PopupLayer.h"
#include "scene/BattleScene.h"
#include "scene/cards/UnitFaceInfo.h"

using engine::Vec2;

namespace {
constexpr const char* kBattleMusic = "sound/bgm_battle.mp3";
constexpr const char* kIntroMusic = "sound/bgm_intro.mp3";
constexpr int kTwinDragonEvent = 5;
constexpr int kStageGoal = 2;
constexpr int kTemporarySlot = 2;
constexpr int kWorldMapDepth = 7;
constexpr int kMaskDepth = 8;
constexpr int kBlurDepth = 9;
constexpr int kBossCardDepth = 5;
constexpr float kMaskImageSize = 512.f;
// Screen point on which the map's selected state is centred; buildWorldMapMode subtracts the
// state's own position from it.
const Vec2 kWorldMapFocus(550, 480);
}  // namespace

// Runs near the end of BattleScene::init, once the board exists and its first units have been
// placed, so the counts and bosses read here come from a filled board. A board that could not be
// created only costs the enemy count and the boss cards; the rest is still built.
void BattleScene::buildStageBattleMode() {
  NativeUtils::sendAdbrixRetention("BattleStart");
  playMusic(kBattleMusic);
  addStageInfoUI();
  addUnitFaceInfoUI();
  addGlobalSkillUI();
  addMiningSumUi();
  char text[32];
  if (dataManager->BattleType == kBattleStage) {
    std::snprintf(text, sizeof text, "%d/%d", userData->currentWave, userData->stageWaveCount);
  } else {
    // Battles of another type have no wave count to show and get a fixed single wave.
    std::snprintf(text, sizeof text, "1/1");
  }
  setWaveLabel(text);
  addBossCards();
  if (board) {
    std::snprintf(text, sizeof text, "%d/%d", board->wave.enemiesLeft, board->wave.enemyTotal);
    setEnemyCountLabel(text);
  }
  showBattleStartBar();
  reloadGlobalSkillIconList();
  userData->saveGame(kTemporarySlot);
  updateQuestGoalValue(kStageGoal, userData->getMapStageIndex());
}

// A boss battle gets one card for its first sub-boss, however many there are. The twin event needs
// exactly two sub-bosses and gets none otherwise. On a design height of 1024 the cards sit at y
// 824 and 764.
void BattleScene::addBossCards() {
  if (!board) return;
  const size_t bosses = board->subBosses.size();
  const int type = dataManager->BattleType;
  size_t cards = 0;
  if (type == kBattleBoss && bosses >= 1) cards = 1;
  if (type == kTwinDragonEvent && bosses == 2) cards = 2;
  const float w = dataManager->designSize.width;
  const float h = dataManager->designSize.height;
  for (size_t i = 0; i < cards; ++i) {
    auto* card = engine::create<UnitFaceInfo>();
    if (!card) continue;
    card->addBossFaceInfo(board->subBosses.at(i));
    card->setPosition(w / 2 - 90, h - 200 - 60.f * static_cast<float>(i));
    addChild(card, kBossCardDepth);
    faceCards.bossCards.pushBack(card);
  }
}

void BattleScene::buildWorldMapMode() {
  NativeUtils::sendAdbrixRetention("EnterWorld");
  playMusic(kIntroMusic);
  if (infoPanels.infoBar) infoPanels.infoBar->setPositionX(kParkedX);
  worldMap = engine::create<WorldMapLayer>();
  // Without a map the blur, the mask and the explanation are skipped too, so the explanation's
  // turn is not claimed.
  if (!worldMap) return;
  // A state at (700, 300) puts the map at (-150, 180), which brings that state to the focus point.
  worldMap->setPosition(kWorldMapFocus - WorldMapLayer::getStatePosition(worldMap->getSelectedState()));
  worldMap->setMainScreen(this);
  addChild(worldMap, kWorldMapDepth);
  worldMapBlur = engine::create<WorldMapBlur>();
  if (worldMapBlur) {
    // The blur starts at the map's position so that both line up. It joins the screen further
    // down, above the mask.
    worldMapBlur->setPosition(worldMap->getPosition());
    worldMap->setBlur(worldMapBlur);
  }
  const float w = dataManager->designSize.width;
  const float h = dataManager->designSize.height;
  worldMapMask = engine::Sprite::create("ui/maskingBG.png");
  if (worldMapMask) {
    worldMapMask->setScaleX(w / kMaskImageSize);
    worldMapMask->setScaleY(h / kMaskImageSize);
    worldMapMask->setPosition(w / 2, h / 2);
    // The mask adds no colour of its own: it multiplies what is already drawn by one minus its
    // alpha. Opaque parts black out the map below, clear parts leave it as it is, and the blur,
    // drawn later at a higher depth, is not darkened.
    worldMapMask->setBlendFunc({engine::BlendFactor::Zero, engine::BlendFactor::OneMinusSrcAlpha});
    addChild(worldMapMask, kMaskDepth);
  }
  if (worldMapBlur) addChild(worldMapBlur, kBlurDepth);
  if (PopupLayer::claimDeepDarkExpTurn()) {
    showMainPopup(PopupLayer::showDeepDarkExpPop([this](engine::Ref* s) { pop_cancelCallback(s); }));
  }
}
