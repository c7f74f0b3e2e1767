#pragma once
#include "engine/actions/ActionInterval.h"
#include "engine/base/Create.h"

namespace engine {

// Turns the node to an angle (degrees, clockwise) the short way, ending on the angle as given.
class RotateTo : public ActionInterval {
 public:
  static RotateTo* create(float duration, float angle) { return engine::create<RotateTo>(duration, angle); }
  bool init(float duration, float angle);
  void startWithTarget(Node* target) override;
  void update(float t) override;

  // The turn from one angle to another brought into (-180, 180].
  static float shortTurn(float from, float to);

 private:
  float angle_ = 0.f;
  float start_ = 0.f;
  float turn_ = 0.f;
};

// Turns the node by an angle (degrees, clockwise).
class RotateBy : public ActionInterval {
 public:
  static RotateBy* create(float duration, float angle) { return engine::create<RotateBy>(duration, angle); }
  bool init(float duration, float angle);
  void startWithTarget(Node* target) override;
  void update(float t) override;

 private:
  float angle_ = 0.f;
  float start_ = 0.f;
};

}  // namespace engine
