// How a fighter shows a hit: its reaction, the floating number and the blood stain.
#include <array>
#include <cmath>
#include <string>

#include "battle/BattleBoard.h"
#include "battle/combat/CombatIds.h"
#include "battle/effects/BoardDecorations.h"
#include "engine/actions/Actions.h"
#include "engine/sheets/Animate.h"
#include "engine/sheets/TextureCache.h"
#include "engine/util/Random.h"
#include "model/data/DataManager.h"
#include "model/display/NodeParts.h"

using namespace combat;

namespace {

// The delay is multiplied by battleSpeed, so a larger battleSpeed plays the hurt frames more
// slowly: at 2 each lasts 0.128 s.
constexpr float kFrameDelay = 0.064f;
constexpr float kKnockbackSeconds = 0.1f;
// Must equal the value that knockbackDamage in HitImpacts.cpp writes to controlState.
constexpr int kKnockedBack = 4;

constexpr int kNumberDepth = 6000;
constexpr int kBloodDepth = 1;
constexpr engine::Color3B kHealColour{30, 255, 0};
constexpr engine::Color3B kEnemyHurtColour{255, 255, 255};
constexpr engine::Color3B kOwnHurtColour{255, 100, 0};

// Strings made once: every hit leaves a mark.
const std::array<std::string, 3> kBloodMarks = {"effect/bloodMark1.png", "effect/bloodMark2.png",
                                                "effect/bloodMark3.png"};
constexpr uint8_t kBloodOpacity = 20;
constexpr float kBloodFadeFactor = 2.5f;

// This is a range test on class ids with both ends included, so every id between the two counts as
// a structure.
bool isStructure(const Unit* unit) { return unit->classId >= kTowerClass && unit->classId <= kCrystalMineClass; }

// The hurt animation of the direction the unit faces: the companion's while transformed.
engine::Animation* hurtAnimation(const Unit* unit) {
  // Only the set of animations changes with the transformation; the direction is still read from
  // the unit itself.
  const Unit* source = unit->isTransformed && unit->companion ? unit->companion.get() : unit;
  const int block = unit->animDirection;
  // A direction without an animation gives null, and both reactions then stop before starting one.
  if (block < 0 || block >= static_cast<int>(source->damageAnimations.size())) return nullptr;
  return source->damageAnimations[block].get();
}

}  // namespace

// The reaction to a hit by another unit. A dead unit goes to toDieProcess first, so structures and
// bosses, which show no hurt animation, still die through here.
void BattleBoard::toDamageAction(Unit* unit) {
  if (!unit || !unit->isExistUnit()) return;
  if (!unit->isAlive) {
    toDieProcess(unit);
    return;
  }
  Unit* attacker = unit->lastAttacker.get();
  if (isStructure(unit) || unit->isBoss || !attacker || !attacker->isAlive || !unit->bodySprite) return;
  // In these three states the unit carries on with what it does, unless controlState is set, as it
  // is after knockbackDamage.
  const bool busy = unit->actionState == 2 || unit->actionState == 4 || unit->actionState == 7;
  if (busy && unit->controlState == 0) return;

  unit->actionState = 4;
  // A hit ends the invisibility of a hidden unit.
  if (unit->isHidden && isBuffCheckUnit(unit, kInvisible, false)) removeBuffUnit(unit, kInvisible);
  // This also cancels an earlier sequence on the sprite together with its pending return to idle,
  // which would otherwise cut into the new reaction.
  unit->bodySprite->stopAllActions();
  unit->setOriginalColor();
  unit->setDirection(attacker->getPosition());

  engine::Animation* hurt = hurtAnimation(unit);
  if (!hurt) return;
  const float speed = DataManager::getInstance()->battleSpeed;
  hurt->setDelayPerUnit(kFrameDelay * speed);
  unit->bodySprite->setFlippedX(unit->flipX);
  // The return to idle runs after the animation or the move, so board and unit are held until
  // then.
  engine::RefPtr<BattleBoard> board(this);
  engine::RefPtr<Unit> held(unit);
  auto idle = [board, held] { board->toIdleAction(held.get()); };
  if (unit->controlState == kKnockedBack) {
    // The unit node moves while its body sprite plays the animation, so old movement has to be
    // stopped on the unit too.
    unit->stopAllActions();
    // Cleared at once, so that the next hit is not taken for another knock-back.
    unit->controlState = 0;
    unit->bodySprite->runAction(engine::Animate::create(hurt));
    // Uses the same function as knockbackDamage, with the positions as they are now.
    const Vec2 landing = knuckbackPosAtStart(attacker->getPosition(), unit->getPosition());
    unit->runAction(engine::Sequence::create(
        {engine::MoveTo::create(kKnockbackSeconds * speed, landing), engine::CallFunc::create(idle)}));
  } else {
    unit->bodySprite->runAction(engine::Sequence::create({engine::Animate::create(hurt), engine::CallFunc::create(idle)}));
  }
  // Reached only when a hurt animation was started; the returns above leave decisionState as it
  // was.
  unit->decisionState = 1;
}

