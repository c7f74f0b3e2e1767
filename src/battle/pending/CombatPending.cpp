// Do-nothing bodies of board operations still to be built; each goes as its real one lands.
#include "battle/BattleBoard.h"

// --- healing, cures and support ---
void BattleBoard::healingUnit(Unit*, double) {}
void BattleBoard::healingProcessUnit(Unit*, Unit*, double) {}
void BattleBoard::drawHealingParticle(engine::Vec2, bool) {}
void BattleBoard::healImpact(Unit*) {}
void BattleBoard::selfHealImpact(Unit*) {}
// Gets the thrower first and the unit the bottle landed on second, from drawBottle's arrival, when
// both are on the same side and the code is not above kBasicAttack. It does nothing, so such a
// bottle flies, is passed to removeSpr and heals nobody.
void BattleBoard::healBottleImpact(Unit*, Unit*) {}
void BattleBoard::lightHealImpact(Unit*) {}
void BattleBoard::sacrificeHealImpact(Unit*) {}
void BattleBoard::cureImpact(Unit*) {}
void BattleBoard::cureAndHealImpact(Unit*) {}
void BattleBoard::attackUp(Unit*) {}
void BattleBoard::defenseUp(Unit*) {}
void BattleBoard::protectImpact(Unit*) {}
void BattleBoard::allShieldUp(Unit*) {}
void BattleBoard::updatBulletCharge(Unit*) {}
void BattleBoard::rateBuffImpact(Unit*, int, int, int) {}
void BattleBoard::lureImpact(Unit*, int) {}
void BattleBoard::charmImpact(Unit*) {}
void BattleBoard::infectionImpact(Unit*, int) {}
void BattleBoard::drawShockEnergy(Unit*) {}
void BattleBoard::escapeImpact(Unit*) {}
void BattleBoard::turnUndeadImpact(Unit*, int) {}
void BattleBoard::unlockBoxImpact(Unit*) {}
// --- basic hit impacts ---
void BattleBoard::attackImpact(Unit*, Unit*, int) {}
void BattleBoard::knockbackDamage(Unit*, Unit*, int, double) {}
// Takes the unit hit first and the thrower second, as drawFrozen passes them. attackImpact gets
// its two units the other way round, attacker first, so replacing one call by the other means
// swapping the arguments too.
void BattleBoard::attackIceImpact(Unit*, Unit*, int) {}
void BattleBoard::fallingAttackImpact(Unit*, int) {}
void BattleBoard::whirlWindImpact(Unit*, int) {}
void BattleBoard::blackholeHitImpact(Unit*) {}
