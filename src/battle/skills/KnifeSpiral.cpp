// The ninja's knife storm: one knife circling the caster's starting point in a widening spiral,
// step by step in real time. The battle tick applies its hits while it is active.
#include "battle/BattleBoard.h"
#include "battle/objects/KnifeObject.h"
#include "battle/skills/BattleTime.h"
#include "battle/skills/SkillPaths.h"
#include "engine/actions/Actions.h"

namespace {

constexpr float kFirstStep = 0.01f;  // real seconds
constexpr float kStep = 0.12f;

engine::FiniteTimeAction* stepTo(BattleBoard& board, engine::Vec2 point, float seconds) {
  BattleBoard* on = &board;
  return engine::Sequence::create({
      engine::MoveTo::create(seconds, point),
      engine::CallFuncN::create([on](engine::Node* node) {
        auto* knife = static_cast<KnifeObject*>(node);
        on->nextKnifeMoveFunc(knife, knife);
      }),
  });
}

}  // namespace

void BattleBoard::drawKnifeAround(Unit* caster, int code) {
  if (!caster || !caster->isExistUnit()) return;
  const float value = static_cast<float>(caster->getAttackDamageValue(code));
  auto* knife = new KnifeObject();
  if (!knife->init(caster, battletime::wholeInt(1.5f * value), caster->currentSide)) {
    knife->release();
    return;
  }
  const Vec2 centre = caster->getPosition();
  knife->setPosition(centre);
  knife->path = skillpaths::knifeSpiral(centre);
  knife->runAction(stepTo(*this, knife->path.front(), kFirstStep));
  knives.pushBack(knife);
  addChild(knife, static_cast<int>(3050.f - knife->getPositionY()));
  knife->release();
}

void BattleBoard::nextKnifeMoveFunc(engine::Node* /*node*/, KnifeObject* knife) {
  if (!knife) return;
  const engine::RefPtr<KnifeObject> hold(knife);
  if (knife->path.size() < 2) {
    knife->isActive = false;
    knives.eraseObject(knife);
    removeSpr(knife);
    return;
  }
  knife->path.erase(knife->path.begin());
  knife->runAction(stepTo(*this, knife->path.front(), kStep));
}
