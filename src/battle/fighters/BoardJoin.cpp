// Putting fighters on the board: the player's units from their stored records (with the battle
// state of a resumed stage), and the enemies spawned for a wave.
#include "battle/BattleBoard.h"
#include "engine/sheets/Animate.h"
#include "engine/util/Random.h"
#include "model/data/DataManager.h"
#include "model/display/FrameNames.h"
#include "model/display/NodeParts.h"
#include "model/player/UserData.h"

namespace {

constexpr float kDeadFrameDelay = 0.064f;
const engine::Color3B kBodyGrey{100, 100, 100};

using UnitInit = bool (Unit::*)(int, int, int, engine::Vec2, int, bool);
constexpr UnitInit kUnitInit = &Unit::init;

// A body that lies on the board: its last fall frame, greyed, below the standing fighters.
void showAsBody(Unit* unit) {
  unit->hp = 0;
  if (engine::Sprite* body = unit->bodySprite) {
    body->stopAllActions();
    if (engine::Animation* fallen =
            createFrameAnimation({formatName("unit_%s_die_16.png", unit->unitKey.c_str())}, kDeadFrameDelay)) {
      body->runAction(engine::Animate::create(fallen));
    }
    body->setColor(kBodyGrey);
  }
  // Standing fighters are added at 10000 - y, so at y 300 a body gets 2500 against their 9700.
  // Among bodies, a lower y still draws in front.
  unit->setLocalZOrder(static_cast<int>(2800 - unit->getPositionY()));
}

}  // namespace

// Returns null for an empty record or a failed creation, before units is touched. With
// placeOnBoard false the unit is not added as a child and gets no saved battle state, yet it still
// enters units.
Unit* BattleBoard::addJoinUnit(UnitDataInfo info, int side, bool placeOnBoard, bool newJoin) {
  if (info.unitId == UnitDataInfo::kEmptyUnitId) return nullptr;
  Vec2 point;
  point.x = static_cast<float>(625 + engine::Random::intInRange(-200, 200));
  point.y = static_cast<float>(300 + engine::Random::intInRange(-50, 50));
  Unit* unit = createWith(kUnitInit, info.classId, side, info.unitId, point, info.level, !placeOnBoard);
  if (!unit) return nullptr;
  unit->setUnitDataInfo(info);
  unit->playStartAni(Vec2(600, 300));
  unit->isOnBoard = true;

  if (placeOnBoard) {
    addChild(unit, static_cast<int>(10000 - point.y));
    if (!newJoin && userData->resumeBattle) {
      unit->reviveCountdown = info.reviveCountdown;
      unit->isAlive = info.isAlive;
      unit->hp = info.hp;
      // A negative countdown overrides the stored life and hp: a record with -1, dead and hp 0,
      // comes back standing at maxHp, while a countdown of 0 keeps what was stored.
      if (unit->reviveCountdown < 0) {
        unit->isAlive = true;
        unit->hp = unit->maxHp;
      }
      unit->updateHpBar();
      if (!unit->isAlive) showAsBody(unit);
      for (const BuffDataInfo& status : info.buffs) drawBuffUnit(unit, status.buffType, status.buffSeconds);
    }
  }
  if (!unit->isJoined) {
    // A benched unit waits off the field and remembers where it stood.
    unit->stopAllActions();
    // Taken before the move to the bench, or the goal would be the bench itself.
    unit->goalPoint = unit->getPosition();
    unit->setPosition(0, kBenchY);
  }
  units.pushBack(unit);
  Unit::noteSearchChange();
  return unit;
}

Unit* BattleBoard::addJoinEnemy(int classId, int level) {
  wave.enemiesSpawned += 1;
  // The count has already gone up: with enemyTotal 5, calls one to five may spawn, and the sixth
  // sets allSpawned and returns null. A creation that fails below has still used up a count and an
  // id.
  if (wave.enemiesSpawned > wave.enemyTotal) {
    wave.allSpawned = true;
    return nullptr;
  }
  const int id = nextBoardUnitId++;
  Vec2 point;
  point.x = static_cast<float>(625 + engine::Random::intInRange(-150, 150));
  point.y = static_cast<float>(1400 + engine::Random::intInRange(-250, 250));
  Unit* unit = createWith(kUnitInit, classId, 2, id, point, level, false);
  if (!unit) return nullptr;
  unit->playStartAni(Vec2(300, 300));
  unit->setBestMacro();
  placeSetUpUnit(unit);
  // Two plays, then the circle removes itself; with 0 it would loop without end.
  drawEffect(20012, point + Vec2(0, 50), 10, 2, 1, 1, 1, engine::Color3B::WHITE);
  return unit;
}
