#pragma once
#include <functional>
#include <vector>

#include "engine/scene/Node.h"

namespace engine {

// A pressable thing in a Menu. The menu selects it while a finger is on it and activates it when
// the finger lifts there. It always passes its colour and opacity on to the images it shows; its
// other children (captions, icons) get them only when cascading is set, so a tinted button leaves
// the colour of its caption alone.
class MenuItem : public Node {
 public:
  using Callback = std::function<void(Ref* sender)>;

  static MenuItem* create(const Callback& callback = nullptr) { return engine::create<MenuItem>(callback); }
  bool init() override { return init(Callback()); }
  virtual bool init(const Callback& callback);

  void setCallback(const Callback& callback) { callback_ = callback; }
  // Runs the callback with this item as sender, when enabled and there is one.
  virtual void activate();
  virtual void selected();
  virtual void unselected();
  // True from the moment a finger goes down on the item until it leaves or lifts.
  bool isSelected() const { return selected_; }
  virtual void setEnabled(bool enabled);
  bool isEnabled() const { return enabled_; }

  void updateDisplayedOpacity(uint8_t parentOpacity) override;
  void updateDisplayedColor(const Color3B& parentColor) override;
  void setCascadeOpacityEnabled(bool enabled) override;
  void setCascadeColorEnabled(bool enabled) override;

 protected:
  // The children that show the item itself (a sprite item's images, a label item's label, a
  // toggle's shown sub-item).
  virtual std::vector<Node*> images() const { return {}; }
  // Gives an image just added as a child the item's displayed colour and opacity.
  void passLookTo(Node* image);

 private:
  Callback callback_;
  bool enabled_ = true;
  bool selected_ = false;
};

}  // namespace engine
