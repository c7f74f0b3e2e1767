// Do-nothing bodies of board operations still to be built; each goes as its real one lands.
#include "battle/BattleBoard.h"

// --- set-up and battle flow ---
bool BattleBoard::init() { return engine::Layer::init(); }
void BattleBoard::update(float) {}
void BattleBoard::getCurrentStageKey() {}
void BattleBoard::createBattleMap(int) {}
void BattleBoard::reloadEnemyData() {}
void BattleBoard::saveAllUnitsData() {}
void BattleBoard::saveClearStageValue(bool) {}
bool BattleBoard::isSubBossAliveCheck() { return false; }
void BattleBoard::resetAllUnitSumDamage() {}
bool BattleBoard::isContainsResPos(engine::Vec2) { return false; }
void BattleBoard::nextSceneEvent(float) {}
// --- battle tick ---
void BattleBoard::oneSecondEvent(float) {}
// --- fighters on the board ---
Unit* BattleBoard::addJoinUnit(UnitDataInfo, int, bool, bool) { return nullptr; }
Unit* BattleBoard::addJoinEnemy(int, int) { return nullptr; }
std::vector<engine::Vec2> BattleBoard::getEnemySpreadPos() { return {}; }
int BattleBoard::getUnitCount() { return 0; }
int BattleBoard::getJoinedUnitCount() { return 0; }
// Null for every index, so a result has to be tested before it is used.
Unit* BattleBoard::getUnitFromIndex(int) { return nullptr; }
void BattleBoard::allUnitIdleAction() {}
int BattleBoard::getRankAnalytics(int, Unit*) { return 0; }
BattleBoard::~BattleBoard() {}
// --- board view, touches and effect budgets ---
void BattleBoard::moveScreenUpdate(float) {}
bool BattleBoard::touchBeganCheck(engine::Vec2) { return false; }
bool BattleBoard::touchMoveCheck(engine::Vec2) { return false; }
bool BattleBoard::touchEndCheck(engine::Vec2) { return false; }
void BattleBoard::soundEvent(float) {}
void BattleBoard::playEffectSound(const std::string&) {}
// Returns null whatever the path or flag. Callers take that as no effect to show: drawFrozen then
// adds neither trail nor blizzard, while changePassiveImpact returns at that point, after it has
// cleared the passives.
engine::ParticleSystem* BattleBoard::makeBudgetParticle(const std::string&, bool) { return nullptr; }
void BattleBoard::stopParticle(engine::ParticleSystem*) {}
// The arrival callbacks of missiles and effects pass their finished node here. The empty body
// leaves that node as it is, still a child of its parent.
void BattleBoard::removeSpr(engine::Node*) {}
// --- battle objects ---
EffectObject::~EffectObject() = default;
// Tells only whether the node itself came up; kind, seconds, owner and point are ignored. On true,
// the fire and bottle code adds the object to the board and to groundEffects; on false it merely
// releases it.
bool EffectObject::init(int, int, Unit*, engine::Vec2) { return engine::Node::init(); }
EtherObject::~EtherObject() = default;
bool EtherObject::init(int, engine::Vec2) { return engine::Node::init(); }
BoltObject::~BoltObject() = default;
bool BoltObject::init(Unit*, int, int) { return engine::Node::init(); }
HurricaneObject::~HurricaneObject() = default;
// drawHurricane passes the caster, one and a half times its attack value rounded down, and its
// side. None of them is kept here. A false result makes the caller release the object and stop.
bool HurricaneObject::init(Unit*, int, int) { return engine::Node::init(); }
KnifeObject::~KnifeObject() = default;
bool KnifeObject::init(Unit*, int, int) { return engine::Node::init(); }
