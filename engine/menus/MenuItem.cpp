#include "engine/menus/MenuItem.h"

#include "engine/base/RefPtr.h"

namespace engine {

bool MenuItem::init(const Callback& callback) {
  setAnchorPoint({0.5f, 0.5f});
  setCascadeColorEnabled(true);
  setCascadeOpacityEnabled(true);
  callback_ = callback;
  return true;
}

void MenuItem::activate() {
  if (!enabled_ || !callback_) return;
  // The callback may remove this item or replace its own callback: both outlive the call.
  RefPtr<MenuItem> keep(this);
  const Callback callback = callback_;
  callback(this);
}

void MenuItem::selected() { selected_ = true; }
void MenuItem::unselected() { selected_ = false; }
void MenuItem::setEnabled(bool enabled) { enabled_ = enabled; }

}  // namespace engine
