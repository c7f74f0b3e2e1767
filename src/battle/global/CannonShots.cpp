// The cannon: single shots and volleys of slugs that fly in an arc and explode where they land,
// hurting everyone of the other side around; two skills add fire patches or poison.
#include <algorithm>
#include <vector>

#include "battle/BattleBoard.h"
#include "battle/global/SkillVisuals.h"
#include "engine/actions/Actions.h"
#include "engine/base/RefPtr.h"
#include "engine/sheets/Sprite.h"
#include "engine/sheets/SpriteFrameCache.h"
#include "engine/util/Random.h"

namespace {

constexpr int kFireShell = 71032;    // lays fire patches around the explosion
constexpr int kPoisonShell = 71033;  // poisons whoever it hits
constexpr int kPoison = 1;
constexpr int kPoisonSeconds = 10;
constexpr int kPatchTries = 6;
// 2.4 x 45 in single precision: 108.0000076.
const float kBlastReach = 2.4f * 45.f;

// Scatters the aim by up to 20 sideways and 10 up or down, rolled anew for each slug.
engine::Vec2 landingNear(engine::Vec2 target) {
  const float dx = static_cast<float>(engine::Random::intInRange(-20, 20));
  const float dy = static_cast<float>(engine::Random::intInRange(-10, 10));
  return engine::Vec2(target.x + dx, target.y + dy);
}

// One slug from `start` to a point near the target, exploding on landing.
void launchSlug(BattleBoard& board, Unit* shooter, engine::Vec2 start, engine::Vec2 target, int code) {
  // Fixed at launch: a target that walks on during the flight is not followed, and the blast hits
  // whoever is near this point when the slug lands.
  const engine::Vec2 landing = landingNear(target);
  engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("ui/battleObject.plist");
  engine::Sprite* slug = engine::Sprite::createWithSpriteFrameName("slug.png");
  if (!slug) return;
  slug->setPosition(start);
  // Depth grows as y falls, and the lower end of the arc sets it for the whole flight: a shot from
  // y 600 to y 300 gets 10000 - 300 = 9700.
  board.addChild(slug, static_cast<int>(10000.f - std::min(start.y, landing.y)));
  BattleBoard* owner = &board;
  // Keeps the shooter's object alive until the landing even if it leaves the board meanwhile;
  // cannonImpact then decides whether it still counts.
  const engine::RefPtr<Unit> holder(shooter);
  // The flight lasts equally long whatever the distance; only battleSpeed changes it. The jump
  // must come first, as the impact takes its centre from the slug's final position.
  slug->runAction(engine::Sequence::create({
      engine::JumpTo::create(0.8f * skill_visuals::battleSpeed(), landing, 120.f, 1),
      // The explosion reads the slug where it landed, before the slug is taken away.
      engine::CallFunc::create([owner, slug, holder, code] {
        owner->cannonImpact(slug, holder.get(), code);
        owner->removeSpr(slug);
      }),
  }));
}

}  // namespace

// Fires one slug at the shooter's current target. The code is only carried along here; what it
// adds to the blast is decided in cannonImpact.
void BattleBoard::drawCannonSlug(Unit* shooter, int code) {
  if (!shooter || !shooter->isExistUnit()) return;
  Unit* target = shooter->target.get();
  if (!target || !target->isExistUnit()) return;
  const Vec2 start(shooter->getPositionX(), shooter->getPositionY() + 24.f);
  drawEffect(20015, start, static_cast<float>(shooter->getLocalZOrder() + 1), 1, 1.f, 1.f, 1.f,
             engine::Color3B::WHITE);
  launchSlug(*this, shooter, start, target->getPosition(), code);
  playEffectSound("sound/se_gunShot.wav");
}

void BattleBoard::drawCarpetBombing(Unit* shooter, int code) {
  if (!shooter || !shooter->isExistUnit()) return;
  const Vec2 start = shooter->getPosition();
  drawEffect(20015, start, static_cast<float>(shooter->getLocalZOrder() + 1), 1, 1.f, 1.f, 1.f,
             engine::Color3B::WHITE);
  // A copy, so the loop does not depend on inRangeTargets staying unchanged. Each living target
  // gets its own slug and scatter, so a fighter near several landing points is hit once by each
  // blast.
  const std::vector<engine::RefPtr<Unit>> targets = shooter->inRangeTargets;
  for (const auto& target : targets) {
    if (target && target->isExistUnit() && target->isAlive) launchSlug(*this, shooter, start, target->getPosition(), code);
  }
  playEffectSound("sound/se_meteorBomb.wav");
}

void BattleBoard::cannonImpact(engine::Sprite* bomb, Unit* shooter, int code) {
  // If the battle has ended or the shooter is gone by the landing, the slug does nothing: no
  // sound, fire or damage. The caller still removes the sprite.
  if (battleState != kBattleRunning || !bomb || !shooter || !shooter->isExistUnit()) return;
  const Vec2 q = bomb->getPosition();
  playEffectSound("sound/se_flame.wav");
  drawEffect(20015, q, static_cast<float>(static_cast<int>(3100.f - q.y)), 1, 1.f, 1.f, 1.f, engine::Color3B::WHITE);
  skill_visuals::addTimedParticle(*this, "particle/fireBallBombEff.plist", q, static_cast<int>(10000.f - q.y), 0.1f);
  if (engine::Sprite* ground = skill_visuals::addFireGround(*this, q)) {
    ground->setScaleY(0.6f);
    skill_visuals::fadeInStayOut(*this, ground, 0.f, 3.f, 2.f);
  }

  // The shooter is read again for each fighter's side test and later for the fire patches, so it
  // has to outlive the hits in between.
  const engine::RefPtr<Unit> keep(shooter);
  // The copy holds its own references, so the loop stays valid if a hit changes units.
  const std::vector<engine::RefPtr<Unit>> fighters(units.begin(), units.end());
  for (const auto& unit : fighters) {
    // Towers and mines are hit too.
    if (!unit->isExistUnit() || !unit->isAlive || unit->currentSide == shooter->currentSide) continue;
    // Distance only decides in or out: a fighter at 10 and one at 100 get the same attackImpact
    // call.
    if (boardDistance(unit->getPosition(), q) > kBlastReach) continue;
    attackImpact(shooter, unit.get(), code);
    if (code == kPoisonShell) drawBuffUnit(unit.get(), kPoison, kPoisonSeconds);
  }

  if (code == kFireShell) {
    drawEffect(20008, q, 3000.f, 1, 1.f, 2.f, 1.5f, engine::Color3B::WHITE);
    for (int i = 0; i < kPatchTries; ++i) {
      // A coin toss for each try: six tries lay three patches on average, and anything from none
      // to six can happen. A failed toss draws no offset or duration.
      if (engine::Random::intInRange(0, 1) != 0) continue;
      const float dx = static_cast<float>(engine::Random::intInRange(-60, 60));
      const float dy = static_cast<float>(engine::Random::intInRange(-30, 30));
      const int seconds = engine::Random::intInRange(10, 15);
      makeFireObject(Vec2(q.x + dx, q.y + dy), seconds, shooter);
    }
  } else if (code == kPoisonShell) {
    drawEffect(20008, q, 3000.f, 1, 1.f, 2.f, 1.5f, engine::Color3B::GREEN);
  }
}
