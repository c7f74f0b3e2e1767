// The battle's short sheet animations, the magic circle, the whirlwind and lightning lines, the
// ether burst, the particle bursts of casts and the death cries. None of them changes the battle.
#include "engine/audio/Audio.h"
#include "battle/BattleBoard.h"
#include "battle/effects/EffectTable.h"
#include "engine/actions/Actions.h"
#include "engine/effects/ParticleSystem.h"
#include "engine/sheets/Animate.h"
#include "engine/sheets/Animation.h"
#include "engine/sheets/TextureCache.h"
#include "engine/util/Random.h"
#include "model/data/DataManager.h"

namespace {

constexpr int kWhirlWind = 20023;
constexpr int kLightning = 20002;
constexpr int kSpark = 20003;
constexpr int kEtherBurst = 20025;
constexpr int kMagicCircle = 20012;
constexpr float kTopDepth = 4000.f;
constexpr float kParticleDepth = 10000.f;
constexpr float kEtherBurstDepth = 100.f;
constexpr float kCircleFadeIn = 0.2f;
constexpr float kCircleFadeOut = 1.92f;
constexpr float kHoleFadeOut = 2.88f;
constexpr float kWhirlWindSeconds = 0.5f;
constexpr float kChargeSeconds = 0.25f;
constexpr float kRisingSeconds = 2.25f;
constexpr int kLastSilentClass = 33;  // above it, monsters and bosses cry one death in eleven
const engine::Vec2 kCircleOffset(0.f, 50.f);

DataManager& data() { return *DataManager::getInstance(); }

// The frames of a sheet effect, made once per code and board (the sheet is looked up then only);
// the delay is set again before each use. Null when the sheet is missing.
engine::Animation* sheetAnimation(BattleBoard& board, const SheetEffect& effect) {
  engine::RefPtr<engine::Animation>& slot = board.sheetEffectFrames[effect.code];
  if (!slot) {
    engine::Texture2D* texture = engine::TextureCache::getInstance()->addImage(effect.sheet);
    if (!texture) return nullptr;
    engine::RefVector<engine::SpriteFrame> frames;
    for (int i = effect.firstFrame; i <= effect.lastFrame; ++i) {
      frames.pushBack(engine::SpriteFrame::create(texture, effect.frameRect(i)));
    }
    slot = engine::Animation::createWithSpriteFrames(frames);
  }
  slot->setDelayPerUnit(kSheetFrameSeconds * data().battleSpeed);
  return slot.get();
}

// A sprite of the effect's first frame, additive, and the animation of its frames; null when the
// sheet is missing. Pooled: the sprite may be one of an effect that ended (set back as fresh).
engine::Sprite* sheetSprite(BattleBoard& board, const SheetEffect& effect, engine::Animation*& animation,
                            bool pooled = false) {
  animation = sheetAnimation(board, effect);
  if (!animation) return nullptr;
  engine::SpriteFrame* first = animation->getFrames().at(0);
  engine::Sprite* sprite = pooled ? board.effectSprites.take(first) : engine::Sprite::createWithSpriteFrame(first);
  if (!sprite) return nullptr;
  sprite->setBlendFunc(engine::BlendFunc::ADDITIVE);
  return sprite;
}

engine::CallFunc* removal(BattleBoard& board, engine::Node* node) {
  engine::WeakRef<BattleBoard> owner(&board);
  engine::RefPtr<engine::Node> held(node);
  return engine::CallFunc::create([owner, held] {
    if (BattleBoard* b = owner.get()) b->removeSpr(held.get());
  });
}

// The same, and the sprite goes back to the board's pool for the next effect.
engine::CallFunc* pooledRemoval(BattleBoard& board, engine::Sprite* sprite) {
  engine::WeakRef<BattleBoard> owner(&board);
  engine::RefPtr<engine::Sprite> held(sprite);
  return engine::CallFunc::create([owner, held] {
    if (BattleBoard* b = owner.get()) {
      b->removeSpr(held.get());
      b->effectSprites.giveBack(held.get());
    }
  });
}

// A particle burst within the budget, given back after `seconds` of real time; nothing over budget.
void timedBurst(BattleBoard& board, const char* plist, engine::Vec2 position, float seconds) {
  engine::ParticleSystem* burst = board.makeBudgetParticle(plist);
  if (!burst) return;
  board.addChild(burst, static_cast<int>(kParticleDepth));
  burst->setPosition(position);
  engine::WeakRef<BattleBoard> owner(&board);
  engine::RefPtr<engine::ParticleSystem> held(burst);
  burst->runAction(
      engine::Sequence::create({engine::DelayTime::create(seconds), engine::CallFunc::create([owner, held] {
                                  if (BattleBoard* b = owner.get()) b->stopParticle(held.get());
                                })}));
}

}  // namespace

