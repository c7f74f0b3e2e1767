// The board's side of the airships: bringing one in, its battle-second step, its bombs and their
// impact, the reward of a touch, and taking one off the board.
#include <climits>
#include <cmath>
#include <vector>

#include "battle/BattleBoard.h"
#include "battle/combat/HitRoll.h"
#include "battle/global/AirshipRules.h"
#include "battle/global/GlobalSkillRules.h"
#include "battle/global/SkillVisuals.h"
#include "engine/actions/Actions.h"
#include "engine/base/Create.h"
#include "engine/base/RefPtr.h"
#include "engine/effects/ParticleSystem.h"
#include "engine/sheets/Sprite.h"
#include "engine/sheets/SpriteFrameCache.h"
#include "engine/util/Random.h"

namespace {

constexpr int kBomberLife = 100;  // battle seconds
constexpr int kAirshipDepth = 4000;
// 2.4 x 45 in single precision: 108.0000076.
const float kBombReach = 2.4f * 45.f;

// A double truncated to an int32, saturating at the ends of the range.
int32_t truncatedInt(double value) {
  if (std::isnan(value)) return 0;
  if (value <= static_cast<double>(INT32_MIN)) return INT32_MIN;
  if (value >= static_cast<double>(INT32_MAX)) return INT32_MAX;
  return static_cast<int32_t>(value);
}

}  // namespace

void BattleBoard::addJoinZeppelin(int side, int isRewardShip, int) {
  const float x = 625.f + static_cast<float>(engine::Random::intInRange(-200, 200));
  const float y = enemyFrontY + static_cast<float>(engine::Random::intInRange(-200, 200));
  const int life = isRewardShip ? engine::Random::intInRange(8, 15) : kBomberLife;
  // The bombs keep the power of the moment the airship came, whatever its owners do later.
  const int power = truncatedInt(global_skill::power(globalSkills, side, global_skill::kAirshipSlot));
  AirPlane* airship = engine::create<AirPlane>(side, isRewardShip, power, life, Vec2(x, y));
  if (!airship) return;
  airship->setNewPosMoving();
  airship->battleScene = battleScene;
  addChild(airship, static_cast<int>(static_cast<float>(kAirshipDepth) - y));
  airships.pushBack(airship);
}

void BattleBoard::airPlaneSecondEvent() {
  std::vector<engine::RefPtr<AirPlane>> retired;
  const std::vector<engine::RefPtr<AirPlane>> ships(airships.begin(), airships.end());
  for (const auto& airship : ships) {
    if (!airship->isActive) continue;
    if (airship->isRewardShip == 1) {
      if (airship->lifeLeft <= 0) {
        airship->isActive = false;
        retired.push_back(airship);
      }
      continue;
    }
    --airship->lifeLeft;
    airship->updateAirPlaneHpBar();
    if (airship->lifeLeft <= 0) {
      airship->isActive = false;
      retired.push_back(airship);
      continue;
    }
    const int bombs = engine::Random::intInRange(0, 2);
    // Side 2's bombers aim at side 2 as well: the nearest-enemy search knows only that side.
    Unit* target = getAliveNearEnemy(airship->getPosition());
    if (!target || !target->isAlive || bombs <= 0) continue;
    const Vec2 at = target->getPosition();
    for (int i = 0; i < bombs; ++i) drawCannonBomb(airship.get(), at, airship->bombPower);
  }
  for (const auto& airship : retired) removeAirPlaneUnit(airship.get());
}

