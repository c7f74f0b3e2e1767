/*
 * Starts a touch with all three locations equal, so getDelta() is zero.
 */
#include "engine/events/Touch.h"

#include "engine/events/EventListener.h"

namespace engine {

Touch::Touch(int id, const Vec2& location) : id_(id), location_(location), previous_(location), start_(location) {}

Touch::~Touch() = default;

}  // namespace engine
