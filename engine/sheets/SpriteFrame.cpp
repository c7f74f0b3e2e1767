/*
 * Stores a frame's region and trim data as given; the name stays empty until setName is called.
 */
#include "engine/sheets/SpriteFrame.h"

namespace engine {

bool SpriteFrame::init(Texture2D* texture, const Rect& rect, bool rotated, const Vec2& offset,
                       const Size& originalSize) {
  texture_ = texture;
  rect_ = rect;
  rotated_ = rotated;
  offset_ = offset;
  originalSize_ = originalSize;
  return true;
}

}  // namespace engine
