#include "popups/ScrollMenu.h"

#include <new>

#include "engine/director/Director.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerTouch.h"
#include "engine/events/Touch.h"

ScrollMenu* ScrollMenu::createWithArray(const std::vector<engine::MenuItem*>& items) {
  auto* menu = new (std::nothrow) ScrollMenu();
  if (!menu) return nullptr;
  if (!menu->initWithItemArrayScrollMenu(items)) {
    delete menu;
    return nullptr;
  }
  menu->autorelease();
  return menu;
}

bool ScrollMenu::initWithItemArrayScrollMenu(const std::vector<engine::MenuItem*>& items) {
  // The plain layer's set-up: the menu's own swallowing listener is never made.
  if (!initWithoutListener(items)) return false;
  setIgnoreAnchorPointForPosition(true);
  setAnchorPoint(engine::Vec2(0.5f, 0.5f));
  setContentSize(engine::Director::getInstance()->getWinSize());
  setCascadeColorEnabled(true);
  setCascadeOpacityEnabled(true);
  pressStart = engine::Vec2();
  pressEnd = engine::Vec2();

  auto* listener = engine::EventListenerTouchOneByOne::create();
  listener->setSwallowTouches(false);
  listener->onTouchBegan = [this](engine::Touch* t, engine::Event* e) { return onTouchBegan(t, e); };
  listener->onTouchMoved = [this](engine::Touch* t, engine::Event* e) { onTouchMoved(t, e); };
  listener->onTouchEnded = [this](engine::Touch* t, engine::Event* e) { onTouchEnded(t, e); };
  // Without this a press the system cancels would stay tracked and refuse every later touch.
  listener->onTouchCancelled = [this](engine::Touch* t, engine::Event* e) { onTouchCancelled(t, e); };
  engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, this);
  return true;
}

bool ScrollMenu::onTouchBegan(engine::Touch* touch, engine::Event* event) {
  // Only the press the menu takes counts: a second finger it refuses must not move the start of the
  // one it tracks.
  if (!Menu::onTouchBegan(touch, event)) return false;
  pressStart = touch->getLocation();
  return true;
}

void ScrollMenu::onTouchEnded(engine::Touch* touch, engine::Event* event) {
  pressEnd = touch->getLocation();
  const float dx = pressEnd.x - pressStart.x;
  const float dy = pressEnd.y - pressStart.y;
  if (dx > kDragThreshold || dy > kDragThreshold || dx < -kDragThreshold || dy < -kDragThreshold) {
    Menu::onTouchCancelled(touch, event);
  } else {
    Menu::onTouchEnded(touch, event);
  }
}
