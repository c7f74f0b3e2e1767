#pragma once
// Sprite frames for tests that have no art: a frame is only a name and a size.
#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/sheets/SpriteFrame.h"

namespace engine::testing {

// Registers a frame of that size, with no texture, under the name in the sprite frame cache.
SpriteFrame* registerFrame(const std::string& name, const Size& size);
void registerFrames(const std::vector<std::string>& names, const Size& size);

}  // namespace engine::testing
