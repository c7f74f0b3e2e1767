/*
 * Turns a touch into selected, unselected and activate calls on the menu's items. onTouchBegan
 * moves state_ from WAITING to TRACKING_TOUCH, and onTouchEnded or dropPress moves it back; the
 * move, end and cancel steps do nothing outside a press. Began and moved both find their item
 * through getItemAt and hand it to select, which keeps selectedItem_ current.
 */
#include "engine/menus/Menu.h"

#include "engine/base/RefPtr.h"
#include "engine/director/Director.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerTouch.h"
#include "engine/events/Touch.h"

namespace engine {

bool Menu::initWithoutListener(const std::vector<MenuItem*>& items) {
  if (!Layer::init()) return false;
  const Size win = Director::getInstance()->getWinSize();
  setPosition(win.width / 2, win.height / 2);
  int z = 0;
  // Rising z makes later items win where two overlap: of {A, B}, B gets z 1 and getItemAt tries it
  // first.
  for (MenuItem* item : items) addChild(item, z++);
  enabled_ = true;
  state_ = State::WAITING;
  selectedItem_.reset();
  return true;
}

bool Menu::initWithArray(const std::vector<MenuItem*>& items) {
  if (!initWithoutListener(items)) return false;
  auto* listener = EventListenerTouchOneByOne::create();
  listener->setSwallowTouches(true);
  listener->onTouchBegan = [this](Touch* t, Event* e) { return onTouchBegan(t, e); };
  listener->onTouchMoved = [this](Touch* t, Event* e) { onTouchMoved(t, e); };
  listener->onTouchEnded = [this](Touch* t, Event* e) { onTouchEnded(t, e); };
  listener->onTouchCancelled = [this](Touch* t, Event* e) { onTouchCancelled(t, e); };
  Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, this);
  return true;
}

MenuItem* Menu::getSelectedItem() const {
  // An item taken out of the menu during a press is no longer the menu's to activate.
  MenuItem* item = selectedItem_.get();
  return item && item->getParent() == this ? item : nullptr;
}

bool Menu::isShownWithAncestors() const {
  for (const Node* n = this; n; n = n->getParent()) {
    if (!n->isVisible()) return false;
  }
  return true;
}

MenuItem* Menu::getItemAt(const Vec2& worldPoint) {
  // The walk below takes the last child as the topmost, so the order must be current before it
  // starts.
  sortAllChildren();
  const std::vector<Node*>& children = getChildren();
  for (size_t i = children.size(); i > 0; --i) {
    auto* item = dynamic_cast<MenuItem*>(children[i - 1]);
    if (!item || !item->isVisible() || !item->isEnabled()) continue;
    const Size size = item->getContentSize();
    if (Rect(0, 0, size.width, size.height).containsPoint(item->convertToNodeSpace(worldPoint))) return item;
  }
  return nullptr;
}

void Menu::select(MenuItem* item) {
  MenuItem* current = getSelectedItem();
  // A finger moving about within one item stops here, so selected() is not called again for each
  // move.
  if (current == item) return;
  if (current) current->unselected();
  selectedItem_ = item;
  if (item) item->selected();
}

bool Menu::onTouchBegan(Touch* touch, Event*) {
  // The menu's own enabled flag and visibility are checked only here; changing them during a press
  // does not end it.
  if (state_ != State::WAITING || !enabled_ || !isShownWithAncestors()) return false;
  MenuItem* item = getItemAt(touch->getLocation());
  if (!item) return false;
  state_ = State::TRACKING_TOUCH;
  select(item);
  return true;
}

void Menu::onTouchMoved(Touch* touch, Event*) {
  if (state_ != State::TRACKING_TOUCH) return;
  select(getItemAt(touch->getLocation()));
}

void Menu::onTouchEnded(Touch*, Event*) {
  if (state_ != State::TRACKING_TOUCH) return;
  // The callback may remove the item, this menu or an ancestor: both stay alive until it returns.
  RefPtr<Menu> keepMenu(this);
  RefPtr<MenuItem> item(getSelectedItem());
  // The press is closed before the callback runs, so a callback that takes the menu off the scene
  // finds nothing left for onExit to drop.
  selectedItem_.reset();
  state_ = State::WAITING;
  if (item) {
    // Unselecting must come first: MenuItemToggle::activate advances to another sub-item, and a
    // later unselected() would reach that one and leave the pressed one selected.
    item->unselected();
    item->activate();
  }
}

void Menu::onTouchCancelled(Touch*, Event*) { dropPress(); }

void Menu::dropPress() {
  if (state_ != State::TRACKING_TOUCH) return;
  if (MenuItem* item = getSelectedItem()) item->unselected();
  selectedItem_.reset();
  state_ = State::WAITING;
}

void Menu::onExit() {
  dropPress();
  Layer::onExit();
}

}  // namespace engine
