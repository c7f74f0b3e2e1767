// Facing and the idle, stand and start poses of a unit.
#include <array>
#include <cmath>

#include "engine/actions/RepeatActions.h"
#include "engine/sheets/Animate.h"
#include "model/units/Unit.h"
#include "model/data/DataManager.h"

namespace {

constexpr float kIdleFrameDelay = 0.064f;
constexpr float kDegreesPerRadian = 57.29577951308232f;

// Sectors of g = 360 - the angle toward the point: [from, to) gives the facing, the drawn block and
// whether it is mirrored. Anything outside them faces right.
struct FacingSector {
  float from;
  float to;
  int32_t facing;
  int32_t animDirection;
  bool flipX;
};
constexpr std::array<FacingSector, 7> kFacingSectors = {{
    {22.5f, 67.5f, 7, 1, true},
    {67.5f, 112.5f, 0, 0, false},
    {112.5f, 157.5f, 1, 1, false},
    {157.5f, 202.5f, 2, 2, false},
    {202.5f, 247.5f, 3, 3, false},
    {247.5f, 292.5f, 4, 4, false},
    {292.5f, 337.5f, 5, 3, true},
}};
constexpr FacingSector kFacingRight = {0.f, 0.f, 6, 2, true};

// The idle blocks that exist: a start pose shows the side view nearest to the drawn block.
constexpr std::array<int32_t, 5> kStartIdleBlock = {1, 1, 1, 3, 3};

}  // namespace

int Unit::setDirection(engine::Vec2 facePoint) {
  const float dx = facePoint.x - getPositionX();
  const float dy = facePoint.y - getPositionY();
  // atan2f(0, 0) is 0: a point on the unit itself faces right.
  float theta = std::atan2(dy, dx) * kDegreesPerRadian;
  if (theta < 0) theta += 360.f;
  const float g = 360.f - theta;
  FacingSector sector = kFacingRight;
  for (const FacingSector& s : kFacingSectors) {
    if (g >= s.from && g < s.to) {
      sector = s;
      break;
    }
  }
  facing = sector.facing;
  animDirection = sector.animDirection;
  flipX = sector.flipX;
  return animDirection;
}

void Unit::playIdleAni() {
  if (!bodySprite) return;
  bodySprite->stopAllActions();
  if (idleAnimations[1]) bodySprite->runAction(engine::RepeatForever::create(engine::Animate::create(idleAnimations[1])));
}

void Unit::playStandAni() {
  if (!bodySprite) return;
  bodySprite->stopAllActions();
  if (standAnimation) bodySprite->runAction(engine::Animate::create(standAnimation));
}

void Unit::playStartAni(engine::Vec2 facePoint) {
  if (bodySprite) bodySprite->stopAllActions();
  setDirection(facePoint);
  animDirection = kStartIdleBlock[animDirection];
  if (!bodySprite) return;
  bodySprite->setFlippedX(flipX);
  engine::Animation* idle = idleAnimations[animDirection];
  if (!idle) return;
  idle->setDelayPerUnit(DataManager::getInstance()->battleSpeed * kIdleFrameDelay);
  bodySprite->runAction(engine::RepeatForever::create(engine::Animate::create(idle)));
  actionState = 0;
}
