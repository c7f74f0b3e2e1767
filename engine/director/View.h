#pragma once
#include <string>

#include "engine/base/Create.h"
#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"

namespace engine {

enum class ResolutionPolicy { SHOW_ALL };

// The window's view: its frame size in pixels and the design resolution the game lays out in.
// Show-all: the design area is scaled uniformly to fit and letterboxed, so the visible size is the
// design size and the visible origin (0, 0).
class View : public Ref {
 public:
  // The frame size a new view gets; the backend sets it (headless default 640x1136).
  static void setDefaultFrameSize(const Size& size);
  static Size getDefaultFrameSize();
  static View* create(const std::string& name) { return engine::create<View>(name, getDefaultFrameSize()); }
  static View* create(const std::string& name, const Size& frameSize) { return engine::create<View>(name, frameSize); }
  bool init(const std::string& name, const Size& frameSize);

  const std::string& getName() const { return name_; }
  const Size& getFrameSize() const { return frameSize_; }
  void setFrameSize(const Size& size);
  void setDesignResolutionSize(float width, float height, ResolutionPolicy policy);
  const Size& getDesignResolutionSize() const { return designSize_; }
  Size getVisibleSize() const { return designSize_; }
  Vec2 getVisibleOrigin() const { return {0.f, 0.f}; }
  float getScale() const { return scale_; }
  // The letterboxed viewport in frame pixels (top-left origin).
  Rect getViewportRect() const;
  // A point in frame pixels (top-left origin, y down) to design points (bottom-left origin, y up).
  Vec2 frameToDesign(const Vec2& framePoint) const;

 private:
  void updateScale();
  std::string name_;
  Size frameSize_;
  Size designSize_;
  float scale_ = 1.f;
};

}  // namespace engine
