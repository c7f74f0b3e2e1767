/*
 * Keeps an ordered list of counted objects alive by retaining each one on entry and releasing it
 * on exit. Null is ignored on insertion, so stored elements can be used without a check. Releases
 * come after the list has been updated, because they can run destructors that reach back into it.
 */
#pragma once
#include <algorithm>
#include <vector>

#include "engine/base/Ref.h"

namespace engine {

// Ordered container that holds one reference to each element.
template <class T>
class RefVector {
 public:
  RefVector() = default;
  RefVector(const RefVector& o) : items_(o.items_) { for (T* p : items_) p->retain(); }
  RefVector& operator=(const RefVector& o) {
    if (this != &o) {
      // Retains the new elements before dropping the old, so an object in both lists survives.
      for (T* p : o.items_) p->retain();
      clear();
      items_ = o.items_;
    }
    return *this;
  }
  ~RefVector() { clear(); }

  void pushBack(T* p) { if (p) { p->retain(); items_.push_back(p); } }
  void insert(size_t index, T* p) { if (p) { p->retain(); items_.insert(items_.begin() + static_cast<long>(index), p); } }
  // Removes the first match only; a duplicate keeps its own reference.
  void eraseObject(T* p) {
    auto it = std::find(items_.begin(), items_.end(), p);
    if (it != items_.end()) { items_.erase(it); p->release(); }
  }
  void erase(size_t index) {
    // The index must be in range, as it isn't checked here.
    T* p = items_[index];
    items_.erase(items_.begin() + static_cast<long>(index));
    p->release();
  }
  void clear() {
    // Empties the list first, so code run by a release sees no half-cleared contents.
    std::vector<T*> old;
    old.swap(items_);
    for (T* p : old) p->release();
  }
  bool contains(const T* p) const { return std::find(items_.begin(), items_.end(), p) != items_.end(); }
  long getIndex(const T* p) const {
    auto it = std::find(items_.begin(), items_.end(), p);
    return it == items_.end() ? -1 : static_cast<long>(it - items_.begin());
  }
  T* at(size_t i) const { return items_.at(i); }
  T* front() const { return items_.front(); }
  T* back() const { return items_.back(); }
  size_t size() const { return items_.size(); }
  bool empty() const { return items_.empty(); }
  void reserve(size_t n) { items_.reserve(n); }
  auto begin() const { return items_.begin(); }
  auto end() const { return items_.end(); }
  const std::vector<T*>& raw() const { return items_; }

 private:
  std::vector<T*> items_;
};

}  // namespace engine
