// Do-nothing bodies of board operations still to be built; each goes as its real one lands.
#include "battle/BattleBoard.h"

// --- status effects ---
void BattleBoard::drawBuffUnit(Unit*, int, int) {}
void BattleBoard::removeBuffUnit(Unit*, BuffObj*) {}
void BattleBoard::removeBuffUnit(Unit*, int) {}
void BattleBoard::removeAllBuffUnit(Unit*) {}
BuffObj* BattleBoard::getBuffObject(Unit*, int) { return nullptr; }
bool BattleBoard::isBuffCheckUnit(Unit*, int, bool) { return false; }
bool BattleBoard::isDebuffCheckIndex(int) { return false; }
bool BattleBoard::isDebuffCheckUnit(Unit*) { return false; }
int BattleBoard::getCurrentBulletLevel(Unit*) { return 0; }
void BattleBoard::drawBuffEffect(Unit*, int) {}
void BattleBoard::removeIce(Unit*) {}
void BattleBoard::icingUnit(Unit*) {}
void BattleBoard::countdownBuffUnit(Unit*) {}
// --- summons and transformations ---
void BattleBoard::decoyAttack(Unit*) {}
void BattleBoard::makeBattleMachine(Unit*) {}
void BattleBoard::makeCastleMachine(Unit*) {}
void BattleBoard::recallMop(Unit*, int) {}
void BattleBoard::showSummonCardEffect(int, int, engine::Vec2) {}
void BattleBoard::endShowCardEffUnit(int, int, engine::Vec2) {}
// --- projectiles ---
void BattleBoard::drawArrow(Unit*, int) {}
void BattleBoard::drawBottle(Unit*, int) {}
void BattleBoard::drawStone(Unit*, int) {}
void BattleBoard::drawBolt(Unit*, int) {}
void BattleBoard::drawBullet(Unit*, int) {}
void BattleBoard::drawKnife(Unit*, int) {}
void BattleBoard::drawFireBall(Unit*, int) {}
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
// --- status node ---
bool BuffObj::init(int, int) { return engine::Node::init(); }
std::string BuffObj::getBuffFileName(int) { return {}; }
