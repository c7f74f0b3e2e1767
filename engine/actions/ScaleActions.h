#pragma once
#include "engine/actions/ActionInterval.h"
#include "engine/base/Create.h"

namespace engine {

// Scales the node to a scale, uniform or per axis.
class ScaleTo : public ActionInterval {
 public:
  static ScaleTo* create(float duration, float scale) { return create(duration, scale, scale); }
  static ScaleTo* create(float duration, float scaleX, float scaleY) {
    return engine::create<ScaleTo>(duration, scaleX, scaleY);
  }
  bool init(float duration, float scaleX, float scaleY);
  void startWithTarget(Node* target) override;
  void update(float t) override;

 protected:
  // The scale reached at the end, from the scale at the start.
  virtual void plan() { endX_ = givenX_; endY_ = givenY_; }

  float givenX_ = 1.f, givenY_ = 1.f;
  float startX_ = 1.f, startY_ = 1.f;
  float endX_ = 1.f, endY_ = 1.f;
};

// Multiplies the node's scale by a factor, uniform or per axis.
class ScaleBy : public ScaleTo {
 public:
  static ScaleBy* create(float duration, float factor) { return create(duration, factor, factor); }
  static ScaleBy* create(float duration, float factorX, float factorY) {
    return engine::create<ScaleBy>(duration, factorX, factorY);
  }

 protected:
  void plan() override { endX_ = startX_ * givenX_; endY_ = startY_ * givenY_; }
};

}  // namespace engine
