#pragma once
// A blurred copy of the world map drawn over it with a blend of its own; the world map moves and
// zooms it together with itself.
#include "engine/scene/Layer.h"

class WorldMapBlur : public engine::Layer {
 public:
  static constexpr float PICTURE_SCALE = 4.f;

  ~WorldMapBlur() override;
  using engine::Layer::init;
  bool init() override;
};
