/*
 * Builds the sliding panel of one state and leads from it either back to the map or into a battle.
 * After init, reloadLayer loads the sprite sheets, lays a dimming blocker under the panel, then
 * adds the header, the picture and the stages in ascending order. That order matters, because a
 * flag handed from stage to stage makes the first uncompleted one the next to play and locks the
 * uncompleted ones after it. A stage button carries its number as a tag, which enterCallBack
 * stores before the fade to the loading scene. Closing slides the panel out first and only then
 * asks the main screen to remove the layer.
 */
#include "frontend/StateMapLayer.h"

#include <algorithm>
#include <cstdio>

#include "engine/actions/Actions.h"
#include "engine/director/Director.h"
#include "engine/effects/ParticleSystem.h"
#include "engine/events/EventDispatcher.h"
#include "engine/menus/Menu.h"
#include "engine/sheets/Sprite.h"
#include "engine/sheets/SpriteFrameCache.h"
#include "frontend/FrontEndParts.h"
#include "frontend/LoadingScene.h"
#include "frontend/MapScreen.h"
#include "frontend/WorldMapLayer.h"
#include "model/data/DataManager.h"
#include "model/display/NodeParts.h"
#include "model/player/UserData.h"

using engine::Vec2;

namespace {

constexpr engine::Color3B kProgressColour(251, 209, 0);
constexpr float kCubeScale = 0.75f;
constexpr int kStageEffectDepth = 31;

engine::Sprite* frameSprite(const char* name) { return engine::Sprite::createWithSpriteFrameName(name); }

// The format must take exactly two ints. Even two eleven-character numbers in "Wave %d/%d" need 29
// bytes with the terminator, so 48 leaves room.
std::string printed(const char* format, int a, int b) {
  char text[48];
  std::snprintf(text, sizeof text, format, a, b);
  return text;
}

}  // namespace

StateMapLayer::~StateMapLayer() {
  // The effect is a child of the panel, so it is stopped and detached while the panel still
  // exists; once the children are removed this plain pointer may no longer be used.
  if (stageEffect) {
    stageEffect->stopSystem();
    stageEffect->setAutoRemoveOnFinish(true);
    stageEffect->removeFromParentAndCleanup(true);
  }
  removeAllChildren();
}

bool StateMapLayer::init() {
  if (!Layer::init()) return false;
  dataManager = DataManager::getInstance();
  userData = UserData::getInstance();
  mainScreen = nullptr;
  stageEffect = nullptr;
  return true;
}

// Needs init first, for dataManager and userData. Each call adds a new panel and blocker and takes
// none away, so a layer is meant to be filled once.
void StateMapLayer::reloadLayer(int s) {
  state = std::clamp(s, 1, LAST_STATE);
  auto* frames = engine::SpriteFrameCache::getInstance();
  frames->addSpriteFramesWithFile("ui/battleScene.plist");
  frames->addSpriteFramesWithFile("ui/worldMapLayer.plist");
  frames->addSpriteFramesWithFile("ui/cube.plist");
  const float w = dataManager->designSize.width;
  const float h = dataManager->designSize.height;

  panel = frameSprite("stateBG.png");
  // An empty sprite stands in for a missing frame, because the code below and closeCallBack use
  // the panel without a null check.
  if (!panel) panel = engine::Sprite::create();
  // The panel starts above the screen, drops to DIP below the centre and then rises to it, which
  // gives a small bounce: on a height of 768 its y runs 1536, 334, 384.
  panel->setPosition(Vec2(w / 2, 2 * h));
  panel->runAction(engine::Sequence::create({engine::MoveTo::create(SLIDE_IN_SECONDS, Vec2(w / 2, h / 2 - DIP)),
                                             engine::MoveTo::create(SETTLE_SECONDS, Vec2(w / 2, h / 2))}));
  addChild(panel, 2);

  blocker = engine::MenuItemSprite::create(frameSprite("blackBG.png"), frameSprite("blackBG.png"),
                                           [this](engine::Ref* sender) { blankCallBack(sender); });
  if (blocker) {
    blocker->setScale(10, 8);
    blocker->setOpacity(0);
    blocker->runAction(engine::FadeTo::create(0.4f, BLOCKER_OPACITY));
    auto* blockerMenu = engine::Menu::create(blocker);
    blockerMenu->setPosition(Vec2(w / 2, h / 2));
    addChild(blockerMenu, 1);
  }

  const engine::Size panelSize = panel->getContentSize();
  addHeader(panelSize.width);
  char picture[32];
  std::snprintf(picture, sizeof picture, "map_%02d.png", state);
  addSpritePart(*panel, picture, Vec2(panelSize.width / 2, panelSize.height / 2 - 40), 2);

  const auto points = getStagePosList();
  const auto waves = getStageCountByState(state);
  bool nextFound = false;
  // Stops at the shorter of the two tables, so a point without a wave count, or a count without a
  // point, adds no stage. Stage numbers start at 1, the index at 0.
  for (size_t i = 0; i < points.size() && i < waves.size(); ++i) {
    addStage(static_cast<int>(i) + 1, points[i], waves[i], nextFound);
  }
}

