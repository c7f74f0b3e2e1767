#include "engine/sheets/Animation.h"

#include "engine/sheets/TextureCache.h"

namespace engine {

Animation* Animation::createWithSheetCells(Texture2D* texture, float cellSize, int columns, int count,
                                           float delayPerUnit) {
  if (!texture || columns <= 0) return nullptr;
  Animation* animation = create();
  animation->setDelayPerUnit(delayPerUnit);
  for (int i = 0; i < count; ++i) {
    const Rect cell(cellSize * static_cast<float>(i % columns), cellSize * static_cast<float>(i / columns),
                    cellSize, cellSize);
    animation->addSpriteFrame(SpriteFrame::create(texture, cell));
  }
  return animation;
}

bool Animation::init(const RefVector<SpriteFrame>& frames, float delayPerUnit, unsigned loops) {
  frames_ = frames;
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
  return static_cast<float>(frames_.size()) * delayPerUnit_ * static_cast<float>(loops_);
}

}  // namespace engine
