// The one animated effect a unit shows over itself for a status: the protect shield or the shock.
#include "battle/BattleBoard.h"
#include "battle/skills/BattleTime.h"
#include "engine/actions/Actions.h"
#include "engine/sheets/Animate.h"
#include "engine/sheets/Animation.h"
#include "engine/sheets/TextureCache.h"
#include "model/units/StatusTable.h"

namespace {

// One sprite sheet: cell is the side of a square frame, perRow the frames in a row. The shield's
// 63 frames at 8 to a row fill seven rows and 7 cells of an eighth.
struct EffectSheet {
  const char* image;
  float cell;
  int perRow;
  int frames;
};

constexpr EffectSheet kShieldSheet{"effect/protectEff.png", 64.f, 8, 63};
constexpr EffectSheet kShockSheet{"effect/shockEffect.png", 128.f, 4, 16};
constexpr uint8_t kShockOpacity = 130;

}  // namespace

void BattleBoard::drawBuffEffect(Unit* unit, int kind) {
  if (!unit || !unit->isExistUnit()) return;
  // The old sprite goes before the new one is built, so a unit carries at most one, and an early
  // return below leaves the pointer null.
  if (unit->statusEffectSprite) {
    unit->statusEffectSprite->removeFromParent();
    unit->statusEffectSprite = nullptr;
  }
  // Each kind other than kBuffProtect gets the shock sheet.
  const bool shield = kind == kBuffProtect;
  const EffectSheet& sheet = shield ? kShieldSheet : kShockSheet;
  engine::Texture2D* texture = engine::TextureCache::getInstance()->addImage(sheet.image);
  engine::Animation* animation = engine::Animation::createWithSheetCells(texture, sheet.cell, sheet.perRow, sheet.frames,
                                                                         battletime::scaled(0.04f));
  if (!animation || animation->getFrames().empty()) return;
  engine::Sprite* effect = engine::Sprite::createWithSpriteFrame(animation->getFrames().front());
  if (!effect) return;
  effect->setBlendFunc(engine::BlendFunc::ADDITIVE);
  effect->runAction(engine::RepeatForever::create(engine::Animate::create(animation)));
  effect->setPosition(0, 24);
  unit->addChild(effect, 11);
  unit->statusEffectSprite = effect;
  if (shield) {
    if (unit->isBoss) {
      effect->setScale(2.f);
    } else {
      // setScaleX comes second because setScale sets both axes: with spriteScale 1.0 the shield
      // ends 0.8 wide and 1.2 high.
      effect->setScale(unit->spriteScale + 0.2f);
      effect->setScaleX(0.8f);
    }
    // Anchored at its bottom centre, the shield grows upward from 6 points below the unit's
    // origin.
    effect->setAnchorPoint(engine::Vec2(0.5f, 0));
    effect->setPosition(0, -6);
  } else {
    effect->setOpacity(kShockOpacity);
  }
}
