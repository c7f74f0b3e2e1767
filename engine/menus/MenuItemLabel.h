#pragma once
#include "engine/menus/MenuItem.h"

namespace engine {

// A text button: the label is its child, filling the item, and the item is the label's size.
class MenuItemLabel : public MenuItem {
 public:
  static MenuItemLabel* create(Node* label, const Callback& callback = nullptr) {
    return engine::create<MenuItemLabel>(label, callback);
  }
  using MenuItem::init;
  // Fails without a label.
  bool init(Node* label, const Callback& callback);

  Node* getLabel() const { return label_; }
  // Replaces the label child (the old one is removed with cleanup) and takes the new one's size.
  void setLabel(Node* label);

 protected:
  std::vector<Node*> images() const override {
    if (!label_) return {};
    return {label_};
  }

 private:
  Node* label_ = nullptr;  // a child of this item
};

}  // namespace engine
