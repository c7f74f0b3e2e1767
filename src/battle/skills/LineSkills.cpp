// Skills laid along the line from the caster toward its target: the fire wall's pillars, the
// shining's flashes and the hurricane's path. Both positions are read once, when the skill starts.
#include "battle/BattleBoard.h"
#include "battle/objects/HurricaneObject.h"
#include "battle/objects/SheetCells.h"
#include "battle/skills/BattleTime.h"
#include "battle/skills/SkillPaths.h"
#include "engine/actions/Actions.h"
#include "engine/sheets/Animate.h"
#include "engine/sheets/TextureCache.h"

namespace {

constexpr SheetCells kPillarCells{"effect/fireBomb4.png", 128, 4, 16};

// The line skills' target: the caster's target, or the nearest enemy for a caster aimed at itself.
Unit* lineTarget(BattleBoard& board, Unit* caster) {
  if (!caster || !caster->isExistUnit()) return nullptr;
  Unit* target = caster->target.get();
  // Only a caster aimed at itself gets a new target. One with no target at all ends in null, and
  // the skill does not start. The search may find nothing either, which is why the result is
  // checked again below.
  if (target == caster) target = board.getNearTarget(caster, false);
  return target && target->isExistUnit() ? target : nullptr;
}

}  // namespace

void BattleBoard::drawFireWall(Unit* caster, int code) {
  Unit* target = lineTarget(*this, caster);
  if (!target) return;
  const engine::RefPtr<Unit> owner(caster);
  engine::Texture2D* sheet = engine::TextureCache::getInstance()->addImage(kPillarCells.image);
  const auto points = skillpaths::linePoints(caster->getPosition(), target->getPosition());
  // Counts from 1 because i also sets the delay: the first pillar waits 0.05 battle seconds and
  // the second 0.1, so the fire runs along the line. The index into the points is therefore one
  // less.
  for (int i = 1; i <= skillpaths::kLinePoints; ++i) {
    const Vec2 point = points[static_cast<size_t>(i - 1)];
    // Without the sheet an empty sprite keeps the pillar's timing and its damage.
    engine::Sprite* pillar = sheet ? engine::Sprite::createWithTexture(sheet, engine::Rect(0, 0, 128, 128)) : nullptr;
    if (!pillar) pillar = engine::Sprite::create();
    pillar->setBlendFunc(engine::BlendFunc::ADDITIVE);
    pillar->setPosition(point);
    addChild(pillar, static_cast<int>(3030.f - point.y));
    std::vector<engine::FiniteTimeAction*> steps{
        engine::DelayTime::create(battletime::scaled(0.05f * static_cast<float>(i))),
        engine::CallFunc::create([this, owner, point, code] { drawFireWallDamage(owner, point, code); }),
    };
    // The flame is optional, which is why the steps are gathered in a list. The delay and the
    // damage are already in it, so without an animation the pillar still strikes on time and is
    // then removed straight away.
    if (engine::Animation* flame = createCellAnimation(kPillarCells, battletime::scaled(0.04f))) {
      steps.push_back(engine::Animate::create(flame));
    }
    steps.push_back(engine::CallFuncN::create([this](engine::Node* node) { removeSpr(node); }));
    pillar->runAction(engine::Sequence::create(steps));
  }
}

void BattleBoard::drawShining(Unit* caster, int code) {
  Unit* target = lineTarget(*this, caster);
  if (!target) return;
  const engine::RefPtr<Unit> owner(caster);
  const auto points = skillpaths::linePoints(caster->getPosition(), target->getPosition());
  for (int i = 1; i <= skillpaths::kLinePoints; ++i) {
    const Vec2 point = points[static_cast<size_t>(i - 1)];
    engine::Sprite* flash = engine::Sprite::create("effect/shiningEff.png");
    if (!flash) flash = engine::Sprite::create();
    flash->setBlendFunc(engine::BlendFunc::ADDITIVE);
    flash->setPosition(point);
    // All flashes join the board at once and then wait their turn, so each has to start invisible
    // or it would show during its delay.
    flash->setOpacity(0);
    addChild(flash, static_cast<int>(10000.f - point.y));
    // In battle seconds, the fourth flash waits 0.1, is fully lit and calls drawShiningParticle at
    // 0.225, and has faded out at 0.475.
    flash->runAction(engine::Sequence::create({
        engine::DelayTime::create(battletime::scaled(0.025f * static_cast<float>(i))),
        engine::FadeIn::create(battletime::scaled(0.125f)),
        engine::CallFunc::create([this, owner, point, code] { drawShiningParticle(owner, point, code); }),
        engine::FadeOut::create(battletime::scaled(0.25f)),
        engine::CallFuncN::create([this](engine::Node* node) { removeSpr(node); }),
    }));
  }
}

void BattleBoard::drawHurricane(Unit* caster, int code) {
  Unit* target = lineTarget(*this, caster);
  if (!target) return;
  const float value = static_cast<float>(caster->getAttackDamageValue(code));
  // The new object starts with one reference owned by this method, which has to be released on
  // both ways out. On success that happens at the very end, once the board holds the hurricane as
  // a child.
  auto* hurricane = new HurricaneObject();
  // The amount is fixed at the cast: an attack value of 101 gives 151.5, floored to 151. Later
  // changes to the caster do not alter what is passed here.
  if (!hurricane->init(caster, battletime::wholeInt(1.5f * value), caster->currentSide)) {
    hurricane->release();
    return;
  }
  const auto points = skillpaths::linePoints(caster->getPosition(), target->getPosition());
  // Has to be filled before the first move ends, because movingHurricaneObj is given only the node
  // and the code and gets the route from the object.
  hurricane->path.assign(points.begin(), points.end());
  hurricane->setPosition(caster->getPosition());
  addChild(hurricane, static_cast<int>(3000.f - caster->getPositionY()));
  // The hurricane starts on the caster and takes 0.2 battle seconds to the first point however far
  // that is. Every later move is left to movingHurricaneObj.
  hurricane->runAction(engine::Sequence::create({
      engine::MoveTo::create(battletime::scaled(0.2f), points[0]),
      engine::CallFuncN::create([this, code](engine::Node* node) {
        movingHurricaneObj(static_cast<HurricaneObject*>(node), code);
      }),
  }));
  hurricane->release();
}
