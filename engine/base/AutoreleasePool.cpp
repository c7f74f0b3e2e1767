/*
 * Queues references for a later release, swapping the list out first so releases can safely queue
 * more.
 */
#include "engine/base/AutoreleasePool.h"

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

}  // namespace engine
