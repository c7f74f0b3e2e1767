/*
 * Tracks an object through its shared anchor without keeping it alive. Each non-null weak pointer
 * counts once on the anchor, and moves hand that count over. Reading goes through the anchor,
 * which the object's destructor sets to null.
 */
#pragma once
#include <utility>

#include "engine/base/Ref.h"

namespace engine {

// Non-owning pointer that reads as null once its object is destroyed.
template <class T>
class WeakRef {
 public:
  WeakRef() = default;
  WeakRef(T* p) : anchor_(WeakAnchor::of(p)) { if (anchor_) anchor_->addWeak(); }  // NOLINT
  WeakRef(const WeakRef& o) : anchor_(o.anchor_) { if (anchor_) anchor_->addWeak(); }
  WeakRef(WeakRef&& o) noexcept : anchor_(std::exchange(o.anchor_, nullptr)) {}
  ~WeakRef() { if (anchor_) anchor_->dropWeak(); }
  WeakRef& operator=(const WeakRef& o) {
    // Adds before dropping, so self-assignment can't free the anchor of a dead object.
    if (o.anchor_) o.anchor_->addWeak();
    if (anchor_) anchor_->dropWeak();
    anchor_ = o.anchor_;
    return *this;
  }
  WeakRef& operator=(WeakRef&& o) noexcept {
    if (this != &o) {
      if (anchor_) anchor_->dropWeak();
      anchor_ = std::exchange(o.anchor_, nullptr);
    }
    return *this;
  }
  WeakRef& operator=(T* p) { return *this = WeakRef(p); }

  // The result is borrowed; retain it if a later release could destroy the object.
  T* get() const { return anchor_ ? static_cast<T*>(anchor_->get()) : nullptr; }
  T* operator->() const { return get(); }
  explicit operator bool() const { return get() != nullptr; }
  bool operator==(const T* p) const { return get() == p; }
  void reset() { *this = WeakRef(); }

 private:
  WeakAnchor* anchor_ = nullptr;
};

}  // namespace engine
