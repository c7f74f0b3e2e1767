#pragma once
#include "engine/scene/Node.h"

namespace engine {

// A window-sized group with its origin at its position.
class Layer : public Node {
 public:
  static Layer* create() { return engine::create<Layer>(); }
  bool init() override;
};

// A layer filled with one colour.
class LayerColor : public Layer {
 public:
  static LayerColor* create(const Color4B& color) { return engine::create<LayerColor>(color); }
  static LayerColor* create(const Color4B& color, float width, float height) {
    return engine::create<LayerColor>(color, width, height);
  }
  using Layer::init;
  bool init(const Color4B& color);
  bool init(const Color4B& color, float width, float height);
  void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;
  BlendFunc getBlendFunc() const { return blend_; }
  void setBlendFunc(const BlendFunc& b) { blend_ = b; }

 private:
  BlendFunc blend_ = BlendFunc::NORMAL;
};

}  // namespace engine
