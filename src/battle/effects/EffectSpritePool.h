#pragma once
// The sprites of the board's sheet effects, kept when an effect ends and handed to the next one:
// a hit's flash comes and goes many times a second. A kept sprite is handed out again only once
// nothing but the pool holds it (its actions and their closures gone), and it is then set back to
// what a fresh sprite of the frame is: place, anchor, size, scale, rotation, opacity, tint, blend,
// flips, visibility, tag, name and pause. Its depth and order come from being added again.
#include <cstddef>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/sheets/Sprite.h"
#include "engine/sheets/SpriteFrame.h"

class EffectSpritePool {
 public:
  static constexpr size_t kKept = 64;

  // A sprite showing `frame`, as Sprite::createWithSpriteFrame makes it; null for a null frame. Not
  // retained for the caller: it is the caller's to add to the board.
  engine::Sprite* take(engine::SpriteFrame* frame);
  // Keeps a sprite whose effect has ended and that left the board; past kKept it is let go.
  void giveBack(engine::Sprite* sprite);
  size_t keptCount() const { return kept_.size(); }

 private:
  std::vector<engine::RefPtr<engine::Sprite>> kept_;
};
