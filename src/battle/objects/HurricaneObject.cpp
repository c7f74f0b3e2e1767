/*
 * Sets up the whirlwind's damage, side and pulsing sprite. The path is emptied here, so the
 * creator has to fill it after init.
 */
#include "battle/objects/HurricaneObject.h"

#include "battle/objects/SheetCells.h"
#include "engine/actions/RepeatActions.h"
#include "engine/actions/ScaleActions.h"
#include "engine/actions/Sequence.h"
#include "model/units/Unit.h"

namespace {
constexpr SheetCells kHurricaneCells{"effect/eff_hurricane.png", 128, 4, 16};
constexpr float kHurricaneDelay = 0.04f;
}  // namespace

HurricaneObject::~HurricaneObject() { removeAllChildrenWithCleanup(true); }

bool HurricaneObject::init(Unit* owner_, int damage_, int side_) {
  if (!engine::Node::init()) return false;
  damage = damage_;
  owner = owner_;
  side = side_;
  path.clear();
  sprite = createLoopingCellSprite(kHurricaneCells, kHurricaneDelay);
  if (!sprite) return true;
  // The sprite grows from a tenth of its size to 0.85 in the first 0.1 seconds, then swings
  // between 0.65 and 0.85, one round taking 0.2 seconds.
  sprite->setScale(0.1f);
  sprite->runAction(engine::RepeatForever::create(engine::Sequence::create(
      {engine::ScaleTo::create(0.1f, 0.85f), engine::ScaleTo::create(0.1f, 0.65f)})));
  addChild(sprite);
  return true;
}
