#pragma once
#include <algorithm>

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
  // 0..1 over the transition.
  float getProgress() const { return duration_ > 0.f ? std::min(1.f, elapsed_ / duration_) : 1.f; }
  void advance(float dt) { elapsed_ += dt; }
  bool isFinished() const { return elapsed_ >= duration_; }

 private:
  RefPtr<Scene> inScene_;
  float duration_ = 0.f;
  float elapsed_ = 0.f;
  Color3B color_;
};

}  // namespace engine
