// Do-nothing bodies of board operations still to be built; each goes as its real one lands.
#include "battle/BattleBoard.h"

// --- action choice and targeting ---
void BattleBoard::searchingTargetProcess(Unit*) {}
void BattleBoard::actionDoingProcess(Unit*) {}
// The searches from here to getAliveNearEnemy answer null whatever unit or filter is passed, so
// callers must cope with having no target; resultGoalPos, for one, uses goalPoint for a unit
// without one.
Unit* BattleBoard::getTargetByCondition(Unit*, int, int) { return nullptr; }
Unit* BattleBoard::getAggroTarget(Unit*) { return nullptr; }
Unit* BattleBoard::getNearTarget(Unit*, bool) { return nullptr; }
Unit* BattleBoard::getFarTarget(Unit*, bool) { return nullptr; }
Unit* BattleBoard::getOverNearTarget(Unit*, bool, float) { return nullptr; }
Unit* BattleBoard::getLowHPTarget(Unit*, bool) { return nullptr; }
Unit* BattleBoard::getHighHPTarget(Unit*, bool) { return nullptr; }
Unit* BattleBoard::getLowMaxHPTarget(Unit*, bool) { return nullptr; }
Unit* BattleBoard::getHighMaxHPTarget(Unit*, bool) { return nullptr; }
Unit* BattleBoard::getPerHPRateEnemy(Unit*, float) { return nullptr; }
Unit* BattleBoard::getPerHPRateOurTeam(Unit*, float) { return nullptr; }
Unit* BattleBoard::getPerHPRateMe(Unit*, float) { return nullptr; }
Unit* BattleBoard::getDieUnitEnemy(Unit*) { return nullptr; }
Unit* BattleBoard::getDieUnitOurTeam(Unit*) { return nullptr; }
Unit* BattleBoard::getDieUnitsRate(Unit*, int) { return nullptr; }
Unit* BattleBoard::getDebuffUnitEnemy(Unit*, bool) { return nullptr; }
Unit* BattleBoard::getDebuffUnitOurTeam(Unit*, bool) { return nullptr; }
Unit* BattleBoard::getNobuffUnitByTeam(Unit*, bool) { return nullptr; }
Unit* BattleBoard::getOurTeamSummoned(Unit*, bool) { return nullptr; }
Unit* BattleBoard::getHiddenUnitEnemy(Unit*) { return nullptr; }
Unit* BattleBoard::getUndeadUnitEnemy(Unit*) { return nullptr; }
Unit* BattleBoard::getRandomTarget(Unit*, bool, float) { return nullptr; }
Unit* BattleBoard::getOurRandomTargetBuffCheck(Unit*, float, int) { return nullptr; }
Unit* BattleBoard::getAliveNearEnemy(engine::Vec2) { return nullptr; }
// The return type has no way to say that nothing was found: the value-initialised point looks the
// same as a real find at those coordinates.
engine::Vec2 BattleBoard::getNearItemBox(engine::Vec2) { return {}; }
engine::Vec2 BattleBoard::getNearEtherPos(engine::Vec2) { return {}; }
bool BattleBoard::skillSearchTarget(Unit*) { return false; }
void BattleBoard::getSearchingRangeUnit(Unit*, int, bool, int) {}
void BattleBoard::getSearchingAllUnit(Unit*, bool) {}
// --- movement and the action chain ---
void BattleBoard::toMoveAction(Unit*) {}
// Neither starts an action nor sets decisionState, so after an idle step that ends here it is
// decisionReadyCallback that hands the unit back to the action choice.
void BattleBoard::toIdleAction(Unit*) {}
// This body and the three after it leave the unit's running actions and actionState as they were.
void BattleBoard::toAttackAction(Unit*, int) {}
void BattleBoard::toComebackAction(Unit*, int) {}
void BattleBoard::toFallingAttack(Unit*, int) {}
void BattleBoard::toFallingComeBack(Unit*, int) {}
engine::Vec2 BattleBoard::resultGoalPos(Unit*) { return {}; }
engine::Vec2 BattleBoard::bestEmptyPostion(engine::Vec2, engine::Vec2, int) { return {}; }
bool BattleBoard::isExistUnitAndObjAtCurPosition(engine::Vec2) { return false; }
float BattleBoard::resultMoveSpeed(Unit*, engine::Vec2) { return 0; }
engine::Vec2 BattleBoard::knuckbackPosAtStart(engine::Vec2, engine::Vec2) { return {}; }
engine::Vec2 BattleBoard::cutPosAtStart(engine::Vec2, engine::Vec2, float) { return {}; }
float BattleBoard::getArrowAngle(engine::Vec2, engine::Vec2) { return 0; }
float BattleBoard::getCurrentSkillRange(Unit*) { return 0; }
// As a sort comparator, false for every pair is still a valid ordering: it calls all units equal,
// so sorting is well defined but the resulting order says nothing about distance.
bool BattleBoard::sortShortDistUnits(Unit*, Unit*) { return false; }
// --- skill dispatch ---
void BattleBoard::toSkillAction(Unit*, int) {}
// --- effect and sound tables ---
void BattleBoard::drawEffect(int, engine::Vec2, float, int, float, float, float, engine::Color3B) {}
// The sound and effect bodies here draw no random numbers and change no state, so calling them
// cannot alter the course of a battle.
void BattleBoard::unitDieSound(int) {}
void BattleBoard::drawSkillChargeEffect(engine::Vec2) {}
void BattleBoard::drawRisingEff(engine::Vec2) {}
void BattleBoard::drawMagicCircleEffect(Unit*) {}
void BattleBoard::drawWhirlWindEffect(engine::Vec2, engine::Vec2) {}
void BattleBoard::drawLightningLineEffect(engine::Vec2, engine::Vec2) {}
void BattleBoard::drawEtherBomb(engine::Vec2) {}
// The text is taken by reference and not kept, so a temporary string may be passed.
void BattleBoard::showSkillNameSpeech(const std::string&, engine::Vec2, int, engine::Color3B) {}
