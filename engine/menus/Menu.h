#pragma once
#include <initializer_list>
#include <vector>

#include "engine/base/RefVector.h"
#include "engine/base/WeakRef.h"
#include "engine/menus/MenuItem.h"
#include "engine/scene/Layer.h"

namespace engine {

class Event;
class Touch;

// A group of menu items that answers touches. Window-sized, centred on the window, its origin at its
// position; items are placed relative to that origin. Its own listener (scene-graph priority,
// swallowing) claims a touch only when the menu is waiting, enabled, visible with all its ancestors,
// and the touch begins on an enabled, visible item; that item is selected. A move selects the item
// under the finger (none when none is), the end unselects and activates the selected item, a
// cancel unselects it. One touch at a time.
class Menu : public Layer {
 public:
  enum class State { WAITING, TRACKING_TOUCH };

  static Menu* create() { return createWithArray(std::vector<MenuItem*>()); }
  // The items in order; the list ends at the first null, as a null-terminated list does.
  template <class... Items>
  static Menu* create(MenuItem* first, Items... rest) {
    std::vector<MenuItem*> items;
    for (MenuItem* item : std::initializer_list<MenuItem*>{first, static_cast<MenuItem*>(rest)...}) {
      if (!item) break;
      items.push_back(item);
    }
    return createWithArray(items);
  }
  static Menu* createWithArray(const std::vector<MenuItem*>& items) { return engine::create<Menu>(items); }
  static Menu* createWithArray(const RefVector<MenuItem>& items) { return createWithArray(items.raw()); }

  bool init() override { return initWithArray(std::vector<MenuItem*>()); }
  virtual bool initWithArray(const std::vector<MenuItem*>& items);
  bool init(const std::vector<MenuItem*>& items) { return initWithArray(items); }

  void setEnabled(bool enabled) { enabled_ = enabled; }
  bool isEnabled() const { return enabled_; }
  State getState() const { return state_; }
  MenuItem* getSelectedItem() const;

  // The four steps of a press. The menu's own listener calls them; a subclass that brings its own
  // listener (see initWithoutListener) calls them from there.
  virtual bool onTouchBegan(Touch* touch, Event* event);
  virtual void onTouchMoved(Touch* touch, Event* event);
  virtual void onTouchEnded(Touch* touch, Event* event);
  virtual void onTouchCancelled(Touch* touch, Event* event);

  // A press cut short by leaving the running scene ends unselected.
  void onExit() override;

 protected:
  // Everything initWithArray does except registering the listener: the layer, the window size and
  // centre, the items at z = their index, enabled and waiting.
  bool initWithoutListener(const std::vector<MenuItem*>& items);
  // The enabled, visible item under a point in world space, topmost first; null when there is none.
  MenuItem* getItemAt(const Vec2& worldPoint);

 private:
  bool isShownWithAncestors() const;
  void select(MenuItem* item);
  // Unselects without activating and waits for the next touch.
  void dropPress();

  bool enabled_ = true;
  State state_ = State::WAITING;
  WeakRef<MenuItem> selectedItem_;
};

}  // namespace engine