void BattleBoard::drawCannonBomb(AirPlane* airship, Vec2 target, int power) {
  if (!airship) return;
  const Vec2 start(airship->getPositionX(), airship->getPositionY() + 24.f);
  engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("ui/battleObject.plist");
  engine::Sprite* bomb = engine::Sprite::createWithSpriteFrameName("slug.png");
  if (bomb) {
    bomb->setPosition(start);
    addChild(bomb, airship->getLocalZOrder() - 100);
    const float seconds = plainDistance(start, target) * 0.004f * skill_visuals::battleSpeed();
    const int side = airship->side;  // the bomb keeps what the airship had at the drop
    bomb->runAction(engine::Sequence::create({
        engine::JumpTo::create(seconds, target, 20.f, 1),
        // The impact reads the bomb and its tail, so it comes before the bomb is taken away; a tail
        // that the impact left (the battle is over) is given back all the same.
        engine::CallFunc::create([this, side, bomb, power] {
          cannonBombImpactByZeppelin(side, bomb, static_cast<double>(power));
          if (auto* tail = dynamic_cast<engine::ParticleSystem*>(bomb->getChildByTag(skill_visuals::kTailTag))) {
            stopParticle(tail);
          }
          removeSpr(bomb);
        }),
    }));
    // The tail shows whatever the budget says, but is counted, as its stop gives it back.
    if (engine::ParticleSystem* tail = makeBudgetParticle("particle/cannonTail.plist", true)) {
      const engine::Size size = bomb->getContentSize();
      tail->setPosition(size.width * 0.5f, size.height * 0.5f);
      bomb->addChild(tail, 1, skill_visuals::kTailTag);
    }
  }
  const int flashDepth = target.y >= start.y ? static_cast<int>(start.y + 10.f) : static_cast<int>(start.y - 10.f);
  drawEffect(20007, start, static_cast<float>(flashDepth), 1, 1.f, 1.f, 1.f, engine::Color3B::WHITE);
  playEffectSound("sound/se_gunShot.wav");
}

void BattleBoard::cannonBombImpactByZeppelin(int side, engine::Sprite* bomb, double power) {
  if (!bomb || battleState != kBattleRunning) return;
  const Vec2 q = bomb->getPosition();
  playEffectSound("sound/se_flame.wav");
  drawEffect(20008, q, static_cast<float>(static_cast<int>(10000.f - q.y)), 1, 1.f, 1.f, 1.f,
             engine::Color3B::WHITE);
  if (auto* tail = dynamic_cast<engine::ParticleSystem*>(bomb->getChildByTag(skill_visuals::kTailTag))) {
    stopParticle(tail);
  }
  skill_visuals::addTimedParticle(*this, "particle/fireBallBombEff.plist", q, static_cast<int>(10000.f - q.y), 0.1f);
  if (engine::Sprite* ground = skill_visuals::addFireGround(*this, q)) {
    ground->setScaleY(0.6f);
    skill_visuals::fadeInStayOut(*this, ground, 0.f, 3.f, 2.f);
  }
  const std::vector<engine::RefPtr<Unit>> fighters(units.begin(), units.end());
  for (const auto& unit : fighters) {
    // Towers and mines are hit too.
    if (!unit->isExistUnit() || !unit->isAlive || unit->currentSide == side) continue;
    if (boardDistance(unit->getPosition(), q) > kBombReach) continue;
    const double damage = std::trunc(rollHitValue(power));
    damageProcessUnit(unit.get(), damage, global_skill::kAirship, true, true);
  }
}

void BattleBoard::removeAirPlaneUnit(AirPlane* airship) {
  if (!airship) return;
  const engine::RefPtr<AirPlane> keep(airship);
  drawEffect(20008, airship->getPosition(), static_cast<float>(kAirshipDepth), 1, 2.f, 1.f, 1.f,
             engine::Color3B::WHITE);
  airship->stopAllActions();
  airship->removeFromParent();
  airships.eraseObject(airship);
}

void BattleBoard::getTouchZepplinReward(Vec2 position) {
  const airship_rules::TouchReward reward = airship_rules::drawTouchReward(wave.waveReward);
  const double amount = static_cast<double>(reward.amount);
  switch (reward.kind) {
    case airship_rules::RewardKind::Coins: addCoinObj(position, amount); break;
    case airship_rules::RewardKind::Crystals: addCrystalObj(position, amount); break;
    case airship_rules::RewardKind::Orbs: addOrbObj(position, amount); break;
  }
}
