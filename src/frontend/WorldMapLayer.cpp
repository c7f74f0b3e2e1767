/*
 * Builds the world map from one background picture, a picture part per state and a button for each
 * open state. init reads the player's progress: a locked state gets a darkened part and no button,
 * an open one gets a named button with a star per stage, and the dungeon is added once the last
 * stage is cleared. Name labels carry their state number as a tag, which lets changeLocalString
 * rename them later without rebuilding the map.
 */
#include "frontend/WorldMapLayer.h"

#include <array>
#include <cstdio>

#include "engine/effects/ParticleSystem.h"
#include "engine/sheets/Sprite.h"
#include "engine/sheets/SpriteFrameCache.h"
#include "frontend/FrontEndParts.h"
#include "model/data/DataManager.h"
#include "model/data/StateMapTables.h"
#include "model/display/NodeParts.h"
#include "model/player/UserData.h"
#include "popups/ScrollMenu.h"

using engine::Vec2;

namespace {

// Where each state's button stands on the 1024 x 768 reference layout, states 1 to 15.
constexpr std::array<Vec2, 15> kStatePositions = {{
    {611, 511}, {492, 723}, {728, 679}, {834, 537}, {1082, 529}, {1236, 615}, {1428, 682}, {1216, 847},
    {1000, 755}, {810, 813}, {592, 913}, {744, 1021}, {936, 953}, {1024, 1091}, {1520, 1120},
}};
const engine::Size kReferenceLayout(1024, 768);
// The last stage of state 14: the dungeon opens once all of its waves are cleared.
constexpr size_t kLastStageSlot = 84;
constexpr int kLastStageWaves = 100;
constexpr int kFirstStateNameText = 24000;
const Vec2 kDeepDarkEffectPlace(1310, 1310);
constexpr int kDeepDarkEffectDepth = 302;
// One below the 86 that state 14 gets from 100 - state, so the dungeon's part lies under the parts
// of states 1 to 14.
constexpr int kDungeonPartDepth = 85;
constexpr engine::Color3B kLockedTint(120, 120, 120);

std::string partFrame(int state) {
  char name[32];
  std::snprintf(name, sizeof name, "mapPart_%02d.png", state);
  return name;
}

}  // namespace

WorldMapLayer::~WorldMapLayer() {
  stateButtons.clear();
  stateNameLabels.clear();
  // The effect is stopped and detached while it is still a child of this layer, before
  // removeAllChildren lets go of the rest.
  if (deepDarkEffect) {
    deepDarkEffect->stopSystem();
    deepDarkEffect->setAutoRemoveOnFinish(true);
    deepDarkEffect->removeFromParentAndCleanup(true);
  }
  removeAllChildren();
}

Vec2 WorldMapLayer::getStatePosition(int state) {
  // States count from 1 and the table from 0; a number outside the table gives a default point
  // instead of reading past its ends.
  if (state < 1 || state > static_cast<int>(kStatePositions.size())) return Vec2();
  return kStatePositions[static_cast<size_t>(state - 1)];
}

std::string WorldMapLayer::getStageName(int state) {
  if (state < 1 || state > DUNGEON_STATE) return "";
  // The names are stored in sequence, so state 3 reads text 24003.
  return DataManager::getInstance()->getLocalStringData(kFirstStateNameText + state);
}

