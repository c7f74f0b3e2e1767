#pragma once
#include <utility>

namespace engine {

// Two-phase construction: new, then init(args...). On success the object is autoreleased;
// when init fails the object is destroyed and null returned.
template <class T, class... Args>
T* create(Args&&... args) {
  T* object = new T();
  if (object->init(std::forward<Args>(args)...)) {
    object->autorelease();
    return object;
  }
  delete object;
  return nullptr;
}

}  // namespace engine