// The reaction to damage without an attacker: the unit does not turn and is not knocked back.
void BattleBoard::toSelfDamageAction(Unit* unit) {
  if (!unit || !unit->isExistUnit()) return;
  if (!unit->isAlive) {
    toDieProcess(unit);
    return;
  }
  if (isStructure(unit) || unit->isBoss || !unit->bodySprite) return;
  // Unlike toDamageAction, this lets only states 0, 1 and 3 be interrupted, whatever controlState
  // holds.
  if (unit->actionState != 0 && unit->actionState != 1 && unit->actionState != 3) return;

  unit->bodySprite->stopAllActions();
  unit->actionState = 4;
  if (unit->isHidden && isBuffCheckUnit(unit, kInvisible, false)) removeBuffUnit(unit, kInvisible);
  engine::Animation* hurt = hurtAnimation(unit);
  if (!hurt) return;
  hurt->setDelayPerUnit(kFrameDelay * DataManager::getInstance()->battleSpeed);
  unit->bodySprite->setFlippedX(unit->flipX);
  engine::RefPtr<BattleBoard> board(this);
  engine::RefPtr<Unit> held(unit);
  unit->bodySprite->runAction(engine::Sequence::create(
      {engine::Animate::create(hurt), engine::CallFunc::create([board, held] { board->toIdleAction(held.get()); })}));
  unit->decisionState = 1;
}

// Created and attached on first use, then shared by numbers and stains. The two depths keep the
// numbers above the stains.
BoardDecorations* BattleBoard::boardDecorations() {
  if (!decorations) {
    decorations = BoardDecorations::create();
    decorations->attachTo(*this, kBloodDepth, kNumberDepth);
  }
  return decorations.get();
}

// The two offsets are drawn whether or not the label can be made.
void BattleBoard::showDamageNum(double amount, Vec2 point, int side) {
  if (amount == 0 || DataManager::getInstance()->isLowEffect) return;
  // A negative amount stands for healing and takes the heal colour on either side; fabs drops the
  // sign, so -25 is shown as 25.
  const engine::Color3B colour = amount < 0 ? kHealColour : (side == kEnemySide ? kEnemyHurtColour : kOwnHurtColour);
  const float dx = static_cast<float>(engine::Random::intInRange(-10, 10));
  const float dy = static_cast<float>(engine::Random::intInRange(60, 80));
  boardDecorations()->addNumber(DataManager::convertNumber(std::fabs(amount)), colour, point + Vec2(dx, dy));
}

void BattleBoard::drawBloodMark(Vec2 point) {
  // The range 0 to 2 matches the three entries of kBloodMarks and must change with them.
  const std::string& file = kBloodMarks[engine::Random::intInRange(0, 2)];
  // Gives a scale between 0.3 and 0.8 in steps of 0.1.
  const float scale = 0.1f * static_cast<float>(engine::Random::intInRange(3, 8));
  const float rotation = static_cast<float>(engine::Random::intInRange(0, 360));
  const float speed = DataManager::getInstance()->battleSpeed;
  // The last two arguments both follow battleSpeed: at 2 they are 2 and 5.
  boardDecorations()->addBloodMark(engine::TextureCache::getInstance()->addImage(file), point, scale, rotation,
                                   kBloodOpacity, speed, kBloodFadeFactor * speed);
}