bool WorldMapLayer::init() {
  if (!Layer::init()) return false;
  dataManager = DataManager::getInstance();
  userData = UserData::getInstance();
  glideState = IDLE;
  selectedState = 1;
  pinchDistance = 1.f;
  deepDarkEffect = nullptr;

  auto* frames = engine::SpriteFrameCache::getInstance();
  frames->addSpriteFramesWithFile("ui/worldMapLayer.plist");
  frames->addSpriteFramesWithFile("ui/worldMapParts.plist");
  const engine::Size design = dataManager->designSize;
  const Vec2 mapPlace = Vec2(design.width / 2, design.height / 2) + MAP_PICTURE_SHIFT;
  addSpritePart(*this, "worldMap.png", mapPlace, 1);

  stateButtons.clear();
  stateNameLabels.clear();
  // The buttons stand on the reference layout, centred on this screen.
  const Vec2 layoutShift((kReferenceLayout.width - design.width) / 2, (kReferenceLayout.height - design.height) / 2);
  for (int state = 1; state <= STATE_COUNT; ++state) {
    // The depth falls as the number rises, 99 for state 1 and 98 for state 2, so where parts
    // overlap the lower state is on top.
    engine::Sprite* part = addSpritePart(*this, partFrame(state), mapPlace, 100 - state);
    // A value of -1 for stage 1 marks the whole state as locked. Its part is still drawn, only
    // darkened, and it gets neither a button nor a name label.
    if (userData->getMapClearValue(state, 1) == -1) {
      if (part) part->setColor(kLockedTint);
      continue;
    }
    // Subtracting the shift moves the layout to the middle of this screen. On a design of 1280 x
    // 768 the shift is (-128, 0), so state 1 goes from (611, 511) to (739, 511).
    if (engine::MenuItemSprite* button = addStateButton(state, getStatePosition(state) - layoutShift)) {
      addStars(state, *button);
    }
  }

  // Depends on the cleared waves of that one stage only: 99 keeps the dungeon hidden, 100 shows
  // it. Its button gets no stars, since addStars is called only for the states in the loop.
  if (userData->stageClearWaves[kLastStageSlot] >= kLastStageWaves) {
    addSpritePart(*this, partFrame(DUNGEON_STATE), mapPlace, kDungeonPartDepth);
    addStateButton(DUNGEON_STATE, getStatePosition(DUNGEON_STATE) - layoutShift);
    deepDarkEffect = engine::ParticleSystem::create("particle/stageEffect.plist");
    if (deepDarkEffect) {
      deepDarkEffect->setPosition(kDeepDarkEffectPlace);
      addChild(deepDarkEffect, kDeepDarkEffectDepth);
    }
  }

  // Zero means no state is stored, and the selection then stays at state 1.
  if (userData->currentState != 0) selectedState = userData->currentState;
  schedule([this](float dt) { moveScreenUpdate(dt); }, "moveScreen");
  return true;
}

// Adds the button to stateButtons and, through a menu of its own, to this layer. The caller may
// hang more parts on the returned button, but has to expect null.
engine::MenuItemSprite* WorldMapLayer::addStateButton(int state, const Vec2& place) {
  auto* button = engine::MenuItemSprite::create(engine::Sprite::createWithSpriteFrameName("btn_state_n.png"),
                                                engine::Sprite::createWithSpriteFrameName("btn_state_s.png"),
                                                [this](engine::Ref* sender) { stageCallback(sender); });
  if (!button) return nullptr;
  stateButtons.pushBack(button);
  if (engine::Label* name = createShadowedLabel(getStageName(state), frontend::TEXT_FONT, 18, engine::Color3B::WHITE)) {
    name->setAnchorPoint(Vec2(0, 0.5f));
    name->setPosition(Vec2(60, 52));
    // Relabelling goes by this tag, so a gap among the open states cannot shift the names.
    name->setTag(state);
    button->addChild(name, 2);
    stateNameLabels.pushBack(name);
  }
  // The scroll-safe menu lets a drag that starts on the button move the map, and does not press it.
  auto* menu = ScrollMenu::create(button);
  // The state number is set on the menu, the button's parent, and not on the button itself.
  menu->setTag(state);
  menu->setPosition(place);
  addChild(menu, BUTTON_DEPTH);
  return button;
}

// Adds one star per stage, 22 apart, and blackens those whose waves are not all cleared. With 10
// waves each and 10 and 4 cleared, the first star keeps its colours, the second turns black and
// the cleared mark is left out.
void WorldMapLayer::addStars(int state, engine::Node& button) {
  const auto waves = StateMapTables::getStageCountByState(state);
  bool completed = true;
  for (size_t i = 0; i < waves.size(); ++i) {
    const int stage = static_cast<int>(i) + 1;
    engine::Sprite* star = addSpritePart(button, "stageStarSpr.png", Vec2(60 + 22 * static_cast<float>(i), 20), 2);
    if (userData->getMapClearValue(state, stage) < waves[i]) {
      if (star) star->setColor(engine::Color3B::BLACK);
      completed = false;
    }
  }
  // A single unfinished stage is enough to withhold the mark; it does not depend on whether the
  // star pictures could be made.
  if (completed) addSpritePart(button, "clearedSpr.png", Vec2(100, 80), 2);
}

// Fetches each name again by the label's tag, so it can be called after the language has changed;
// locked states have no label here to update.
void WorldMapLayer::changeLocalString() {
  for (engine::Label* label : stateNameLabels) label->setString(getStageName(label->getTag()));
}
