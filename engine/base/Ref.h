#pragma once
// Intrusive reference counting. Objects start with one reference owned by whoever called new;
// static creators hand that reference to the autorelease pool, which drops it at the end of the frame.

namespace engine {

class WeakAnchor;

class Ref {
 public:
  Ref(const Ref&) = delete;
  Ref& operator=(const Ref&) = delete;
  virtual ~Ref();

  void retain();
  void release();
  Ref* autorelease();
  unsigned getReferenceCount() const { return refCount_; }

 protected:
  Ref() = default;

 private:
  friend class WeakAnchor;
  unsigned refCount_ = 1;
  WeakAnchor* weakAnchor_ = nullptr;  // created on the first WeakRef
};

// The shared cell behind every WeakRef to one object: it outlives the object and reads null after it.
class WeakAnchor {
 public:
  static WeakAnchor* of(Ref* target);
  Ref* get() const { return target_; }
  void addWeak() { ++weakCount_; }
  void dropWeak();

 private:
  friend class Ref;
  explicit WeakAnchor(Ref* t) : target_(t) {}
  Ref* target_;
  unsigned weakCount_ = 0;
};

}  // namespace engine
