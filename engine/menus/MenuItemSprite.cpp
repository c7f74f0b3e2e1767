/*
 * Holds up to three image children and shows the one that fits the item's state. The setters swap
 * a child through replaceImage, and each change of image, selection or enabled state ends in
 * updateImagesVisibility, which works out the choice afresh.
 */
#include "engine/menus/MenuItemSprite.h"

#include "engine/base/Log.h"

namespace engine {

bool MenuItemSprite::init(Node* normal, Node* selected, Node* disabled, const Callback& callback) {
  if (!normal) {
    warn("MenuItemSprite: no normal image");
    return false;
  }
  MenuItem::init(callback);
  setNormalImage(normal);
  setSelectedImage(selected);
  setDisabledImage(disabled);
  return true;
}

void MenuItemSprite::replaceImage(Node*& slot, Node* image) {
  if (image == slot) return;
  if (slot) removeChild(slot, true);
  slot = image;
  if (image) {
    addChild(image);
    image->setAnchorPoint({0.f, 0.f});
    passLookTo(image);
  }
}

std::vector<Node*> MenuItemSprite::images() const {
  std::vector<Node*> shown;
  for (Node* image : {normal_, selected_, disabled_}) {
    if (image) shown.push_back(image);
  }
  return shown;
}

void MenuItemSprite::setNormalImage(Node* image) {
  replaceImage(normal_, image);
  // Only the normal image sets the size, so the area Menu::getItemAt tests stays the same while
  // another image shows.
  setContentSize(image ? image->getContentSize() : Size());
  updateImagesVisibility();
}

void MenuItemSprite::setSelectedImage(Node* image) {
  replaceImage(selected_, image);
  updateImagesVisibility();
}

void MenuItemSprite::setDisabledImage(Node* image) {
  replaceImage(disabled_, image);
  updateImagesVisibility();
}

void MenuItemSprite::selected() {
  MenuItem::selected();
  updateImagesVisibility();
}

void MenuItemSprite::unselected() {
  MenuItem::unselected();
  updateImagesVisibility();
}

void MenuItemSprite::setEnabled(bool enabled) {
  MenuItem::setEnabled(enabled);
  updateImagesVisibility();
}

void MenuItemSprite::updateImagesVisibility() {
  // The image for the state, or the normal one when the item has none for it.
  Node* shown = normal_;
  // Disabled outranks selected: an item disabled while pressed and lacking a disabled image shows
  // the normal one, not the selected one.
  if (!isEnabled()) {
    if (disabled_) shown = disabled_;
  } else if (isSelected() && selected_) {
    shown = selected_;
  }
  for (Node* image : {normal_, selected_, disabled_}) {
    if (image) image->setVisible(image == shown);
  }
}

}  // namespace engine
