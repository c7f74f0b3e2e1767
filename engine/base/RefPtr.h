#pragma once
#include <utility>

#include "engine/base/Ref.h"

namespace engine {

// Owning pointer: holds one reference for as long as it points at the object.
template <class T>
class RefPtr {
 public:
  RefPtr() = default;
  RefPtr(T* p) : p_(p) { if (p_) p_->retain(); }  // NOLINT: implicit on purpose
  RefPtr(const RefPtr& o) : RefPtr(o.p_) {}
  RefPtr(RefPtr&& o) noexcept : p_(std::exchange(o.p_, nullptr)) {}
  ~RefPtr() { if (p_) p_->release(); }
  RefPtr& operator=(const RefPtr& o) { reset(o.p_); return *this; }
  RefPtr& operator=(RefPtr&& o) noexcept {
    if (this != &o) {
      T* old = std::exchange(p_, std::exchange(o.p_, nullptr));
      if (old) old->release();
    }
    return *this;
  }
  RefPtr& operator=(T* p) { reset(p); return *this; }

  void reset(T* p = nullptr) {
    if (p) p->retain();
    T* old = std::exchange(p_, p);
    if (old) old->release();
  }
  T* get() const { return p_; }
  T* operator->() const { return p_; }
  T& operator*() const { return *p_; }
  explicit operator bool() const { return p_ != nullptr; }
  operator T*() const { return p_; }  // NOLINT

 private:
  T* p_ = nullptr;
};

}  // namespace engine
