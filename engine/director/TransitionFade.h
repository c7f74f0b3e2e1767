#pragma once
#include "engine/base/RefPtr.h"
#include "engine/scene/Scene.h"

namespace engine {

// Replaces the running scene through a colour: the outgoing scene fades to the colour in the first
// half, the incoming one from it in the second. The director runs it; it is never part of a tree.
class TransitionFade : public Scene {
 public:
  static TransitionFade* create(float duration, Scene* scene, const Color3B& color = Color3B::BLACK) {
    return engine::create<TransitionFade>(duration, scene, color);
  }
  using Scene::init;
  bool init(float duration, Scene* scene, const Color3B& color);

  Scene* getInScene() const { return inScene_.get(); }
  float getDuration() const { return duration_; }
  const Color3B& getFadeColor() const { return color_; }
  // The end counts as reached within this, as the scheduler's intervals do, so that 60 frames of
  // 1/60 s make a 1 s fade.
  static constexpr double EPSILON = 1e-6;
  // 0..1 over the transition.
  float getProgress() const {
    return isFinished() ? 1.f : static_cast<float>(elapsed_ / static_cast<double>(duration_));
  }
  void advance(float dt) { elapsed_ += dt; }
  bool isFinished() const { return elapsed_ + EPSILON >= duration_; }

 private:
  RefPtr<Scene> inScene_;
  float duration_ = 0.f;
  double elapsed_ = 0.0;
  Color3B color_;
};

}  // namespace engine
