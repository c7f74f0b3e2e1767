#pragma once
#include <cstdint>

#include "engine/actions/ActionInterval.h"
#include "engine/base/Color.h"
#include "engine/base/Create.h"

namespace engine {

// Tints the node from its colour at the start to a colour.
class TintTo : public ActionInterval {
 public:
  static TintTo* create(float duration, const Color3B& color) { return engine::create<TintTo>(duration, color); }
  static TintTo* create(float duration, uint8_t r, uint8_t g, uint8_t b) { return create(duration, Color3B(r, g, b)); }
  bool init(float duration, const Color3B& color);
  void startWithTarget(Node* target) override;
  void update(float t) override;

 private:
  Color3B from_;
  Color3B to_;
};

}  // namespace engine
