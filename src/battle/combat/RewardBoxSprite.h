#pragma once
// A reward box lying on the board: its sprite carries what the box gives, as its user data, for as
// long as the sprite lives, so that a box never opened frees its content with it.
#include <string>

#include "engine/sheets/Sprite.h"
#include "model/player/Records.h"

class RewardBoxSprite : public engine::Sprite {
 public:
  using engine::Sprite::init;
  bool init(engine::SpriteFrame* frame, const std::string& frameName, int genIndex, int genGrade) {
    content = ItemGenInfo(genIndex, genGrade);
    setUserData(&content);
    return engine::Sprite::init(frame, frameName);
  }

  ItemGenInfo content{0, 0};
};
