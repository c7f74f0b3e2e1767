// Fighters that skills put on the board: the royal guard's decoys, the meister's battle machine and
// castle form, and the necromancer's skeletons raised from a fallen body.
#include "battle/BattleBoard.h"
#include "model/data/DataManager.h"
#include "model/units/StatusTable.h"

namespace {

constexpr int kBattleMachineClass = 31;
constexpr int kSkeletonClass = 54;
constexpr int kDecoySeconds = 20;
constexpr uint8_t kDecoyOpacity = 180;
constexpr int kCastleFormSeconds = 50;

// Where the eight decoys stand around the guard: an ellipse twice as wide as high.
constexpr engine::Vec2 kDecoyOffsets[] = {{0, -30}, {-30, -15}, {-60, 0}, {-30, 15},
                                          {0, 30},  {30, 15},   {60, 0},  {30, -15}};

int boardDepth(engine::Vec2 point) { return static_cast<int>(3000.f - point.y); }

// A new fighter of the caster's side and level at a point, with the board's next id; not yet placed.
engine::RefPtr<Unit> makeFighter(BattleBoard& board, int classId, Unit* caster, engine::Vec2 point) {
  engine::RefPtr<Unit> unit;
  auto* made = new Unit();
  if (made->init(classId, caster->currentSide, board.nextBoardUnitId++, point, caster->level, false)) unit = made;
  made->release();
  if (unit) {
    unit->setResetMacro();
    unit->ownerUnit = caster;
  }
  return unit;
}

void join(BattleBoard& board, Unit* unit) {
  board.units.pushBack(unit);
  Unit::noteSearchChange();
  unit->isJoined = true;
  unit->isOnBoard = true;
}

// The battle machine and the skeletons: summoned, facing away from their side's base, with a puff.
void placeSummon(BattleBoard& board, int classId, Unit* caster, engine::Vec2 point) {
  engine::RefPtr<Unit> summon = makeFighter(board, classId, caster, point);
  if (!summon) return;
  summon->isSummoned = true;
  const engine::Vec2 ahead = summon->currentSide == 1 ? engine::Vec2(100, 100) : engine::Vec2(-100, -100);
  summon->playStartAni(summon->getPosition() + ahead);
  board.addChild(summon, boardDepth(point));
  board.drawEffect(20001, point, static_cast<float>(summon->getLocalZOrder() + 1), 1, 1.f, 1.f, 1.f,
                   engine::Color3B::WHITE);
  join(board, summon);
}

}  // namespace

void BattleBoard::decoyAttack(Unit* caster) {
  if (!caster || !caster->isExistUnit() || battleState != kBattleRunning) return;
  const Vec2 origin = caster->getPosition();
  drawEffect(20021, origin + Vec2(0, 50), static_cast<float>(caster->getLocalZOrder() + 61), 1, 1.5f, 1.f, 1.f,
             engine::Color3B::WHITE);
  for (const Vec2& offset : kDecoyOffsets) {
    engine::RefPtr<Unit> clone = makeFighter(*this, caster->classId, caster, origin + offset);
    if (!clone) continue;
    clone->isTimed = true;
    clone->reviveCountdown = kDecoySeconds;
    clone->playStartAni(Vec2(300, 300));
    if (clone->bodySprite) clone->bodySprite->setOpacity(kDecoyOpacity);
    addChild(clone, boardDepth(clone->getPosition()));
    join(*this, clone);
  }
}

void BattleBoard::makeBattleMachine(Unit* caster) {
  if (!caster || !caster->isExistUnit() || !caster->isAlive) return;
  playEffectSound("sound/se_mechanical.wav");
  placeSummon(*this, kBattleMachineClass, caster, caster->goalPoint);
}

void BattleBoard::makeCastleMachine(Unit* caster) {
  if (!caster || !caster->isExistUnit() || !caster->isAlive) return;
  playEffectSound("sound/se_mechanical.wav");
  drawEffect(20001, caster->getPosition(), static_cast<float>(caster->getLocalZOrder() + 1), 1, 1.f, 1.f, 1.f,
             engine::Color3B::WHITE);
  drawBuffUnit(caster, kBuffTransform, kCastleFormSeconds);
  toIdleAction(caster);
  caster->decisionState = 1;
}

void BattleBoard::recallMop(Unit* caster, int /*code*/) {
  if (!caster || !caster->isExistUnit()) return;
  const engine::RefPtr<Unit> body = caster->target.get();
  if (!body || !body->isExistUnit() || body->isAlive) return;
  const Vec2 point = body->getPosition();
  placeSummon(*this, kSkeletonClass, caster, point);
  placeSummon(*this, kSkeletonClass, caster, point);

  if (DataManager::getInstance()->BattleType == kBattleArena) {
    removeWaitWithArena(body);
    return;
  }
  // Only a body that would leave the board anyway goes now; one of the player's own fighters still
  // waits for its revival.
  const bool revivableOwn = body->homeSide == 1 && !body->isSummoned && !body->isTimed;
  if (!revivableOwn) removeWaitAndHide(body);
}
