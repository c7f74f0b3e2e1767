#pragma once
#include <array>
#include <string>

#include "engine/base/RefPtr.h"
#include "engine/scene/Node.h"
#include "engine/sheets/SpriteFrame.h"

namespace engine {

// A nine-slice image stretched to a set size: the four corners keep their size, the edges stretch
// along their length and the centre both ways. Cap insets are the centre slice's rectangle in the
// image's pixels from its top-left corner, y down; without insets the centre is the middle third
// each way. When the size is smaller than the two caps of an axis together, both caps shrink in
// proportion and the centre vanishes. The image is the frame's rect as it lies in the texture
// (a trimmed frame's transparent margin is not restored).
class Scale9Sprite : public Node {
 public:
  // One slice: where it lies in the node (y up) and the part of the texture it shows.
  struct Slice {
    Rect dest;
    Rect source;  // texture pixels from the top-left, as Renderer::drawTexturedQuad takes them
  };
  using Slices = std::array<Slice, 9>;  // rows from the bottom up, each from the left

  // A frame name of the sprite frame cache, else an image file; null when neither exists. Empty
  // insets mean the middle third.
  static Scale9Sprite* create(const std::string& frameOrFile, const Rect& capInsets = Rect());
  static Scale9Sprite* createWithSpriteFrame(SpriteFrame* frame, const Rect& capInsets = Rect()) {
    return frame ? engine::create<Scale9Sprite>(frame, capInsets) : nullptr;
  }
  using Node::init;
  bool init(SpriteFrame* frame, const Rect& capInsets);

  // The size is the content size; it starts as the image's size.
  void setPreferredSize(const Size& size) { setContentSize(size); }
  const Size& getPreferredSize() const { return getContentSize(); }
  void setContentSize(const Size& size) override;
  void setCapInsets(const Rect& capInsets);
  // The insets in use (the middle third when none were given).
  const Rect& getCapInsets() const { return capInsets_; }
  SpriteFrame* getSpriteFrame() const { return frame_.get(); }
  const Slices& getSlices() const { return slices_; }

  void setBlendFunc(const BlendFunc& blend) { blend_ = blend; }
  const BlendFunc& getBlendFunc() const { return blend_; }
  // Draws the slices that have an area.
  void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;

 private:
  void layout();
  // A part of the image (image pixels, y down) as a rect of the texture.
  Rect textureRectOf(const Rect& imagePart) const;

  RefPtr<SpriteFrame> frame_;
  Rect capInsets_;
  Slices slices_{};
  BlendFunc blend_ = BlendFunc::NORMAL;
};

}  // namespace engine
