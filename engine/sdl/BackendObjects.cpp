#include "engine/sdl/BackendObjects.h"

namespace engine {

BackendObjects::~BackendObjects() {
  for (BackendObject* object : objects_) {
    object->releaseResources();
    object->owner_ = nullptr;
  }
}

void BackendObjects::releaseFromHandle(void* p) {
  auto* object = static_cast<BackendObject*>(p);
  if (object->owner_) {
    object->owner_->objects_.erase(object);
    object->releaseResources();
  }
  delete object;
}

}  // namespace engine
