#pragma once
#include <cstddef>
#include <unordered_set>

#include "engine/render/BackendHandle.h"

namespace engine {

class BackendObjects;

// What an SDL renderer keeps for an engine object in its BackendHandle (an uploaded texture, a
// rendered text). The engine object frees it with itself; when the renderer goes first, its SDL
// resources go with the renderer and the handle keeps an empty husk until its object goes too.
class BackendObject {
 public:
  virtual ~BackendObject() = default;
  // The texture memory it holds (bytes).
  virtual size_t textureBytes() const { return 0; }

 protected:
  // Frees the SDL resources; runs once, whichever side goes first.
  virtual void releaseResources() = 0;

 private:
  friend class BackendObjects;
  BackendObjects* owner_ = nullptr;
};

// The objects one renderer has attached to handles.
class BackendObjects {
 public:
  BackendObjects() = default;
  BackendObjects(const BackendObjects&) = delete;
  BackendObjects& operator=(const BackendObjects&) = delete;
  ~BackendObjects();

  // The object in the handle when this renderer attached it, else null (empty, a husk, or another
  // renderer's: attaching replaces it).
  template <class T>
  T* find(const BackendHandle& handle) const {
    auto* object = static_cast<BackendObject*>(handle.get());
    return object && object->owner_ == this ? dynamic_cast<T*>(object) : nullptr;
  }
  template <class T>
  T* attach(BackendHandle& handle, T* object) {
    object->owner_ = this;
    objects_.insert(object);
    handle.set(static_cast<BackendObject*>(object), &releaseFromHandle);
    return object;
  }
  // Calls f with each object of type T this renderer attached.
  template <class T, class F>
  void forEach(F&& f) const {
    for (BackendObject* object : objects_) {
      if (auto* t = dynamic_cast<T*>(object)) f(*t);
    }
  }
  size_t size() const { return objects_.size(); }
  size_t textureBytes() const;

 private:
  static void releaseFromHandle(void* object);
  std::unordered_set<BackendObject*> objects_;
};

}  // namespace engine
