/*
 * Keeps one label node as the item's child and sizes the item to it.
 */
#include "engine/menus/MenuItemLabel.h"

#include "engine/base/Log.h"

namespace engine {

bool MenuItemLabel::init(Node* label, const Callback& callback) {
  if (!label) {
    warn("MenuItemLabel: no label");
    return false;
  }
  MenuItem::init(callback);
  setLabel(label);
  return true;
}

void MenuItemLabel::setLabel(Node* label) {
  // Without the same-label check, the label would be removed with cleanup before being added
  // again.
  if (!label || label == label_) return;
  if (label_) removeChild(label_, true);
  label_ = label;
  addChild(label);
  label->setAnchorPoint({0.f, 0.f});
  label->setPosition(0.f, 0.f);
  passLookTo(label);
  setContentSize(label->getContentSize());
}

}  // namespace engine
