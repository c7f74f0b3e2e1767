// Laying fire patches and potion pools on the ground; a second one on the same spot renews the one
// already there instead of stacking.
#include <cmath>

#include "battle/BattleBoard.h"
#include "battle/objects/EffectObject.h"

namespace {

constexpr float kFireWindow = 15.f;
constexpr float kPoolWindow = 50.f;
constexpr int kPoolDepth = 10;

// The last ground object in list order within `window` of the point on both axes, of the kind
// when `kind` is not negative.
EffectObject* lastNear(const BattleBoard& board, engine::Vec2 point, float window, int kind) {
  EffectObject* found = nullptr;
  for (EffectObject* effect : board.groundEffects) {
    if (kind >= 0 && effect->kind != kind) continue;
    const engine::Vec2 at = effect->getPosition();
    if (std::fabs(at.x - point.x) <= window && std::fabs(at.y - point.y) <= window) found = effect;
  }
  return found;
}

void lay(BattleBoard& board, int kind, int seconds, Unit* owner, engine::Vec2 point, int depth) {
  auto* effect = new EffectObject();
  if (effect->init(kind, seconds, owner, point)) {
    board.addChild(effect, depth);
    board.groundEffects.pushBack(effect);
  }
  effect->release();
}

}  // namespace

void BattleBoard::makeFireObject(Vec2 position, int seconds, Unit* owner) {
  if (battleState != kBattleRunning) return;
  if (EffectObject* there = lastNear(*this, position, kFireWindow, -1)) {
    there->lifeTime = seconds;
    return;
  }
  lay(*this, EffectObject::FirePatch, seconds, owner, position, static_cast<int>(3000.f - position.y));
}

void BattleBoard::makeBottleObject(Vec2 position, int kind, int seconds, Unit* owner) {
  if (battleState != kBattleRunning) return;
  if (EffectObject* there = lastNear(*this, position, kPoolWindow, kind)) {
    there->lifeTime = seconds;
    return;
  }
  lay(*this, kind, seconds, owner, position, kPoolDepth);
}
