/*
 * Keeps an animation's frames in a reference-counted list that running actions can share, and
 * copies the list before a change when someone else holds it. Edits go through ownFrames, so a
 * holder keeps the frames it started with.
 */
#include "engine/sheets/Animation.h"

#include "engine/sheets/TextureCache.h"

namespace engine {

namespace {
AnimationFrames* newFrames(const RefVector<SpriteFrame>& frames) {
  auto* list = new AnimationFrames();
  list->frames = frames;
  return list;
}
}  // namespace

// The new list starts with a count of one and frames_ adds its own; releasing the first leaves
// frames_ as sole owner, which the count test in ownFrames relies on.
Animation::Animation() : frames_(newFrames({})) { frames_->release(); }

RefVector<SpriteFrame>& Animation::ownFrames() {
  if (frames_->getReferenceCount() > 1) {
    frames_ = newFrames(frames_->frames);
    frames_->release();
  }
  return frames_->frames;
}

Animation* Animation::createWithSheetCells(Texture2D* texture, float cellSize, int columns, int count,
                                           float delayPerUnit) {
  if (!texture || columns <= 0) return nullptr;
  Animation* animation = create();
  animation->setDelayPerUnit(delayPerUnit);
  for (int i = 0; i < count; ++i) {
    // Cells run row by row: with 4 columns of size 32, i = 5 is column 1, row 1, at (32, 32).
    const Rect cell(cellSize * static_cast<float>(i % columns), cellSize * static_cast<float>(i / columns),
                    cellSize, cellSize);
    animation->addSpriteFrame(SpriteFrame::create(texture, cell));
  }
  return animation;
}

bool Animation::init(const RefVector<SpriteFrame>& frames, float delayPerUnit, unsigned loops) {
  ownFrames() = frames;
  delayPerUnit_ = delayPerUnit;
  setLoops(loops);
  return true;
}

void Animation::addSpriteFrameWithFile(const std::string& imageFile) {
  if (Texture2D* texture = TextureCache::getInstance()->addImage(imageFile)) {
    addSpriteFrame(SpriteFrame::create(texture, Rect(Vec2(), texture->getContentSize())));
  }
}

float Animation::getDuration() const {
  // 4 frames at 0.25 s over 2 loops last 2 s; no frames give 0.
  return static_cast<float>(frames_->frames.size()) * delayPerUnit_ * static_cast<float>(loops_);
}

}  // namespace engine
