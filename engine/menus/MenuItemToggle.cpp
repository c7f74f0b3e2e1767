/*
 * Cycles through sub-items held in subItems_, with only the current one attached as a child.
 * Activation goes through setSelectedIndex, which swaps the child and takes over its size, while
 * selection and enabling are passed down to the sub-items.
 */
#include "engine/menus/MenuItemToggle.h"

#include "engine/base/Log.h"

namespace engine {

bool MenuItemToggle::init(const Callback& callback, const std::vector<MenuItem*>& items) {
  MenuItem::init(callback);
  for (MenuItem* item : items) addSubItem(item);
  return true;
}

void MenuItemToggle::addSubItem(MenuItem* item) {
  if (!item) {
    warn("MenuItemToggle: null sub-item ignored");
    return;
  }
  subItems_.pushBack(item);
  item->setEnabled(isEnabled());
  // The first sub-item added becomes the one shown; later ones wait for their turn.
  if (!shown_) setSelectedIndex(0);
}

MenuItem* MenuItemToggle::getSelectedItem() const {
  return selectedIndex_ < subItems_.size() ? subItems_.at(selectedIndex_) : nullptr;
}

void MenuItemToggle::setSelectedIndex(unsigned index) {
  if (index >= subItems_.size()) return;
  // Stored before the check below, so an item listed twice in a row still advances the index.
  selectedIndex_ = index;
  MenuItem* item = subItems_.at(index);
  if (item == shown_) return;
  // The list keeps the sub-items alive; only the one shown is a child.
  if (shown_) removeChild(shown_, false);
  shown_ = item;
  addChild(item);
  passLookTo(item);
  const Size size = item->getContentSize();
  setContentSize(size);
  item->setPosition(size.width / 2, size.height / 2);
}

void MenuItemToggle::activate() {
  // With three sub-items, index 2 gives (2 + 1) % 3 = 0; the empty check keeps the divisor from
  // being zero.
  if (isEnabled() && !subItems_.empty()) setSelectedIndex((selectedIndex_ + 1) % static_cast<unsigned>(subItems_.size()));
  MenuItem::activate();
}

void MenuItemToggle::selected() {
  MenuItem::selected();
  if (MenuItem* item = getSelectedItem()) item->selected();
}

void MenuItemToggle::unselected() {
  MenuItem::unselected();
  if (MenuItem* item = getSelectedItem()) item->unselected();
}

void MenuItemToggle::setEnabled(bool enabled) {
  MenuItem::setEnabled(enabled);
  for (MenuItem* item : subItems_) item->setEnabled(enabled);
}

}  // namespace engine
