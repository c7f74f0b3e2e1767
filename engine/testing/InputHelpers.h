#pragma once
// Input for tests through the real dispatcher, delivered at once as a frame's first stage would.
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/events/EventDispatcher.h"

namespace engine {
class Node;
}

namespace engine::testing {

void touchBegan(const Vec2& point, int id = 0);
void touchMoved(const Vec2& point, int id = 0);
void touchEnded(const Vec2& point, int id = 0);
void touchCancelled(const Vec2& point, int id = 0);
// Several touches in one phase, as one frame brings them (a pinch, two fingers down together).
void touchesBegan(const std::vector<TouchInput>& touches);
void touchesMoved(const std::vector<TouchInput>& touches);
void touchesEnded(const std::vector<TouchInput>& touches);
void touchesCancelled(const std::vector<TouchInput>& touches);
// Began and ended at the node's centre in world space.
void tap(const Node* node, int id = 0);
void tap(const Vec2& point, int id = 0);
// Press and release.
void pressKey(int keyCode);

}  // namespace engine::testing
