// The summon cards: the card flashes over the board, then its effect strikes (the fairy's heal, the
// shiba's frost orbs, the kirin's lightning, the dragon's flight and breath).
#include <algorithm>
#include <memory>
#include <vector>

#include "battle/BattleBoard.h"
#include "battle/skills/BattleTime.h"
#include "engine/actions/Actions.h"
#include "engine/effects/ParticleSystem.h"
#include "engine/sheets/Animate.h"
#include "engine/sheets/SpriteFrameCache.h"
#include "engine/util/Random.h"
#include "model/display/FrameNames.h"
#include "model/display/NodeParts.h"
#include "model/units/StatusTable.h"

namespace {

// Plays a summon card in two stages. showSummonCardEffect builds the picture, the glow and the
// sparkle, and the glow's action sequence calls endShowCardEffUnit once its flashes are over. That
// second method picks the effect by skill id: the fairy heals the card's own side, the shiba and
// the kirin damage the other side, and the dragon hands over to breathStart. The shiba and kirin
// damage scales with globalSkillPower, read by the side's row and the card's slot. Fighters are
// gathered into a list of references before they are touched.
constexpr int kFairy = 71053;
constexpr int kShiba = 71054;
constexpr int kKirin = 71055;
constexpr int kDragon = 71056;
// The slots are column indexes into globalSkillPower, separate from the skill ids above.
constexpr int kShibaSlot = 1;
constexpr int kKirinSlot = 2;
// This bound is inclusive, so class 33 is still healed; kFirstUnplacedClass is exclusive, so class
// 92 is not struck.
constexpr int kLastCardHealClass = 33;
constexpr int kFirstUnplacedClass = 92;

const char* cardPicture(int skill) {
  switch (skill) {
    case kFairy: return "summon_fairy.png";
    case kShiba: return "summon_shiba.png";
    case kKirin: return "summon_kirin.png";
    case kDragon: return "summon_dragon.png";
    // An unknown skill has no picture, but the glow still runs and ends in the empty default case
    // of endShowCardEffUnit.
    default: return nullptr;
  }
}

// The whole part of a random amount on [lo x b, hi x b), at least 1.
double wholeRoll(double base, double lo, double hi) {
  // Rounding down comes before the floor of 1. A base of 100 with 0.7 and 1.3 gives whole amounts
  // from 70 to 129, and a base of 0 gives 1.
  return std::max(1.0, std::floor(engine::Random::realInRange(lo * base, hi * base)));
}

// The fighters a card strikes: those of the other side, alive, not towers or mines.
std::vector<engine::RefPtr<Unit>> cardVictims(const BattleBoard& board, int side) {
  // The list holds references, so the strikes do not walk board.units while they change fighters,
  // and an orb's callback can keep its victim after the loop is over.
  std::vector<engine::RefPtr<Unit>> victims;
  for (Unit* unit : board.units) {
    if (unit->isExistUnit() && unit->currentSide != side && unit->isAlive && unit->classId < kFirstUnplacedClass) {
      victims.emplace_back(unit);
    }
  }
  return victims;
}

}  // namespace

