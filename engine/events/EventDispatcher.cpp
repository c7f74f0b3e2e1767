#include "engine/events/EventDispatcher.h"

namespace engine {

void EventDispatcher::removeEventListenersForTarget(Node*) {}
void EventDispatcher::dispatchQueuedEvents() {}

}  // namespace engine
