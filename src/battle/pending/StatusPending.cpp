// Do-nothing bodies of board operations still to be built; each goes as its real one lands.
#include "battle/BattleBoard.h"

// --- summons and transformations ---
void BattleBoard::decoyAttack(Unit*) {}
void BattleBoard::makeBattleMachine(Unit*) {}
void BattleBoard::makeCastleMachine(Unit*) {}
// Nothing joins the board and the unit passed in is left unchanged, whatever the number.
void BattleBoard::recallMop(Unit*, int) {}
void BattleBoard::showSummonCardEffect(int, int, engine::Vec2) {}
void BattleBoard::endShowCardEffUnit(int, int, engine::Vec2) {}
// --- projectiles ---
void BattleBoard::drawArrow(Unit*, int) {}
void BattleBoard::drawBottle(Unit*, int) {}
void BattleBoard::drawStone(Unit*, int) {}
// Shooter and code are ignored: no BoltObject is made, so no arrival follows that could reach
// attackImpact.
void BattleBoard::drawBolt(Unit*, int) {}
void BattleBoard::drawBullet(Unit*, int) {}
// No knife is thrown and no KnifeObject is made. The knife storm does not depend on this, since
// drawKnifeAround builds its own KnifeObject.
void BattleBoard::drawKnife(Unit*, int) {}
void BattleBoard::drawFireBall(Unit*, int) {}
// Does not fall back on drawArrow or another single shot, so a multi shot fires nothing at all.
void BattleBoard::drawMultiShot(Unit*, int) {}
void BattleBoard::drawFrozen(Unit*, int) {}
// --- area and special skill actions ---
void BattleBoard::drawFireWall(Unit*, int) {}
void BattleBoard::drawShining(Unit*, int) {}
void BattleBoard::drawHurricane(Unit*, int) {}
void BattleBoard::drawKnifeAround(Unit*, int) {}
void BattleBoard::nextKnifeMoveFunc(engine::Node*, KnifeObject*) {}
void BattleBoard::aroundUseSkill(Unit*, int, bool, bool) {}
void BattleBoard::makeFireObject(engine::Vec2, int, Unit*) {}
void BattleBoard::makeBottleObject(engine::Vec2, int, int, Unit*) {}
void BattleBoard::etherGatherImpact(Unit*) {}
void BattleBoard::toWarpAttack(Unit*, int) {}
void BattleBoard::changePassiveImpact(Unit*) {}
