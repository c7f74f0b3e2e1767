// The ninja's knife storm: one knife circling the caster's starting point in a widening spiral,
// step by step in real time. The battle tick applies its hits while it is active.
#include <vector>

#include "battle/BattleBoard.h"
#include "battle/objects/KnifeObject.h"
#include "battle/skills/BattleTime.h"
#include "battle/skills/SkillPaths.h"
#include "engine/actions/Actions.h"

namespace {

constexpr float kFirstStep = 0.01f;  // real seconds
constexpr float kStep = 0.12f;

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

  // The whole walk is one sequence, so that every step starts exactly where the one before ended
  // and the spiral keeps its 0.01 + 89 x 0.12 seconds at any frame rate. After each move the path
  // step drops the point reached, and ends the knife at the last one.
  std::vector<engine::FiniteTimeAction*> walk;
  walk.reserve(knife->path.size() * 2);
  for (size_t k = 0; k < knife->path.size(); ++k) {
    walk.push_back(engine::MoveTo::create(k == 0 ? kFirstStep : kStep, knife->path[k]));
    walk.push_back(engine::CallFuncN::create([this](engine::Node* node) {
      auto* self = static_cast<KnifeObject*>(node);
      nextKnifeMoveFunc(self, self);
    }));
  }
  knife->runAction(engine::Sequence::create(walk));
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
  // The next move of the walk is already under way toward the new first point.
  knife->path.erase(knife->path.begin());
}
