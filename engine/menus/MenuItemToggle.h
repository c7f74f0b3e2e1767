#pragma once
#include <initializer_list>
#include <vector>

#include "engine/base/RefVector.h"
#include "engine/menus/MenuItem.h"

namespace engine {

// A switch over a list of sub-items: it shows one of them at a time, centred on itself and with its
// size. Activation advances to the next sub-item (wrapping) before the callback runs.
class MenuItemToggle : public MenuItem {
 public:
  static MenuItemToggle* createWithCallback(const Callback& callback, const std::vector<MenuItem*>& items) {
    return engine::create<MenuItemToggle>(callback, items);
  }
  // The sub-items in order; the list ends at the first null, as a null-terminated list does.
  template <class... Items>
  static MenuItemToggle* createWithCallback(const Callback& callback, MenuItem* first, Items... rest) {
    std::vector<MenuItem*> items;
    for (MenuItem* item : std::initializer_list<MenuItem*>{first, static_cast<MenuItem*>(rest)...}) {
      if (!item) break;
      items.push_back(item);
    }
    return createWithCallback(callback, items);
  }
  using MenuItem::init;
  bool init(const Callback& callback, const std::vector<MenuItem*>& items);

  void addSubItem(MenuItem* item);
  const RefVector<MenuItem>& getSubItems() const { return subItems_; }
  // Shows the sub-item at the index; calls nothing. Out-of-range indices are ignored.
  void setSelectedIndex(unsigned index);
  unsigned getSelectedIndex() const { return selectedIndex_; }
  MenuItem* getSelectedItem() const;

  void activate() override;
  void selected() override;
  void unselected() override;
  void setEnabled(bool enabled) override;

 protected:
  std::vector<Node*> images() const override {
    if (!shown_) return {};
    return {shown_};
  }

 private:
  RefVector<MenuItem> subItems_;
  unsigned selectedIndex_ = 0;
  MenuItem* shown_ = nullptr;  // the sub-item currently added as a child
};

}  // namespace engine
