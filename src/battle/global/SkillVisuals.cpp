/*
 * Places passing looks on a board and lets each one end itself through actions run on its own
 * node. Sprites leave through the board's removeSpr and particle systems through its stopParticle,
 * so the board's own bookkeeping sees them go. A ground sprite gets no end when it is added; the
 * caller has to hand it to fadeInStayOut. Durations are used as given, so a caller that wants them
 * to follow the battle's pace multiplies by battleSpeed first.
 */
#include "battle/global/SkillVisuals.h"

#include <array>

#include "battle/BattleBoard.h"
#include "engine/actions/Actions.h"
#include "engine/effects/ParticleSystem.h"
#include "engine/sheets/Sprite.h"
#include "engine/util/Random.h"
#include "model/data/DataManager.h"

namespace skill_visuals {

namespace {
constexpr std::array<const char*, 3> kSmallBombSounds = {"sound/se_smallBomb01.wav", "sound/se_smallBomb02.wav",
                                                         "sound/se_smallBomb03.wav"};
}  // namespace

float battleSpeed() { return DataManager::getInstance()->battleSpeed; }

engine::Sprite* addGroundSprite(BattleBoard& board, const std::string& image, engine::Vec2 at, bool additive) {
  engine::Sprite* sprite = engine::Sprite::create(image);
  if (!sprite) return nullptr;
  sprite->setPosition(at);
  if (additive) sprite->setBlendFunc(engine::BlendFunc::ADDITIVE);
  board.addChild(sprite, 1);
  return sprite;
}

engine::Sprite* addFireGround(BattleBoard& board, engine::Vec2 at) {
  return addGroundSprite(board, "effect/fireGround.png", at, true);
}

void fadeInStayOut(BattleBoard& board, engine::Node* node, float fadeIn, float stay, float fadeOut) {
  if (!node) return;
  BattleBoard* owner = &board;
  // The opacity is not reset here, so a caller that wants a real fade in sets it to 0 beforehand.
  // Times of 0.25, 3 and 1.25 remove the node after 4.5 seconds.
  node->runAction(engine::Sequence::create({
      fadeIn > 0 ? engine::FadeIn::create(fadeIn) : nullptr,
      engine::DelayTime::create(stay),
      engine::FadeOut::create(fadeOut),
      engine::CallFunc::create([owner, node] { owner->removeSpr(node); }),
  }));
}

engine::ParticleSystem* addTimedParticle(BattleBoard& board, const char* plist, engine::Vec2 at, int depth,
                                         float stopAfter, bool force) {
  engine::ParticleSystem* system = board.makeBudgetParticle(plist, force);
  if (!system) return nullptr;
  system->setPosition(at);
  board.addChild(system, depth);
  BattleBoard* owner = &board;
  system->runAction(engine::Sequence::create({
      engine::DelayTime::create(stopAfter),
      engine::CallFunc::create([owner, system] { owner->stopParticle(system); }),
  }));
  return system;
}

void playSmallBombSound(BattleBoard& board) {
  // The draw is used directly as an index, so its range 0 to 2 must match the three entries of the
  // table.
  board.playEffectSound(kSmallBombSounds[static_cast<size_t>(engine::Random::intInRange(0, 2))]);
}

}  // namespace skill_visuals
