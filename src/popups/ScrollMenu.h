#pragma once
// The button menu for buttons that sit on something the player drags (list rows, the world map, the
// arena panels). Unlike the engine's menu it lets every touch through to what lies beneath, so that
// the list still scrolls, and it does not fire a button when the finger has moved more than 15 design
// points on either axis between touch begin and end: a drag that starts on a button scrolls instead
// of pressing it. A touch the system cancels ends the press unfired.
#include <initializer_list>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/menus/Menu.h"

class ScrollMenu : public engine::Menu {
 public:
  // A press that moved further than this on an axis is a drag; exactly this far still fires.
  static constexpr float kDragThreshold = 15.f;

  // The items in order; the list ends at the first null. A null first item makes an empty menu.
  template <class... Items>
  static ScrollMenu* create(engine::MenuItem* first, Items... rest) {
    std::vector<engine::MenuItem*> items;
    for (engine::MenuItem* item : std::initializer_list<engine::MenuItem*>{first, static_cast<engine::MenuItem*>(rest)...}) {
      if (!item) break;
      items.push_back(item);
    }
    return createWithArray(items);
  }
  static ScrollMenu* createWithArray(const std::vector<engine::MenuItem*>& items);

  bool initWithItemArrayScrollMenu(const std::vector<engine::MenuItem*>& items);

  bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
  void onTouchEnded(engine::Touch* touch, engine::Event* event) override;

  engine::Vec2 pressStart;
  engine::Vec2 pressEnd;
};
