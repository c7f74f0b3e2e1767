#pragma once
#include <string>

#include "engine/base/Create.h"
#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"
#include "engine/sheets/Texture2D.h"

namespace engine {

// A region of a texture shown by a sprite. The rect is in texture pixels from the image's top-left
// corner, y down, with the size of the image as it stands (a rotated region lies in the texture
// turned 90 degrees clockwise, its width and height swapped). A trimmed frame also has the size it
// had before trimming and the offset of the trimmed centre from the untrimmed centre (x right, y up).
class SpriteFrame : public Ref {
 public:
  // A cell of a texture, untrimmed.
  static SpriteFrame* create(Texture2D* texture, const Rect& rect) {
    return engine::create<SpriteFrame>(texture, rect, false, Vec2(), rect.size);
  }
  static SpriteFrame* create(Texture2D* texture, const Rect& rect, bool rotated, const Vec2& offset,
                             const Size& originalSize) {
    return engine::create<SpriteFrame>(texture, rect, rotated, offset, originalSize);
  }
  // A frame with no art, only a size (headless sheets whose image is absent, test helpers).
  static SpriteFrame* createWithSize(const Size& size) { return create(nullptr, Rect(Vec2(), size)); }

  bool init(Texture2D* texture, const Rect& rect, bool rotated, const Vec2& offset, const Size& originalSize);

  Texture2D* getTexture() const { return texture_.get(); }
  const Rect& getRect() const { return rect_; }
  bool isRotated() const { return rotated_; }
  const Vec2& getOffset() const { return offset_; }
  const Size& getOriginalSize() const { return originalSize_; }
  // The name the frame cache knows it by; empty for frames made directly.
  const std::string& getName() const { return name_; }
  void setName(const std::string& name) { name_ = name; }

 private:
  RefPtr<Texture2D> texture_;
  Rect rect_;
  bool rotated_ = false;
  Vec2 offset_;
  Size originalSize_;
  std::string name_;
};

}  // namespace engine
