#pragma once
// The last scene when the player quits: the studio logo fades in and out, then the engine ends and
// the process exits.
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"

class EndProcessScene : public engine::LayerColor {
 public:
  static constexpr float FADE_SECONDS = 0.4f;
  static constexpr float HOLD_SECONDS = 1.0f;

  static engine::Scene* createScene();
  using engine::LayerColor::init;
  bool init() override;
};
