/*
 * Slides a ranking list in from the right over a dimmed screen and out again. init builds the
 * parts once and parks the panel and dimmer out of view; showRecordPop then moves them, refilling
 * the list before each opening. The option to toggle is limited to stage battles, while the close
 * button works in every mode. Touches are passed on to the list. The parts are created separately
 * and may be null, so later methods test them before use, and ownerScene has to be set after init,
 * which clears it.
 */
#include "scene/records/BattleRecordLayer.h"

#include "engine/actions/Actions.h"
#include "engine/audio/Audio.h"
#include "engine/base/Create.h"
#include "engine/menus/Menu.h"
#include "engine/menus/MenuItemSprite.h"
#include "engine/effects/ClippingNode.h"
#include "engine/sheets/Sprite.h"
#include "engine/sheets/SpriteFrameCache.h"
#include "engine/text/Label.h"
#include "menus/records/RecordListLayer.h"
#include "menus/records/RecordMenuObj.h"
#include "model/data/DataManager.h"
#include "model/player/UserData.h"
#include "scene/BattleScene.h"
#include "scene/furniture/ScreenParts.h"

using engine::Vec2;

namespace {
constexpr int kTitleText = 10039;
constexpr int kPanelDepth = 5;
constexpr int kOnPanelDepth = 6;
constexpr int kDimmerDepth = 2;
constexpr float kSlideInSeconds = 0.4f;
constexpr float kSlideSettleSeconds = 0.1f;
constexpr float kSlideEaseRate = 0.8f;
constexpr float kSlideDipX = -50.f;
constexpr uint8_t kDim = 180;
// The close button's picture is the state map's; its sheet comes with it.
constexpr const char* kCloseButtonSheet = "ui/worldMapLayer.plist";
}  // namespace

// Takes the children down while this class's members still exist; the close button's callback
// points back to this object.
BattleRecordLayer::~BattleRecordLayer() { removeAllChildren(); }

bool BattleRecordLayer::init() {
  if (!Layer::init()) return false;
  dataManager = DataManager::getInstance();
  userData = UserData::getInstance();
  ownerScene = nullptr;
  isPanelOpen = false;
  auto* frames = engine::SpriteFrameCache::getInstance();
  frames->addSpriteFramesWithFile("ui/battleScene.plist");
  frames->addSpriteFramesWithFile(kCloseButtonSheet);
  // The row pictures have to be loaded before the ranking list fills itself further down.
  frames->addSpriteFramesWithFile(RecordMenuObj::kRowSheet);

  const float w = dataManager->designSize.width;
  recordPanel = screen::sprite("info_pop_box.png");
  // A missing panel picture still counts as success: the layer stays on the screen without a
  // panel, and its methods skip the parts it lacks.
  if (!recordPanel) return true;
  // The layer's origin is the screen's centre, so with a width of 640 the panel waits at x 1320
  // from there.
  recordPanel->setPosition(w / 2 + kParkedOffset, 0);
  addChild(recordPanel, kPanelDepth);
  const engine::Size size = recordPanel->getContentSize();

  recordTitle = screen::label(screen::text(kTitleText), screen::kTextFont, 30, screen::Shadow::A);
  if (recordTitle) {
    recordTitle->setAnchorPoint(Vec2(0, 0));
    recordTitle->setPosition(15, 468);
    recordPanel->addChild(recordTitle, kOnPanelDepth);
  }
  if (engine::MenuItemSprite* close = screen::button("btn_close_n.png", "btn_close_s.png", "",
                                                     [this](engine::Ref* s) { hiddenRecordPop(s); })) {
    close->setPosition(220, 225);
    engine::Menu* menu = engine::Menu::create(close, nullptr);
    // With the menu's origin at the panel's middle, the close button's 220, 225 is counted from
    // that middle, towards the top right corner.
    menu->setPosition(size.width / 2, size.height / 2);
    recordPanel->addChild(menu, kOnPanelDepth);
  }

  recordDimmer = screen::sprite("blackBG.png");
  if (recordDimmer) {
    recordDimmer->setScale(10, 12);
    recordDimmer->setPosition(0, kDimmerParkedY);
    recordDimmer->setOpacity(0);
    addChild(recordDimmer, kDimmerDepth);
  }

  // The list shows only inside the mask's window: the panel below its title band.
  recordMask = screen::sprite("maskRange2.png");
  if (recordMask) {
    recordMask->setScaleX(20);
    recordMask->setAnchorPoint(Vec2(0.5f, 0.5f));
    recordMask->setPosition(size.width / 2, size.height / 2);
  }
  rankingList = engine::create<RecordListLayer>();
  if (rankingList) {
    rankingList->reloardRankRecordObjList();
    rankingList->setPosition(size.width / 2, size.height / 2 - 250);
    // Saved right after the list is placed, because scrolling moves the list and showRecordPop
    // uses this value to bring it back.
    rankingList->restPosition = rankingList->getPosition();
    recordClip = engine::ClippingNode::create(recordMask);
    if (recordClip) {
      recordClip->setAlphaThreshold(0.5f);
      recordClip->addChild(rankingList, 1);
      recordPanel->addChild(recordClip, kOnPanelDepth);
    }
  }
  return true;
}

