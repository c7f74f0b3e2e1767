#pragma once
// The first scenes of a run: the studio logo with its jingle, then the sister title's banner with the
// intro music, one second each, then the title screen. Each step is its own scene, chosen by the data
// manager's brandStep. Touches and keys do nothing here.
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"

class DataManager;

class BrandScene : public engine::LayerColor {
 public:
  static constexpr int STEP_LOGO = 2;
  static constexpr int STEP_BANNER = 3;
  static constexpr float SHOW_SECONDS = 1.0f;
  static constexpr float FADE_SECONDS = 0.5f;

  // A scene holding one brand layer for the current brandStep (empty when the layer cannot be built).
  static engine::Scene* createScene();
  using engine::LayerColor::init;
  bool init() override;
  void nextSceneCallBack(float dt);

 private:
  DataManager* dataManager = nullptr;
};
