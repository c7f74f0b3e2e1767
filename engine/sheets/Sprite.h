#pragma once
#include <string>

#include "engine/base/RefPtr.h"
#include "engine/scene/Node.h"
#include "engine/sheets/SpriteFrame.h"

namespace engine {

// A node that shows one sprite frame. Its content size is the frame's untrimmed size, and it
// follows the frame an animation shows.
class Sprite : public Node {
 public:
  // Creators return null when the frame, image or texture is missing.
  static Sprite* create() { return engine::create<Sprite>(); }
  static Sprite* create(const std::string& imageFile);
  static Sprite* createWithSpriteFrameName(const std::string& frameName);
  static Sprite* createWithSpriteFrame(SpriteFrame* frame);
  // The whole texture, or a rect of it in pixels from the image's top-left corner, y down.
  static Sprite* createWithTexture(Texture2D* texture);
  static Sprite* createWithTexture(Texture2D* texture, const Rect& rect);

  bool init() override;
  bool init(SpriteFrame* frame);
  bool init(SpriteFrame* frame, const std::string& frameName);

  // A null frame or an unknown name changes nothing (one line on stderr).
  void setSpriteFrame(SpriteFrame* frame);
  void setSpriteFrame(const std::string& frameName);
  SpriteFrame* getSpriteFrame() const { return frame_.get(); }
  // The name of the frame shown: the name it was set by, else the frame cache's name of the frame;
  // empty for frames made from an image or a texture rect.
  const std::string& getSpriteFrameName() const { return frameName_; }
  // Shows another rect of the current texture, untrimmed; the content size becomes its size.
  void setTextureRect(const Rect& rect);
  Texture2D* getTexture() const { return frame_ ? frame_->getTexture() : nullptr; }

  void setFlippedX(bool flipped) { flippedX_ = flipped; }
  bool isFlippedX() const { return flippedX_; }
  void setFlippedY(bool flipped) { flippedY_ = flipped; }
  bool isFlippedY() const { return flippedY_; }
  void setBlendFunc(const BlendFunc& blend) { blend_ = blend; }
  const BlendFunc& getBlendFunc() const { return blend_; }

  // The trimmed image's rectangle within (0, 0, content size), flips applied.
  Rect getImageRect() const;
  void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;

 private:
  void show(SpriteFrame* frame, const std::string& name);

  RefPtr<SpriteFrame> frame_;
  std::string frameName_;
  bool flippedX_ = false;
  bool flippedY_ = false;
  BlendFunc blend_ = BlendFunc::NORMAL;
};

}  // namespace engine
