/*
 * Tracks backend objects so that their resources are released by whichever goes first, the
 * registry or the object's handle.
 */
#include "engine/sdl/BackendObjects.h"

namespace engine {

BackendObjects::~BackendObjects() {
  for (BackendObject* object : objects_) {
    object->releaseResources();
    object->owner_ = nullptr;
  }
}

size_t BackendObjects::textureBytes() const {
  size_t bytes = 0;
  for (const BackendObject* object : objects_) bytes += object->textureBytes();
  return bytes;
}

void BackendObjects::releaseFromHandle(void* p) {
  auto* object = static_cast<BackendObject*>(p);
  // A null owner means the registry's destructor has already released the resources.
  if (object->owner_) {
    object->owner_->objects_.erase(object);
    object->releaseResources();
  }
  delete object;
}

}  // namespace engine
