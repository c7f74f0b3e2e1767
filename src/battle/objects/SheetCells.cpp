/*
 * Turns a sheet image into an animation and wraps that in a ready-playing sprite. A failed load
 * travels through both functions as null, so callers must test the result before using it.
 */
#include "battle/objects/SheetCells.h"

#include "engine/actions/RepeatActions.h"
#include "engine/sheets/Animate.h"
#include "engine/sheets/TextureCache.h"

engine::Animation* createCellAnimation(const SheetCells& sheet, float delay) {
  engine::Texture2D* texture = engine::TextureCache::getInstance()->addImage(sheet.image);
  if (!texture) return nullptr;
  return engine::Animation::createWithSheetCells(texture, static_cast<float>(sheet.cell), sheet.perRow, sheet.count,
                                                 delay);
}

engine::Sprite* createLoopingCellSprite(const SheetCells& sheet, float delay) {
  engine::Animation* animation = createCellAnimation(sheet, delay);
  // The empty test protects front() below, which is undefined on an empty list.
  if (!animation || animation->getFrames().empty()) return nullptr;
  engine::Sprite* sprite = engine::Sprite::createWithSpriteFrame(animation->getFrames().front());
  if (!sprite) return nullptr;
  sprite->setBlendFunc(engine::BlendFunc::ADDITIVE);
  sprite->runAction(engine::RepeatForever::create(engine::Animate::create(animation)));
  return sprite;
}
