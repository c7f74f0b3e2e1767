// Do-nothing bodies of board operations still to be built; each goes as its real one lands.
#include "battle/BattleBoard.h"

// --- global skills ---
void BattleBoard::toGlobalSkillAction(int, int) {}
// Null for every pair of arguments, which agrees with the 0 from getHaveGlobalSkillUnitCount.
// Change the two together, so that a count above 0 never comes with no unit.
Unit* BattleBoard::getHaveGlobalSkillUnit(int, int) { return nullptr; }
int BattleBoard::getHaveGlobalSkillUnitCount(int, int) { return 0; }
void BattleBoard::setHavingGlobalSkillUnitToDPS(int, int, double) {}
void BattleBoard::setHavingGlobalSkillUnitToHeal(int, int, double) {}
void BattleBoard::miracleSkillImpact(int) {}
void BattleBoard::drawEarthquake(int) {}
void BattleBoard::drawProminences(int) {}
void BattleBoard::drawMeteor(int) {}
void BattleBoard::toDrawRockUnit(int, engine::Vec2, int) {}
void BattleBoard::toAfterEarthDamage(int, engine::Vec2, int) {}
void BattleBoard::toAfterProminrncesEff(int, engine::Sprite*, engine::Vec2, int) {}
void BattleBoard::drawMeteorEnd(int, engine::Node*) {}
// --- airships ---
void BattleBoard::addJoinZeppelin(int, int, int) {}
void BattleBoard::drawCannonBomb(AirPlane*, engine::Vec2, int) {}
void BattleBoard::cannonBombImpactByZeppelin(int, engine::Sprite*, double) {}
void BattleBoard::removeAirPlaneUnit(AirPlane*) {}
void BattleBoard::getTouchZepplinReward(engine::Vec2) {}
void BattleBoard::airPlaneSecondEvent() {}
// --- heavy area skills ---
void BattleBoard::drawCannonSlug(Unit*, int) {}
void BattleBoard::drawCarpetBombing(Unit*, int) {}
void BattleBoard::cannonImpact(engine::Sprite*, Unit*, int) {}
void BattleBoard::drawEnergyBall(Unit*, int) {}
void BattleBoard::drawEnergyBomb(engine::Node*) {}
void BattleBoard::drawFireBomb(engine::Node*) {}
void BattleBoard::drawBlackhole(Unit*) {}
void BattleBoard::breathStart(int, engine::Vec2, int) {}
void BattleBoard::toBreathDamage(int, Unit*, int) {}
// drawHurricane calls this once, when the hurricane has reached the first of its line points. Its
// path still holds all the points then, including the one just reached. The empty body neither
// moves the object on nor takes it off the board.
void BattleBoard::movingHurricaneObj(HurricaneObject*, int) {}
// Runs once per pillar of drawFireWall, after that pillar's delay, with the caster, the pillar's
// own point and the skill code.
void BattleBoard::drawFireWallDamage(Unit*, engine::Vec2, int) {}
// Each flash of drawShining calls this between its fade-in and its fade-out, so it runs when the
// flash is at its brightest.
void BattleBoard::drawShiningParticle(Unit*, engine::Vec2, int) {}
void BattleBoard::drawLightning(Unit*, int) {}
void BattleBoard::drawSunken(Unit*, int) {}
void BattleBoard::drawSunkenSkill(Unit*, int) {}
void BattleBoard::corpseExplosionImpact(Unit*, Unit*, int) {}
// --- airship node ---
AirPlane::AirPlane() = default;
AirPlane::~AirPlane() = default;
bool AirPlane::init() { return engine::Node::init(); }
// Drops all five arguments and returns what the parameterless init returns, so a plane comes up as
// a bare node whatever it is given.
bool AirPlane::init(int, int, int, int, engine::Vec2) { return init(); }
void AirPlane::setInitAni() {}
void AirPlane::setFlyAni(int) {}
void AirPlane::updateAirPlaneHpBar() {}
void AirPlane::setNewPosMoving() {}
void AirPlane::setMovePlane(engine::Vec2) {}
void AirPlane::btnClickCallback(engine::Ref*) {}