void BattleRecordLayer::playClick() const {
  if (dataManager->seOn) engine::Audio::instance().playEffect(BattleScene::kClickSound);
}

void BattleRecordLayer::showRecordPop(bool open) {
  const float w = dataManager->designSize.width;
  // Ends a slide still under way; reopening during a slide-out would otherwise leave two moves
  // pulling at the panel.
  if (recordPanel) recordPanel->stopAllActions();
  // Changes when the slide starts, not when it ends, so a toggle during a slide reverses it.
  isPanelOpen = open;
  if (open) {
    if (rankingList) {
      rankingList->processRankRecordObjWork();
      // The refilled ranking opens at its first category, not where the last look left it.
      rankingList->stopScrolling();
      rankingList->setPosition(rankingList->restPosition);
    }
    if (recordPanel) {
      // The panel overshoots to x -50 in 0.4 seconds and settles at 0 in another 0.1.
      recordPanel->runAction(engine::Sequence::create({
          engine::EaseOut::create(engine::MoveTo::create(kSlideInSeconds, Vec2(kSlideDipX, 0)), kSlideEaseRate),
          engine::MoveTo::create(kSlideSettleSeconds, Vec2(0, 0)),
      }));
    }
    if (recordDimmer) {
      recordDimmer->stopAllActions();
      recordDimmer->setPosition(0, 0);
      // Each opening fades from clear to 180 of 255, in the same 0.4 seconds as the main part of
      // the slide.
      recordDimmer->setOpacity(0);
      recordDimmer->runAction(engine::FadeTo::create(kSlideInSeconds, kDim));
    }
    return;
  }
  // Puts the layer back on the screen's centre, the place buildSidePanels gave it, so the panel's
  // offsets are measured from there again.
  setPosition(w / 2, dataManager->designSize.height / 2);
  if (recordPanel) {
    // The way in reversed: a short dip to -50 in 0.1 seconds, then 0.4 to the parking place.
    recordPanel->runAction(engine::Sequence::create({
        engine::EaseOut::create(engine::MoveTo::create(kSlideSettleSeconds, Vec2(kSlideDipX, 0)), kSlideEaseRate),
        engine::MoveTo::create(kSlideInSeconds, Vec2(w / 2 + kParkedOffset, 0)),
    }));
  }
  if (recordDimmer) {
    recordDimmer->stopAllActions();
    // The dimmer leaves at once without a fade, so the screen is bright again while the panel is
    // still sliding out.
    recordDimmer->setPosition(0, kDimmerParkedY);
    recordDimmer->setOpacity(0);
  }
}

void BattleRecordLayer::showRecordPopCallback(engine::Ref*) {
  // Tested before the click, so a refused press makes no sound either.
  if (!ownerScene || ownerScene->sceneMode != BattleScene::kModeStageBattle) return;
  playClick();
  showRecordPop(!isPanelOpen);
}

// Has no test of the mode, unlike the toggle, so an open panel can be closed even after the mode
// has changed.
void BattleRecordLayer::hiddenRecordPop(engine::Ref*) {
  playClick();
  showRecordPop(false);
}

void BattleRecordLayer::changeLocalString() {
  if (recordTitle) recordTitle->setString(screen::text(kTitleText));
  if (rankingList) rankingList->changeLocalString();
}

// True for every point, with or without a list: the list's own answer is not passed on, and the
// move and end checks below do the same.
bool BattleRecordLayer::touchBeganCheck(Vec2 point) {
  if (rankingList) rankingList->touchBeganCheck(point);
  return true;
}

bool BattleRecordLayer::touchMoveCheck(Vec2 delta) {
  if (rankingList) rankingList->touchMoveCheck(delta);
  return true;
}

bool BattleRecordLayer::touchEndCheck(Vec2 point) {
  if (rankingList) rankingList->touchEndCheck(point);
  return true;
}
