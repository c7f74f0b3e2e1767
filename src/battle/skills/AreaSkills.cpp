// Area and special skill actions around one caster: collecting the units around it, gathering
// ether orbs, the warp attack and the monster's passive change.
#include <vector>

#include "battle/BattleBoard.h"
#include "battle/BoardSceneServices.h"
#include "battle/objects/EtherObject.h"
#include "battle/skills/BattleTime.h"
#include "battle/skills/SkillPaths.h"
#include "engine/actions/Actions.h"
#include "engine/effects/ParticleSystem.h"
#include "engine/sheets/SpriteFrameCache.h"
#include "engine/util/Random.h"
#include "model/data/DataManager.h"

namespace {

// Board points per step of skill range. Range 2 reaches 2 * 45 = 90 points, and a unit exactly 90
// away is still taken.
constexpr float kRangeStep = 45.f;
constexpr float kGatherReach = 135.f;
constexpr int kEtherDoublingPassive = 73024;
constexpr int kEtherGainedGoal = 7;
constexpr int kWarpSkill = 71023;
// changePassiveImpact draws an index from 0 to 3, so adding or removing an entry means changing
// that range as well.
constexpr int kChangedPassives[] = {73003, 73004, 73005, 73012};

}  // namespace

void BattleBoard::aroundUseSkill(Unit* caster, int range, bool allies, bool withSelf) {
  if (!caster || !caster->isExistUnit()) return;
  // Emptied first, so the list holds this search's units alone. A caster that fails the check
  // above keeps its earlier list.
  caster->inRangeTargets.clear();
  const float reach = static_cast<float>(range) * kRangeStep;
  for (Unit* unit : units) {
    if (!unit->isExistUnit() || !unit->isAlive) continue;
    if (boardDistance(unit->getPosition(), caster->getPosition()) > reach) continue;
    // The side is the current one, so a unit that has changed sides counts for its new side.
    // Hidden units are skipped only in a search for enemies. The caster is left out of both
    // branches, which lets withSelf add it below without a duplicate.
    const bool taken = allies ? unit != caster && unit->currentSide == caster->currentSide
                              : unit->currentSide != caster->currentSide && !unit->isHidden;
    if (taken) caster->inRangeTargets.emplace_back(unit);
  }
  if (withSelf) caster->inRangeTargets.emplace_back(caster);
}

void BattleBoard::etherGatherImpact(Unit* caster) {
  if (battleState != kBattleRunning || !caster || !caster->isExistUnit()) return;
  const Vec2 at = caster->getPosition();
  if (engine::ParticleSystem* glow = makeBudgetParticle("particle/gatherEther.plist")) {
    glow->setPosition(at);
    addChild(glow, static_cast<int>(3010.f - at.y));
    glow->runAction(engine::Sequence::create({
        engine::DelayTime::create(0.25f),
        engine::CallFunc::create([this, glow] { stopParticle(glow); }),
    }));
  }

  std::vector<engine::RefPtr<EtherObject>> gathered;
  for (EtherObject* orb : etherOrbs) {
    // Unlike the unit search above, this one is strict: an orb exactly 135 points away stays where
    // it is.
    if (orb->isActive && boardDistance(orb->getPosition(), at) < kGatherReach) gathered.emplace_back(orb);
  }
  const engine::RefPtr<Unit> gatherer(caster);
  const Vec2 arrival = at + Vec2(0, 50);
  for (const engine::RefPtr<EtherObject>& orb : gathered) {
    // Cleared at the start of the flight, not at its end, so that a second gather during the half
    // second passes over this orb and its ether is counted once.
    orb->isActive = false;
    orb->runAction(engine::Sequence::create({
        engine::MoveTo::create(0.5f, arrival),
        engine::CallFuncN::create([this, gatherer, arrival](engine::Node* node) {
          auto* landed = static_cast<EtherObject*>(node);
          // removeEtherObj may drop the last other reference to the orb, so this one keeps it
          // alive until the callback is done.
          const engine::RefPtr<EtherObject> hold(landed);
          // An orb worth 3 yields 6 for a gatherer with the doubling passive. The passive is
          // checked on arrival, not when the gather starts, and the same value goes to the unit's
          // total, the quest goal and the pool or ether ball.
          const int value = gatherer->isPassiveCheck(kEtherDoublingPassive) ? 2 * landed->etherValue : landed->etherValue;
          gatherer->etherGained += value;
          if (battleScene) battleScene->updateQuestGoalValue(kEtherGainedGoal, value);
          // The home side decides here, not the current one, so a unit that has changed sides
          // still earns for the side it came from. Outside the arena even a side 2 gatherer sends
          // its ether to the scene, with the board's offset added to the point.
          if (gatherer->homeSide == 2 && DataManager::getInstance()->BattleType == kBattleArena) {
            ether.enemyEtherPool += value;
          } else if (battleScene) {
            battleScene->drawEtherBall(arrival + view.boardPosition, value);
          }
          if (landed->sprite) landed->sprite->setVisible(false);
          removeEtherObj(landed);
        }),
    }));
  }
}

