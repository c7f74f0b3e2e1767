#pragma once
#include <cstddef>

#include "engine/menus/MenuItem.h"

namespace engine {

// A button of images: the normal one, and optionally one shown while selected and one shown while
// disabled (the normal image stands in for a missing one). The images are its children, anchored
// at their lower-left corner at its origin; its size is the normal image's.
class MenuItemSprite : public MenuItem {
 public:
  static MenuItemSprite* create(Node* normal, Node* selected, Node* disabled, const Callback& callback) {
    return engine::create<MenuItemSprite>(normal, selected, disabled, callback);
  }
  static MenuItemSprite* create(Node* normal, Node* selected, const Callback& callback) {
    return create(normal, selected, nullptr, callback);
  }
  static MenuItemSprite* create(Node* normal, Node* selected, Node* disabled = nullptr) {
    return create(normal, selected, disabled, Callback());
  }
  // A literal null third argument: no disabled image and no callback either way.
  static MenuItemSprite* create(Node* normal, Node* selected, std::nullptr_t) {
    return create(normal, selected, nullptr, Callback());
  }
  using MenuItem::init;
  // Fails without a normal image.
  bool init(Node* normal, Node* selected, Node* disabled, const Callback& callback);

  Node* getNormalImage() const { return normal_; }
  Node* getSelectedImage() const { return selected_; }
  Node* getDisabledImage() const { return disabled_; }
  // Each replaces the image child (the old one is removed with cleanup); null removes it.
  void setNormalImage(Node* image);
  void setSelectedImage(Node* image);
  void setDisabledImage(Node* image);

  void selected() override;
  void unselected() override;
  void setEnabled(bool enabled) override;

 protected:
  std::vector<Node*> images() const override;

 private:
  void replaceImage(Node*& slot, Node* image);
  void updateImagesVisibility();

  Node* normal_ = nullptr;  // children of this item, owned through the child list
  Node* selected_ = nullptr;
  Node* disabled_ = nullptr;
};

}  // namespace engine