void BattleBoard::drawEffect(int code, Vec2 position, float depth, int repeats, float scale, float scaleX, float scaleY,
                             engine::Color3B color) {
  if (data().isLowEffect) return;
  const SheetEffect* effect = findSheetEffect(code);
  if (!effect) return;
  engine::Animation* animation = nullptr;
  engine::Sprite* sprite = sheetSprite(*this, *effect, animation, true);
  if (!sprite) return;
  engine::Animate* play = engine::Animate::create(animation);
  if (repeats > 0) {
    sprite->runAction(engine::Sequence::create(
        {engine::Repeat::create(play, static_cast<unsigned>(repeats)), pooledRemoval(*this, sprite)}));
  } else {
    sprite->runAction(engine::RepeatForever::create(play));
  }

  int z = static_cast<int>(depth);
  if (effect->fadesInAndOut) {
    sprite->setOpacity(0);
    sprite->runAction(
        engine::Sequence::create({engine::FadeIn::create(kCircleFadeIn), engine::FadeOut::create(kCircleFadeOut)}));
  }
  if (effect->bottomAnchor) sprite->setAnchorPoint(Vec2(0.5f, 0.f));
  if (effect->randomRotation) sprite->setRotation(static_cast<float>(engine::Random::intInRange(0, 359)));
  if (effect->opacity != 255) sprite->setOpacity(effect->opacity);
  if (effect->fixedDepth != 0) z = effect->fixedDepth;
  if (effect->fadesWhenOnce && repeats == 1) sprite->runAction(engine::FadeOut::create(kHoleFadeOut));

  addChild(sprite, z);
  sprite->setPosition(position);
  sprite->setScale(scale);
  sprite->setScaleX(sprite->getScaleX() * scaleX);
  sprite->setScaleY(sprite->getScaleY() * scaleY);
  sprite->setColor(color);
}

void BattleBoard::unitDieSound(int classId) {
  if (classId > kLastSilentClass && engine::Random::intInRange(0, 10) != 0) return;
  playEffectSound(unitDieSoundFile(classId));
}

void BattleBoard::drawSkillChargeEffect(Vec2 position) {
  timedBurst(*this, "particle/skillChargeEffect.plist", position, kChargeSeconds);
}

void BattleBoard::drawRisingEff(Vec2 position) {
  timedBurst(*this, "particle/risingEff.plist", position, kRisingSeconds);
}

void BattleBoard::drawMagicCircleEffect(Unit* unit) {
  if (!unit || !unit->isExistUnit()) return;
  // Just behind the caster.
  drawEffect(kMagicCircle, unit->getPosition() + kCircleOffset, static_cast<float>(unit->getLocalZOrder() - 1), 2, 1.f,
             1.f, 1.f, engine::Color3B::WHITE);
}

void BattleBoard::drawWhirlWindEffect(Vec2 from, Vec2 to) {
  // Shown even with low effects: it is the dash itself.
  engine::Animation* animation = nullptr;
  engine::Sprite* sprite = sheetSprite(*this, sheetEffect(kWhirlWind), animation);
  if (!sprite) return;
  const float seconds = kWhirlWindSeconds * data().battleSpeed;
  sprite->runAction(engine::RepeatForever::create(engine::Animate::create(animation)));
  sprite->runAction(engine::Sequence::create(
      {engine::Spawn::create({engine::FadeTo::create(seconds, 0), engine::MoveTo::create(seconds, to)}),
       removal(*this, sprite)}));
  addChild(sprite, static_cast<int>(kTopDepth));
  sprite->setPosition(from);
}

void BattleBoard::drawLightningLineEffect(Vec2 from, Vec2 to) {
  if (data().isLowEffect) return;
  const SheetEffect& lightning = sheetEffect(kLightning);
  engine::Animation* animation = nullptr;
  engine::Sprite* sprite = sheetSprite(*this, lightning, animation);
  if (!sprite) return;
  sprite->runAction(engine::Sequence::create({engine::Animate::create(animation), removal(*this, sprite)}));
  sprite->setAnchorPoint(Vec2(0.5f, 0.f));
  sprite->setScaleX(0.5f);
  // Stretched so that it reaches `to`.
  sprite->setScaleY(from.distance(to) / static_cast<float>(lightning.cell));
  float rotation = getArrowAngle(from, to) + 90.f;
  if (rotation > 360.f) rotation -= 360.f;
  sprite->setRotation(rotation);
  addChild(sprite, static_cast<int>(kTopDepth));
  sprite->setPosition(from);
  drawEffect(kSpark, to, kTopDepth, 1, 0.5f, 1.f, 1.f, engine::Color3B::WHITE);
}

void BattleBoard::drawEtherBomb(Vec2 position) {
  if (data().isLowEffect) return;
  // Outside the effect-sound budget: a gathered orb always sounds.
  if (data().seOn) engine::Audio::instance().playEffect("sound/se_ether.wav", false, 1.f, 0.f, 1.f);
  engine::Animation* animation = nullptr;
  engine::Sprite* sprite = sheetSprite(*this, sheetEffect(kEtherBurst), animation);
  if (!sprite) return;
  sprite->runAction(engine::Sequence::create({engine::Animate::create(animation), removal(*this, sprite)}));
  addChild(sprite, static_cast<int>(kEtherBurstDepth));
  sprite->setPosition(position);
}
