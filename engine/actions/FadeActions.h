#pragma once
#include <cstdint>

#include "engine/actions/ActionInterval.h"
#include "engine/base/Create.h"

namespace engine {

// Fades the node's opacity from what it is at the start to a value.
class FadeTo : public ActionInterval {
 public:
  static FadeTo* create(float duration, uint8_t opacity) { return engine::create<FadeTo>(duration, opacity); }
  bool init(float duration, uint8_t opacity);
  void startWithTarget(Node* target) override;
  void update(float t) override;

 private:
  uint8_t from_ = 255;
  uint8_t to_ = 255;
};

// Fades to fully opaque.
class FadeIn : public FadeTo {
 public:
  static FadeIn* create(float duration) { return engine::create<FadeIn>(duration, uint8_t{255}); }
};

// Fades to fully transparent.
class FadeOut : public FadeTo {
 public:
  static FadeOut* create(float duration) { return engine::create<FadeOut>(duration, uint8_t{0}); }
};

}  // namespace engine
