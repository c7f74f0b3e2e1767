#pragma once
#include <utility>

namespace engine {

// An object a drawing backend attaches to an engine object (an uploaded texture, a rendered text).
// The engine object owns it: the release hook runs when the handle is replaced, reset or destroyed.
class BackendHandle {
 public:
  using Release = void (*)(void* handle);

  BackendHandle() = default;
  BackendHandle(const BackendHandle&) = delete;
  BackendHandle& operator=(const BackendHandle&) = delete;
  ~BackendHandle() { reset(); }

  void* get() const { return handle_; }
  void set(void* handle, Release release) {
    reset();
    handle_ = handle;
    release_ = release;
  }
  void reset() {
    void* old = std::exchange(handle_, nullptr);
    if (old && release_) release_(old);
    release_ = nullptr;
  }

 private:
  void* handle_ = nullptr;
  Release release_ = nullptr;
};

}  // namespace engine
