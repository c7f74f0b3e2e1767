#pragma once
// Finding the front end's sprites, labels and buttons in a tree by what they show.
#include <functional>
#include <string>
#include <vector>

#include "engine/menus/MenuItemSprite.h"
#include "engine/scene/Node.h"
#include "engine/sheets/Sprite.h"
#include "engine/text/Label.h"

namespace frontend_test {

inline void walk(engine::Node* root, const std::function<void(engine::Node*)>& visit) {
  if (!root) return;
  visit(root);
  for (engine::Node* child : root->getChildren()) walk(child, visit);
}

template <class T>
std::vector<T*> all(engine::Node* root, const std::function<bool(T*)>& match = nullptr) {
  std::vector<T*> found;
  walk(root, [&](engine::Node* node) {
    if (auto* t = dynamic_cast<T*>(node); t && (!match || match(t))) found.push_back(t);
  });
  return found;
}

// Whether the sprite is one of a menu item's own looks.
inline bool isItemLook(engine::Sprite* s) {
  auto* item = dynamic_cast<engine::MenuItemSprite*>(s->getParent());
  return item && (s == item->getNormalImage() || s == item->getSelectedImage() || s == item->getDisabledImage());
}
// Sprites showing the frame, menu item looks left out.
inline std::vector<engine::Sprite*> sprites(engine::Node* root, const std::string& frame) {
  return all<engine::Sprite>(root, [&](engine::Sprite* s) { return s->getSpriteFrameName() == frame && !isItemLook(s); });
}
inline engine::Sprite* sprite(engine::Node* root, const std::string& frame) {
  auto found = sprites(root, frame);
  return found.empty() ? nullptr : found.front();
}
inline engine::Label* label(engine::Node* root, const std::string& text) {
  auto found = all<engine::Label>(root, [&](engine::Label* l) { return l->getString() == text; });
  return found.empty() ? nullptr : found.front();
}
// The menu item whose normal image shows the frame.
inline engine::MenuItemSprite* button(engine::Node* root, const std::string& frame) {
  auto found = all<engine::MenuItemSprite>(root, [&](engine::MenuItemSprite* item) {
    auto* image = dynamic_cast<engine::Sprite*>(item->getNormalImage());
    return image && image->getSpriteFrameName() == frame;
  });
  return found.empty() ? nullptr : found.front();
}

}  // namespace frontend_test
