#pragma once
#include <memory>
#include <string>

namespace engine {

// SDL's video subsystem, held while this lives (SDL counts the holders).
class SdlVideo {
 public:
  // Starts video with the given driver ("offscreen"), or SDL's own choice for null. Fails when it
  // does not start, or when it already runs on another driver than the one asked for.
  static std::unique_ptr<SdlVideo> start(const char* driver, std::string& error);
  ~SdlVideo();
  SdlVideo(const SdlVideo&) = delete;
  SdlVideo& operator=(const SdlVideo&) = delete;

  // The driver in use ("x11", "wayland", "offscreen", ...).
  std::string driver() const;
  // Whether it shows windows to a person (not the offscreen or dummy drivers).
  bool showsWindows() const;

 private:
  SdlVideo() = default;
};

}  // namespace engine