void StateMapLayer::addHeader(float panelWidth) {
  const float w = dataManager->designSize.width;
  // Panel coordinates: with the panel centred on the screen, panelWidth / 2 - w / 2 is the
  // screen's left edge. For a panel 1200 wide on a screen of 1024 the bar starts at 98, which is
  // 10 in from that edge; the close button below mirrors this, 36 in from the right edge.
  if (engine::Sprite* bar = addSpritePart(*panel, "stageNameBar.png", Vec2(panelWidth / 2 - w / 2 + 10, 630), 10)) {
    bar->setAnchorPoint(Vec2(0, 1));
    if (engine::Label* name = engine::Label::createWithTTF(WorldMapLayer::getStageName(state), frontend::TEXT_FONT, 28)) {
      name->enableShadow(engine::Color4B::BLACK, engine::Size(2, 2));
      name->setAnchorPoint(Vec2(0, 1));
      name->setPosition(Vec2(100, 92));
      bar->addChild(name, 11);
    }
  }
  auto* close = engine::MenuItemSprite::create(frameSprite("btn_close_n.png"), frameSprite("btn_close_s.png"),
                                               [this](engine::Ref* sender) { closeCallBack(sender); });
  if (close) {
    auto* menu = engine::Menu::create(close);
    menu->setPosition(Vec2(w / 2 + panelWidth / 2 - 36, 585));
    panel->addChild(menu, 11);
  }
}

void StateMapLayer::addStage(int stage, const Vec2& point, int waves, bool& nextFound) {
  const float x = point.x, y = point.y;
  auto* button = engine::MenuItemSprite::create(frameSprite("btn_selectStage_n.png"), frameSprite("btn_selectStage_s.png"),
                                                frameSprite("btn_selectStage_d.png"),
                                                [this](engine::Ref* sender) { enterCallBack(sender); });
  if (button) {
    // enterCallBack reads the stage number back from this tag.
    button->setTag(stage);
    auto* menu = engine::Menu::create(button);
    menu->setPosition(Vec2(x, y - 40));
    panel->addChild(menu, 2);
  }
  if (engine::Label* number = createShadowedLabel(printed("%d - %d", state, stage), frontend::TEXT_FONT, 18,
                                                  engine::Color3B::WHITE)) {
    number->setPosition(Vec2(x, y - 66));
    panel->addChild(number, 5);
  }
  const int cleared = userData->getMapClearValue(state, stage);
  engine::Label* progress =
      createShadowedLabel(printed("Wave %d/%d", cleared, waves), frontend::TEXT_FONT, 14, kProgressColour);
  if (progress) {
    progress->setPosition(Vec2(x, y - 84));
    panel->addChild(progress, 5);
  }
  addSpritePart(*panel, "stageRibbon.png", Vec2(x, y - 64), 3);

  // Tested before nextFound, so a completed stage stays open wherever it stands. With 10 waves
  // each and 10, 4 and 0 cleared, stage 1 is completed, stage 2 is the next one and stage 3 is
  // locked.
  if (cleared >= waves) {
    if (engine::Sprite* cube = addSpritePart(*panel, "cube_01.png", point, 10)) {
      cube->setScale(kCubeScale);
      cube->setOpacity(150);
      // The two moves cancel out, so the endless loop does not drift.
      cube->runAction(engine::RepeatForever::create(engine::Sequence::create(
          {engine::MoveBy::create(1.f, Vec2(0, -10)), engine::MoveBy::create(1.f, Vec2(0, 10))})));
    }
    return;
  }
  // The flag belongs to reloadLayer's loop, so this branch runs at most once per fill and
  // stageEffect is set at most once.
  if (!nextFound) {
    nextFound = true;
    if (engine::Sprite* cube = addSpritePart(*panel, "cube_01.png", point, 10)) {
      cube->setScale(kCubeScale);
      frontend::runCubeLoop(cube, "cube_%02d.png");
    }
    stageEffect = engine::ParticleSystem::create("particle/stageEffect.plist");
    if (stageEffect) {
      stageEffect->setPosition(point);
      panel->addChild(stageEffect, kStageEffectDepth);
    }
    return;
  }
  // A locked stage keeps its number and ribbon; only the wave progress is hidden.
  if (button) button->setEnabled(false);
  if (progress) progress->setVisible(false);
}

void StateMapLayer::closeCallBack(engine::Ref*) {
  // A second press during the slide would queue a second removal, so only the first one counts.
  if (closing) return;
  closing = true;
  frontend::playClick();
  const float w = dataManager->designSize.width;
  const float h = dataManager->designSize.height;
  if (blocker) blocker->runAction(engine::FadeTo::create(0.2f, 0));
  panel->runAction(engine::Sequence::create({engine::MoveTo::create(SLIDE_OUT_RISE_SECONDS, Vec2(w / 2, h / 2 - DIP)),
                                             engine::MoveTo::create(SLIDE_OUT_SECONDS, Vec2(w / 2, 2 * h)),
                                             engine::CallFunc::create([this] {
                                               // This has to be the last step: the removal may
                                               // destroy this layer, so nothing may touch its
                                               // members afterwards.
                                               if (mainScreen) mainScreen->removeStateMap();
                                             })}));
}

void StateMapLayer::blankCallBack(engine::Ref*) {}

void StateMapLayer::enterCallBack(engine::Ref* button) {
  frontend::playClick();
  // The units are saved before the scene changes, while the main screen is still there to write
  // them back.
  if (mainScreen) mainScreen->saveAllUnitsData();
  if (auto* item = dynamic_cast<engine::Node*>(button)) userData->currentStage = item->getTag();
  // With the listeners gone, no further press can start a second scene change during the fade.
  engine::Director::getInstance()->getEventDispatcher()->removeAllEventListeners();
  userData->SceneMode = 1;
  frontend::fadeToScene(LoadingScene::createScene(), LoadingScene::FADE_SECONDS);
}
