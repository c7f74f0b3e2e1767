#pragma once
#include <functional>

#include "engine/scene/Node.h"

namespace engine {

// A pressable thing in a Menu. The menu selects it while a finger is on it and activates it when
// the finger lifts there. It passes its colour and opacity on to what it shows.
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

 private:
  Callback callback_;
  bool enabled_ = true;
  bool selected_ = false;
};

}  // namespace engine
