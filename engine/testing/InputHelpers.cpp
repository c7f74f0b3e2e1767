/*
 * Sends touches and keys straight to the dispatcher of the current director, without waiting for a
 * frame. The dispatcher is fetched anew for each event, so the helpers keep working after the
 * director is replaced.
 */
#include "engine/testing/InputHelpers.h"

#include "engine/director/Director.h"
#include "engine/scene/Node.h"

namespace engine::testing {

namespace {
EventDispatcher& dispatcher() { return *Director::getInstance()->getEventDispatcher(); }
}  // namespace

// The id identifies the finger, so pass the same one from began to ended or cancelled.
void touchBegan(const Vec2& point, int id) { dispatcher().dispatchTouches(TouchPhase::BEGAN, {{id, point}}); }
void touchMoved(const Vec2& point, int id) { dispatcher().dispatchTouches(TouchPhase::MOVED, {{id, point}}); }
void touchEnded(const Vec2& point, int id) { dispatcher().dispatchTouches(TouchPhase::ENDED, {{id, point}}); }
void touchCancelled(const Vec2& point, int id) { dispatcher().dispatchTouches(TouchPhase::CANCELLED, {{id, point}}); }

void touchesBegan(const std::vector<TouchInput>& touches) { dispatcher().dispatchTouches(TouchPhase::BEGAN, touches); }
void touchesMoved(const std::vector<TouchInput>& touches) { dispatcher().dispatchTouches(TouchPhase::MOVED, touches); }
void touchesEnded(const std::vector<TouchInput>& touches) { dispatcher().dispatchTouches(TouchPhase::ENDED, touches); }
void touchesCancelled(const std::vector<TouchInput>& touches) {
  dispatcher().dispatchTouches(TouchPhase::CANCELLED, touches);
}

void tap(const Node* node, int id) {
  const Size size = node->getContentSize();
  // Half the content size is the centre in the node's own space, (50, 20) for a 100 by 40 node;
  // the conversion then applies the node's place in the scene.
  tap(node->convertToWorldSpace({size.width / 2, size.height / 2}), id);
}

void tap(const Vec2& point, int id) {
  touchBegan(point, id);
  touchEnded(point, id);
}

void pressKey(int keyCode) {
  dispatcher().dispatchKey(keyCode, true);
  dispatcher().dispatchKey(keyCode, false);
}

}  // namespace engine::testing
