/*
 * Puts a single enlarged picture over the middle of the visible area and gives it a blend function
 * that depends on what has already been drawn beneath it.
 */
#include "frontend/WorldMapBlur.h"

#include "engine/director/Director.h"
#include "engine/sheets/Sprite.h"
#include "engine/sheets/SpriteFrameCache.h"
#include "frontend/WorldMapLayer.h"
#include "model/display/NodeParts.h"

WorldMapBlur::~WorldMapBlur() { removeAllChildren(); }

bool WorldMapBlur::init() {
  if (!Layer::init()) return false;
  engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("ui/worldMap.plist");
  auto* director = engine::Director::getInstance();
  const engine::Size visible = director->getVisibleSize();
  // Uses the same shift as the sharp map picture in WorldMapLayer, so both stay aligned; a shift
  // of its own would pull the blur off the map.
  const engine::Vec2 place =
      director->getVisibleOrigin() + engine::Vec2(visible.width / 2, visible.height / 2) + WorldMapLayer::MAP_PICTURE_SHIFT;
  if (engine::Sprite* picture = addSpritePart(*this, "worldMap_blur.png", place, 1)) {
    // Shows the blur only where nothing is drawn yet, and dims what is drawn by the blur's alpha.
    picture->setBlendFunc({engine::BlendFactor::OneMinusDstAlpha, engine::BlendFactor::SrcAlpha});
    picture->setScale(PICTURE_SCALE);
  }
  return true;
}
