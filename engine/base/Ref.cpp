/*
 * Objects delete themselves when their count reaches zero, while a separately allocated anchor
 * tells weak pointers they are gone.
 */
#include "engine/base/Ref.h"

#include <cassert>

#include "engine/base/AutoreleasePool.h"

namespace engine {

Ref::~Ref() {
  if (weakAnchor_) {
    weakAnchor_->target_ = nullptr;
    // Whichever goes last, the object or its final weak pointer, frees the anchor.
    if (weakAnchor_->weakCount_ == 0) delete weakAnchor_;
  }
}

void Ref::retain() { ++refCount_; }

void Ref::release() {
  assert(refCount_ > 0);
  // The object may be gone after this line.
  if (--refCount_ == 0) delete this;
}

Ref* Ref::autorelease() {
  AutoreleasePool::instance().add(this);
  return this;
}

WeakAnchor* WeakAnchor::of(Ref* target) {
  if (!target) return nullptr;
  if (!target->weakAnchor_) target->weakAnchor_ = new WeakAnchor(target);
  return target->weakAnchor_;
}

void WeakAnchor::dropWeak() {
  if (--weakCount_ == 0 && target_ == nullptr) delete this;
}

}  // namespace engine
