// The scroll behaviour of the arena lists: drag, glide, pull-back and the tick sound.
#include "arena/ArenaListLayer.h"

#include <algorithm>
#include <cmath>

#include "arena/ArenaScene.h"
#include "engine/audio/Audio.h"
#include "engine/menus/MenuItemSprite.h"
#include "menus/ListScroll.h"
#include "model/data/DataManager.h"
#include "model/player/UserData.h"

ArenaListLayer::~ArenaListLayer() = default;

bool ArenaListLayer::init() {
  if (!engine::Layer::init()) return false;
  dataManager = DataManager::getInstance();
  userData = UserData::getInstance();
  glideState = kIdle;
  velocity = 0;
  lastPosition = engine::Vec2();
  scrollSound = 0;
  maxScroll = 0;
  lobby = nullptr;
  schedule([this](float dt) { moveScreenUpdate(dt); }, 0.f, "moveScreenUpdate");
  return true;
}

bool ArenaListLayer::touchBeganCheck(engine::Vec2) { return true; }

float ArenaListLayer::dragFactor(float y, float maxScroll, float contentHeight, float designHeight) {
  // Guards the divisions below: a list without height follows the finger one to one.
  if (contentHeight <= 0) return 1.f;
  // Past the design height the drag is damped, never amplified: at y 1000 with maxScroll 100 and
  // height 2000 the factor is 1100 / 2000 = 0.55.
  if (y > designHeight) return std::min(1.f, (y + maxScroll) / contentHeight);
  // At y -100 with height 400 the factor is 1.25.
  if (y < 0) return 1.f - y / contentHeight;
  return 1.f;
}

bool ArenaListLayer::touchMoveCheck(engine::Vec2 move) {
  const engine::Vec2 at = getPosition();
  const float factor =
      dragFactor(at.y, static_cast<float>(maxScroll), getContentSize().height, designSize().height);
  setPosition(at.x, at.y + factor * move.y);
  // The velocity keeps the finger's raw step, without the drag factor and with its sign turned: a
  // move of 12 stores -12. The tick below measures the same raw step.
  velocity = -move.y;
  lastPosition = getPosition();
  const float moved = std::fabs(velocity) + scrollSound;
  if (moved > list_scroll::kClickDistance) {
    // The sum restarts from zero, so movement beyond the threshold is not carried over and one
    // large step gives a single tick.
    scrollSound = 0;
    playSound(kTickSound);
  } else {
    scrollSound = moved;
  }
  return true;
}

bool ArenaListLayer::touchEndCheck(engine::Vec2) {
  // The glide inherits the velocity left by the last move; only the position is taken anew.
  startGlide();
  scrollSound = 0;
  return true;
}

void ArenaListLayer::startGlide() {
  glideState = kGliding;
  lastPosition = getPosition();
}

void ArenaListLayer::moveScreenUpdate(float dt) {
  if (glideState != kGliding) return;
  const engine::Vec2 at = getPosition();
  const list_scroll::CoastStep step = list_scroll::coast(at.y, velocity, static_cast<float>(maxScroll), dt);
  velocity = step.velocity;
  // The frame that ends the glide still applies its step below, so the list comes to rest where
  // coast puts it.
  if (step.stops) glideState = kIdle;
  setPosition(at.x, at.y + step.step);
  lastPosition = getPosition();
}

engine::Size ArenaListLayer::designSize() const { return dataManager ? dataManager->designSize : engine::Size(); }

void ArenaListLayer::playSound(const char* file) const {
  if (dataManager && dataManager->seOn) engine::Audio::instance().playEffect(file);
}

void ArenaListLayer::openDetailsOnTap(engine::MenuItemSprite* bar) {
  if (!bar) return;
  // The callback holds a plain pointer to this list, so the bar must not outlive it. The lobby is
  // looked up at the tap, so it may be set after this call.
  bar->setCallback([this](engine::Ref* sender) {
    if (lobby) lobby->showDetailsUserInfoCallback(sender);
  });
}