void BattleBoard::toWarpAttack(Unit* caster, int /*code*/) {
  if (!caster || !caster->isExistUnit()) return;
  Unit* target = caster->target.get();
  // Giving up has to set both states here, because toSkillAction, which carries the cast on at the
  // end of the sequence, is not reached.
  if (!target || !target->isExistUnit() || !target->isAlive) {
    caster->actionState = 0;
    caster->decisionState = 1;
    return;
  }
  const Vec2 from = caster->getPosition();
  drawEffect(20001, from, static_cast<float>(caster->getLocalZOrder() + 1), 1, 1.f, 1.f, 1.f, engine::Color3B::WHITE);
  playEffectSound("sound/se_smoke.wav");

  engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("ui/battleObject.plist");
  if (engine::Sprite* log = engine::Sprite::createWithSpriteFrameName("woodSpr.png")) {
    log->setPosition(from);
    log->setScale(0.6f);
    addChild(log, static_cast<int>(3000.f - from.y));
    log->runAction(engine::Sequence::create({
        engine::JumpBy::create(battletime::scaled(0.2f), Vec2(0, 0), 10.f, 1),
        engine::FadeOut::create(battletime::scaled(0.75f)),
        engine::CallFuncN::create([this](engine::Node* node) { removeSpr(node); }),
    }));
  }

  // Must come before the warp sequence is started: a walk still running would go on moving the
  // caster, and stopping later would cancel the warp as well.
  caster->stopAllActions();
  caster->actionState = 7;
  const Vec2 landing = skillpaths::warpLanding(from, target->getPosition());
  const engine::RefPtr<Unit> warper(caster);
  // Within three steps of 0.001 seconds the caster is squeezed to no width, moved and restored.
  // The skill comes last, so it acts from the landing point with the caster at full size.
  caster->runAction(engine::Sequence::create({
      engine::ScaleTo::create(0.001f, 0.f, 1.5f),
      engine::MoveTo::create(0.001f, landing),
      engine::ScaleTo::create(0.001f, 1.f, 1.f),
      engine::CallFunc::create([this, warper] { toSkillAction(warper, kWarpSkill); }),
  }));
  // Set at once, without waiting for the MoveTo, so that whatever reads the position before the
  // sequence has run already finds the landing point. The MoveTo then ends on the same spot.
  caster->setPosition(landing);
  drawEffect(20001, landing, static_cast<float>(caster->getLocalZOrder() + 1), 1, 1.f, 1.f, 1.f, engine::Color3B::WHITE);
}

void BattleBoard::changePassiveImpact(Unit* caster) {
  if (!caster || !caster->isExistUnit() || !caster->isAlive) return;
  // The old passives go now and the new one comes half a second later, from the particle's own
  // action, so the unit has none in between.
  caster->passiveSkills.clear();
  const Vec2 at = caster->getPosition();
  drawEffect(20021, at + Vec2(0, 50), static_cast<float>(static_cast<int>(3060.f - at.y)), 1, 1.f, 1.f, 1.f,
             engine::Color3B::WHITE);
  // Started outside the budget, but counted, since stopParticle gives its slot back.
  engine::ParticleSystem* charm = makeBudgetParticle("particle/charmEffect.plist", true);
  if (!charm) return;
  charm->setPosition(at);
  addChild(charm, 10000);
  const engine::RefPtr<Unit> holder(caster);
  charm->runAction(engine::Sequence::create({
      engine::DelayTime::create(0.5f),
      engine::CallFunc::create([this, holder] {
        const int passive = kChangedPassives[engine::Random::intInRange(0, 3)];
        // The list was emptied when the skill began, so this is normally the only entry. The draw
        // does not look at what the unit had before, so it can get the same passive again.
        holder->passiveSkills.push_back(passive);
        Unit::noteSearchChange();
        showSkillNameSpeech(DataManager::getInstance()->getLocalStringData(passive),
                            holder->getPosition() + Vec2(0, 50), 12, engine::Color3B::RED);
      }),
      engine::CallFuncN::create([this](engine::Node* node) { stopParticle(static_cast<engine::ParticleSystem*>(node)); }),
  }));
}
