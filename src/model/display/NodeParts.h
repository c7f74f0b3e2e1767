#pragma once
// Building the display parts of model nodes (units, items): sprites from frame names and labels with
// the black drop shadow every caption of the game uses.
#include <string>
#include <utility>
#include <vector>

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "engine/scene/Node.h"
#include "engine/sheets/Animation.h"
#include "engine/sheets/Sprite.h"
#include "engine/text/Label.h"

// A sprite of the named frame at a position, added to the parent at z; null, and nothing added, when
// the frame is missing.
engine::Sprite* addSpritePart(engine::Node& parent, const std::string& frameName, engine::Vec2 position, int z);

// An animation of the named frames, each shown for `delay` seconds. A frame the loaded sheets lack
// is left out and recorded as a missing asset, as a sprite of it would be.
engine::Animation* createFrameAnimation(const std::vector<std::string>& frameNames, float delay);

// A label with its text colour and the shadow (black, offset (2, -2), no blur); null when no font
// at all opens.
engine::Label* createShadowedLabel(const std::string& text, const std::string& fontFile, float fontSize,
                                   const engine::Color3B& colour);

// Two-phase construction through a named initialiser (new, then initWith...): the object
// autoreleased, or null when the initialiser fails.
template <class T, class... Params, class... Args>
T* createWith(bool (T::*initialiser)(Params...), Args&&... args) {
  T* object = new T();
  if ((object->*initialiser)(std::forward<Args>(args)...)) {
    object->autorelease();
    return object;
  }
  delete object;
  return nullptr;
}