void BattleBoard::showSummonCardEffect(int side, int skill, Vec2 point) {
  // The frames must be in the cache before the card and the glow are created by frame name below.
  engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("ui/battleObject.plist");
  using battletime::scaled;
  const char* picture = cardPicture(skill);
  if (engine::Sprite* card = picture ? engine::Sprite::createWithSpriteFrameName(picture) : nullptr) {
    card->setPosition(point);
    card->setOpacity(0);
    card->setScale(0.1f);
    addChild(card, static_cast<int>(5010.f - point.y));
    // One flip lasts 0.2 battle seconds: narrow for 0.05, edge-on for 0.1, widen for 0.05. With
    // the entry, two flips, the pause and the exit, the card lives 0.1 + 0.4 + 0.3 + 0.1 = 0.9.
    auto* flip = engine::Sequence::create({engine::ScaleTo::create(scaled(0.05f), 0.f, 1.f),
                                           engine::DelayTime::create(scaled(0.1f)),
                                           engine::ScaleTo::create(scaled(0.05f), 1.f, 1.f)});
    // The card is taken off the board once it has faded, rather than left there invisible.
    card->runAction(engine::Sequence::create({
        engine::Spawn::create({engine::FadeIn::create(scaled(0.1f)), engine::ScaleTo::create(scaled(0.1f), 1.f)}),
        engine::Repeat::create(flip, 2),
        engine::DelayTime::create(scaled(0.3f)),
        engine::Spawn::create({engine::FadeOut::create(scaled(0.1f)), engine::ScaleTo::create(scaled(0.1f), 2.f)}),
        engine::CallFuncN::create([this](engine::Node* node) { removeSpr(node); }),
    }));
  }

  // The glow carries the card's effect; without its picture an empty node keeps the timing.
  engine::Node* glow = engine::Sprite::createWithSpriteFrameName("summon_bg.png");
  if (!glow) glow = engine::Node::create();
  glow->setPosition(point);
  glow->setScaleX(0.f);
  // One step above the card's depth at the same point, so the glow covers the card.
  addChild(glow, static_cast<int>(5011.f - point.y));
  // Timed against the card's flip, also 0.2 long: the glow opens and closes in the middle 0.1,
  // just while the card is edge-on.
  auto* pulse = engine::Sequence::create({engine::DelayTime::create(scaled(0.05f)),
                                          engine::ScaleTo::create(scaled(0.05f), 1.f),
                                          engine::ScaleTo::create(scaled(0.05f), 0.f, 1.f),
                                          engine::DelayTime::create(scaled(0.05f))});
  // The effect strikes after 0.1 + 2 x 0.2 = 0.5 battle seconds, while the card is still showing.
  // The timing hangs on this node, not on the card, which may have no picture.
  glow->runAction(engine::Sequence::create({
      engine::DelayTime::create(scaled(0.1f)),
      engine::Repeat::create(pulse, 2),
      engine::CallFunc::create([this, side, skill, point] { endShowCardEffUnit(side, skill, point); }),
      engine::CallFuncN::create([this](engine::Node* node) { removeSpr(node); }),
  }));

  playEffectSound("sound/se_flame.wav");
  if (engine::ParticleSystem* sparkle = makeBudgetParticle("particle/summonParticle.plist")) {
    sparkle->setPosition(point);
    addChild(sparkle, 200);
    // This half second is not passed through scaled, so the sparkle lasts equally long at any
    // battle speed.
    sparkle->runAction(engine::Sequence::create({
        engine::DelayTime::create(0.5f),
        engine::CallFunc::create([this, sparkle] { stopParticle(sparkle); }),
    }));
  }
}

