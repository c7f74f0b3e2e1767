#include "engine/base/AutoreleasePool.h"

#include <algorithm>

#include "engine/base/Ref.h"

namespace engine {

AutoreleasePool& AutoreleasePool::instance() {
  static AutoreleasePool pool;
  return pool;
}

void AutoreleasePool::drain() {
  draining_.swap(objects_);
  for (Ref* object : draining_) object->release();
  draining_.clear();
}

bool AutoreleasePool::contains(const Ref* object) const {
  return std::find(objects_.begin(), objects_.end(), object) != objects_.end();
}

}  // namespace engine
