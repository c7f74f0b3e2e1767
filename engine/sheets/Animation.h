#pragma once
#include <string>

#include "engine/base/Create.h"
#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"
#include "engine/base/RefVector.h"
#include "engine/sheets/SpriteFrame.h"

namespace engine {

// The frames of an animation, shared with the Animates made of it until the animation changes.
class AnimationFrames : public Ref {
 public:
  AnimationFrames() = default;
  RefVector<SpriteFrame> frames;
};

// A shared list of frames shown one after another, each for the delay per unit, `loops` times.
class Animation : public Ref {
 public:
  static Animation* create() { return engine::create<Animation>(); }
  static Animation* createWithSpriteFrames(const RefVector<SpriteFrame>& frames, float delayPerUnit = 0.f,
                                           unsigned loops = 1) {
    return engine::create<Animation>(frames, delayPerUnit, loops);
  }
  // The cells of a sheet image: `count` square cells of `cellSize` pixels, `columns` to a row, row
  // by row from the top-left; cell i at (cellSize * (i mod columns), cellSize * floor(i / columns)).
  // Null without a texture.
  static Animation* createWithSheetCells(Texture2D* texture, float cellSize, int columns, int count,
                                         float delayPerUnit);

  Animation();
  bool init() { return true; }
  bool init(const RefVector<SpriteFrame>& frames, float delayPerUnit, unsigned loops);

  void addSpriteFrame(SpriteFrame* frame) { ownFrames().pushBack(frame); }
  // Adds the whole image as a frame; a missing image adds nothing.
  void addSpriteFrameWithFile(const std::string& imageFile);
  const RefVector<SpriteFrame>& getFrames() const { return frames_->frames; }
  // The frames as they are now, to be held by whoever must not see later changes.
  AnimationFrames* sharedFrames() const { return frames_.get(); }

  void setDelayPerUnit(float delay) { delayPerUnit_ = delay; }
  float getDelayPerUnit() const { return delayPerUnit_; }
  // At least one.
  void setLoops(unsigned loops) { loops_ = loops > 0 ? loops : 1; }
  unsigned getLoops() const { return loops_; }
  // Frames x delay x loops.
  float getDuration() const;

 private:
  // The frames to change: a copy first when an Animate holds them.
  RefVector<SpriteFrame>& ownFrames();

  RefPtr<AnimationFrames> frames_;
  float delayPerUnit_ = 0.f;
  unsigned loops_ = 1;
};

}  // namespace engine