void BattleBoard::endShowCardEffUnit(int side, int skill, Vec2 point) {
  const int row = side == 2 ? 1 : 0;  // the power table is kept by side - 1
  switch (skill) {
    case kFairy: {
      std::vector<engine::RefPtr<Unit>> allies;
      for (Unit* unit : units) {
        if (unit->isExistUnit() && unit->currentSide == side && unit->isAlive && unit->classId <= kLastCardHealClass) {
          allies.emplace_back(unit);
        }
      }
      for (Unit* ally : allies) {
        // With maxHp 1000 the base is 200, so the ally gets 160 to 279.
        const double amount = wholeRoll(0.2 * ally->maxHp, 0.8, 1.4);
        healingUnit(ally, amount);
        drawBuffUnit(ally, kBuffAutoHeal, 30);
        // The tally takes the rolled amount, before healingUnit applies its plague check or its
        // doubling passive.
        setHavingGlobalSkillUnitToHeal(side, kFairy, amount);
      }
      playEffectSound("sound/se_heal.wav");
      break;
    }
    case kShiba: {
      for (const engine::RefPtr<Unit>& victim : cardVictims(*this, side)) {
        // The orbs count against the particle budget without asking it.
        engine::ParticleSystem* orb = makeBudgetParticle("particle/frozenBallEff.plist", true);
        // The damage is dealt by the orb's own action, so without an orb there is nothing to run
        // for this victim.
        if (!orb) continue;
        const Vec2 target = victim->getPosition();
        orb->setPosition(point + Vec2(0, 24));
        addChild(orb, static_cast<int>(10000.f - point.y));
        const bool fromLeft = point.x < target.x;
        // The first control point lies behind the launch point and the second above the near side
        // of the target, so the orb swings back and then drops in. From (100, 200) to (500, 300)
        // the controls are (-30, 230) and (420, 380).
        const engine::BezierPath path{
            fromLeft ? Vec2(point.x - 130, point.y + 30) : Vec2(point.x + 130, point.y + 30),
            fromLeft ? target + Vec2(-80, 80) : target + Vec2(80, 80), target};
        // Whichever comes first ends the orb, and only once.
        auto ended = std::make_shared<bool>(false);
        // Both actions below copy this closure, so the flag is shared through a pointer; a plain
        // bool would give each copy its own. The result tells the caller whether it was the one
        // that ended the orb.
        auto finish = [this, orb, ended] {
          if (*ended) return false;
          *ended = true;
          stopParticle(orb);
          return true;
        };
        orb->runAction(engine::Sequence::create({
            engine::BezierTo::create(battletime::scaled(0.15f), path),
            engine::CallFunc::create([this, finish, victim, row] {
              // If the time limit has already ended the orb, its damage is dropped too.
              if (!finish()) return;
              // A power of 50 gives a base of 100 and damage from 70 to 129.
              const double amount = wholeRoll(2.0 * globalSkills.globalSkillPower[row][kShibaSlot], 0.7, 1.3);
              damageProcessUnit(victim, amount, kShiba, true, true);
              // Checked after the damage, which may have killed the victim. One that already
              // cannot act, through ice or paralysis, is not frozen again.
              if (engine::Random::intInRange(0, 2) >= 1 && victim->canAct && victim->isAlive) icingUnit(victim);
            }),
        }));
        // Runs beside the flight on the same node, with a limit of one second that battle speed
        // does not stretch.
        orb->runAction(engine::Sequence::create({engine::DelayTime::create(1.f), engine::CallFunc::create([finish] { finish(); })}));
      }
      playEffectSound("sound/se_snow.wav");
      break;
    }
    case kKirin: {
      for (const engine::RefPtr<Unit>& victim : cardVictims(*this, side)) {
        const Vec2 at = victim->getPosition();
        drawEffect(20002, at, 4000.f, 1, 1.f, 1.f, 10.f, engine::Color3B::WHITE);
        drawEffect(20003, at, static_cast<float>(victim->getLocalZOrder() + 1), 1, 1.f, 1.f, 1.f, engine::Color3B::WHITE);
        // There is no projectile, so the damage falls in the same call. A power of 50 gives a base
        // of 175 and damage from 122 to 227.
        const double amount = wholeRoll(3.5 * globalSkills.globalSkillPower[row][kKirinSlot], 0.7, 1.3);
        damageProcessUnit(victim, amount, kKirin, true, true);
        if (engine::Random::intInRange(0, 2) == 0 && victim->canAct && victim->isAlive) drawBuffUnit(victim, kBuffParalysis, 10);
      }
      playEffectSound("sound/se_spark.wav");
      break;
    }
    case kDragon: {
      using battletime::scaled;
      engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("unit/summon_dragon.plist");
      std::vector<std::string> frames;
      for (int number = 1; number <= 20; ++number) frames.push_back(formatName("summon_dragon_%02d.png", number));
      engine::Animation* flight = createFrameAnimation(frames, scaled(0.064f));
      engine::Sprite* dragon = engine::Sprite::createWithSpriteFrameName("summon_dragon_01.png");
      // The breath is started by the dragon's own action, so without the sprite the card ends
      // here.
      if (!dragon) break;
      // The place depends on enemyFrontY alone, not on the point where the card was played.
      dragon->setPosition(900, enemyFrontY + 400);
      dragon->setOpacity(0);
      dragon->setScale(2.f);
      addChild(dragon, 1100);
      const Vec2 mouth = dragon->getPosition();
      // Two timelines run together: the sprite's fade, flight and removal, and the breath, which
      // starts 0.2 battle seconds in, when the fade-in is over and the animation has run for 0.1.
      dragon->runAction(engine::Spawn::create({
          engine::Sequence::create({
              engine::FadeIn::create(scaled(0.1f)),
              engine::Animate::create(flight),
              engine::DelayTime::create(scaled(0.1f)),
              engine::FadeOut::create(scaled(0.1f)),
              engine::CallFuncN::create([this](engine::Node* node) { removeSpr(node); }),
          }),
          engine::Sequence::create({
              engine::DelayTime::create(scaled(0.2f)),
              engine::CallFunc::create([this, side, mouth] { breathStart(side, mouth, kDragon); }),
          }),
      }));
      break;
    }
    default:
      break;
  }
}
