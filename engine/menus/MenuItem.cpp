#include "engine/menus/MenuItem.h"

#include "engine/base/RefPtr.h"

namespace engine {

bool MenuItem::init(const Callback& callback) {
  setAnchorPoint({0.5f, 0.5f});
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

void MenuItem::passLookTo(Node* image) {
  if (!image) return;
  image->updateDisplayedOpacity(getDisplayedOpacity());
  image->updateDisplayedColor(getDisplayedColor());
}

// With cascading set the node pass already reached every child, the images among them.
void MenuItem::updateDisplayedOpacity(uint8_t parentOpacity) {
  Node::updateDisplayedOpacity(parentOpacity);
  if (isCascadeOpacityEnabled()) return;
  for (Node* image : images()) image->updateDisplayedOpacity(getDisplayedOpacity());
}

void MenuItem::updateDisplayedColor(const Color3B& parentColor) {
  Node::updateDisplayedColor(parentColor);
  if (isCascadeColorEnabled()) return;
  for (Node* image : images()) image->updateDisplayedColor(getDisplayedColor());
}

void MenuItem::setCascadeOpacityEnabled(bool enabled) {
  Node::setCascadeOpacityEnabled(enabled);
  for (Node* image : images()) image->updateDisplayedOpacity(getDisplayedOpacity());
}

void MenuItem::setCascadeColorEnabled(bool enabled) {
  Node::setCascadeColorEnabled(enabled);
  for (Node* image : images()) image->updateDisplayedColor(getDisplayedColor());
}

void MenuItem::selected() { selected_ = true; }
void MenuItem::unselected() { selected_ = false; }
void MenuItem::setEnabled(bool enabled) { enabled_ = enabled; }

}  // namespace engine
