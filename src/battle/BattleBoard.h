#pragma once
// The battle board: the layer on which one battle is simulated. It owns every fighter, battle
// object, reward box and airship of the battle, the ether pools and the battle state. The class is
// large, so its definition is split across the folders of src/battle by concern; the sections
// below follow the same split.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "battle/BattleStates.h"
#include "battle/board/BoardEther.h"
#include "battle/board/BoardViewState.h"
#include "battle/board/EffectBudgets.h"
#include "battle/board/FighterCounts.h"
#include "battle/board/GlobalSkillTally.h"
#include "battle/board/TeamDamage.h"
#include "battle/board/WaveProgress.h"
#include "battle/effects/BoardDecorations.h"
#include "battle/effects/EffectSpritePool.h"
#include "battle/fighters/FighterGrid.h"
#include "battle/global/AirPlane.h"
#include "battle/objects/BoltObject.h"
#include "battle/objects/EffectObject.h"
#include "battle/objects/EtherObject.h"
#include "battle/objects/HurricaneObject.h"
#include "battle/objects/KnifeObject.h"
#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "engine/base/RefPtr.h"
#include "engine/base/RefVector.h"
#include "engine/scene/Layer.h"
#include "engine/sheets/Animation.h"
#include "engine/sheets/Sprite.h"
#include "model/data/BattleTypes.h"
#include "model/player/Records.h"
#include "model/units/BuffObj.h"
#include "model/units/Unit.h"

namespace engine {
class ParticleSystem;
}
class BoardSceneServices;
class DataManager;
class UserData;

class BattleBoard : public engine::Layer {
 public:
  using Vec2 = engine::Vec2;

  // Node tags and depths the board's parts share.
  static constexpr int kParticleChildTag = 9020;  // the particle system a missile or effect carries
  static constexpr float kBenchY = -10000.f;      // where benched units wait, off the field
  static constexpr int kTowerClass = 92;

  // Board distance: dx and twice dy, never less than 1. Inline, as the target searches measure
  // every pair of fighters.
  static float boardDistance(Vec2 a, Vec2 b) {
    const float dx = a.x - b.x;
    const float dy = 2.f * (a.y - b.y);
    return std::max(1.f, std::sqrt(dx * dx + dy * dy));
  }
  // Plain Euclidean distance.
  static float plainDistance(Vec2 a, Vec2 b) {
    const float dx = a.x - b.x;
    const float dy = a.y - b.y;
    return std::sqrt(dx * dx + dy * dy);
  }

  // ======================= fields, in order =======================
  DataManager* dataManager = nullptr;
  UserData* userData = nullptr;
  BoardViewState view;
  float enemyFrontY = 1400.f;
  WaveProgress wave;
  int32_t nextBoardUnitId = 1;
  FighterCounts counts;
  float tickGate = 0;
  int32_t battleState = kBattleRunning;
  EffectBudgets budgets;
  BoardEther ether;
  TeamDamage teamDamage;
  GlobalSkillTally globalSkills;
  engine::RefVector<engine::Sprite> tileSprites;
  engine::RefVector<engine::Sprite> itemBoxes;  // each carries its ItemGenInfo as user data
  engine::RefVector<Unit> units;
  // The nearest-target searches' grid over `units`, and the places of the units that may draw
  // aggro (a status or the passive for it); rebuilt when Unit::searchStamp() has moved on.
  struct TargetIndex {
    FighterGrid grid;
    std::vector<int> aggro;
    std::vector<engine::Vec2> positions;
    uint64_t stamp = 0;
    size_t count = 0;  // units in it: a list changed behind the stamp's back still rebuilds
    bool built = false;
  };
  TargetIndex targetIndex;
  TargetIndex& currentTargetIndex();
  engine::RefVector<Unit> fallenUnits;
  engine::RefVector<Unit> subBosses;
  engine::RefVector<AirPlane> airships;
  engine::RefVector<EffectObject> groundEffects;
  engine::RefVector<KnifeObject> knives;
  engine::RefVector<BoltObject> bolts;
  engine::RefVector<EtherObject> etherOrbs;
  BoardSceneServices* battleScene = nullptr;  // the main screen that created the board; not owned
  engine::WeakRef<Unit> ownTower;
  engine::WeakRef<Unit> enemyTower;
  // The blood marks and damage numbers, made with the first of them.
  engine::RefPtr<BoardDecorations> decorations;

  // ======================= set-up and battle flow =======================
  bool init() override;
  void update(float dt) override;
  void getCurrentStageKey();
  void createBattleMap(int map);
  void reloadEnemyData();
  void saveAllUnitsData();
  void saveClearStageValue(bool unlockNext);
  bool isSubBossAliveCheck();
  void resetAllUnitSumDamage();
  bool isContainsResPos(Vec2 point);
  void nextSceneEvent(float dt);
  // Marks a unit the set-up made as joined and on the board, adds it and lists it in units.
  Unit* placeSetUpUnit(Unit* unit);
  // The stage, boss and sub-event opening: the wave's row, five spawns and the own tower.
  void placeStageOpening();
  // One enemy of a kind drawn from the wave's monster kinds.
  void spawnFromMonsterKinds();
  // The deposits of a mine battle.
  void placeDeposits();
  void placeBoss(int classId, Vec2 point);
  // The frame update's work by state, and the handlers of the end states.
  void updateRunning(float dt);
  bool testBattleEnd();
  void updateUnits(float dt);
  void hitWithBolts();
  void handleNextWave();
  void handleStageCleared();
  void handleSpecialWon();
  void handleTimeOver();
  void handleDefeated();
  void handleArenaResult(bool won);
  void scheduleNextScene(float delay);
  void reportWaveCleared();
  void showResultMessage(int titleText, int subtitleText);

  // ======================= battle tick =======================
  void oneSecondEvent(float dt);
  void tickGroundEffects();
  void tickEtherOrbs();
  void tickUnits();
  void tickPassivesAndKnives(Unit* unit);
  void tickSpawns();

  // ======================= fighters on the board =======================
  Unit* addJoinUnit(UnitDataInfo info, int side, bool placeOnBoard, bool newJoin);
  Unit* addJoinEnemy(int classId, int level);
  std::vector<Vec2> getEnemySpreadPos();
  int getUnitCount();
  int getJoinedUnitCount();
  Unit* getUnitFromIndex(int n);
  void allUnitIdleAction();
  int getRankAnalytics(int statistic, Unit* unit);
  ~BattleBoard() override;
  // Empties the lists of fighters and pieces; the nodes themselves stay where they are.
  void dropPieceLists();

  // ======================= board view, touches and effect budgets =======================
  void moveScreenUpdate(float dt);
  bool touchBeganCheck(Vec2 point);
  bool touchMoveCheck(Vec2 delta);
  bool touchEndCheck(Vec2 point);
  void soundEvent(float dt);
  void playEffectSound(const std::string& file);
  // The same for a name written in the code: kept once made, so that it is not built every time.
  void playEffectSound(const char* file);
  // A particle system from a plist under the budget: null when the budget is spent (unless
  // `force`), otherwise a new system already counted in budgets.particleCount; the caller places it and
  // ends it through stopParticle or removeSpr.
  engine::ParticleSystem* makeBudgetParticle(const std::string& plist, bool force = false);
  // The same for a file named in the code (its name kept once made).
  engine::ParticleSystem* makeBudgetParticle(const char* plist, bool force = false);
  void stopParticle(engine::ParticleSystem* system);
  void removeSpr(engine::Node* node);

  // ======================= action choice and targeting =======================
  void searchingTargetProcess(Unit* unit);
  void actionDoingProcess(Unit* unit);
  Unit* getTargetByCondition(Unit* unit, int condition, int param);
  Unit* getAggroTarget(Unit* unit);
  Unit* getNearTarget(Unit* unit, bool ally);
  Unit* getFarTarget(Unit* unit, bool ally);
  Unit* getOverNearTarget(Unit* unit, bool ally, float steps);
  Unit* getLowHPTarget(Unit* unit, bool ally);
  Unit* getHighHPTarget(Unit* unit, bool ally);
  Unit* getLowMaxHPTarget(Unit* unit, bool ally);
  Unit* getHighMaxHPTarget(Unit* unit, bool ally);
  Unit* getPerHPRateEnemy(Unit* unit, float percent);
  Unit* getPerHPRateOurTeam(Unit* unit, float percent);
  Unit* getPerHPRateMe(Unit* unit, float percent);
  Unit* getDieUnitEnemy(Unit* unit);
  Unit* getDieUnitOurTeam(Unit* unit);
  Unit* getDieUnitsRate(Unit* unit, int percent);
  Unit* getDebuffUnitEnemy(Unit* unit, bool debuffed);
  Unit* getDebuffUnitOurTeam(Unit* unit, bool debuffed);
  Unit* getNobuffUnitByTeam(Unit* unit, bool ownSide);
  Unit* getOurTeamSummoned(Unit* unit, bool wanted);
  Unit* getHiddenUnitEnemy(Unit* unit);
  Unit* getUndeadUnitEnemy(Unit* unit);
  Unit* getRandomTarget(Unit* unit, bool ally, float reach);
  Unit* getOurRandomTargetBuffCheck(Unit* unit, float reach, int status);
  Unit* getAliveNearEnemy(Vec2 point);
  Vec2 getNearItemBox(Vec2 point);
  Vec2 getNearEtherPos(Vec2 point);
  bool skillSearchTarget(Unit* unit);
  void getSearchingRangeUnit(Unit* unit, int steps, bool ownSide, int maxCount);
  void getSearchingAllUnit(Unit* unit, bool ownSide);

  // ======================= movement and the action chain =======================
  void toMoveAction(Unit* unit);
  void toIdleAction(Unit* unit);
  void toAttackAction(Unit* unit, int code);
  void toComebackAction(Unit* unit, int code);
  void toFallingAttack(Unit* unit, int code);
  void toFallingComeBack(Unit* unit, int code);
  Vec2 resultGoalPos(Unit* unit);
  Vec2 bestEmptyPostion(Vec2 from, Vec2 to, int depth);
  bool isExistUnitAndObjAtCurPosition(Vec2 point);
  float resultMoveSpeed(Unit* unit, Vec2 point);
  Vec2 knuckbackPosAtStart(Vec2 from, Vec2 to);
  Vec2 cutPosAtStart(Vec2 a, Vec2 b, float t);
  float getArrowAngle(Vec2 from, Vec2 to);
  float getCurrentSkillRange(Unit* unit);
  static bool sortShortDistUnits(Unit* a, Unit* b);

  // ======================= skill dispatch =======================
  void toSkillAction(Unit* unit, int code);

  // ======================= effect and sound tables =======================
  void drawEffect(int code, Vec2 position, float depth, int repeats, float scale, float scaleX, float scaleY,
                  engine::Color3B color);
  void unitDieSound(int classId);
  void drawSkillChargeEffect(Vec2 position);
  void drawRisingEff(Vec2 position);
  void drawMagicCircleEffect(Unit* unit);
  void drawWhirlWindEffect(Vec2 from, Vec2 to);
  void drawLightningLineEffect(Vec2 from, Vec2 to);
  void drawEtherBomb(Vec2 position);
  void showSkillNameSpeech(const std::string& text, Vec2 position, int fontSize, engine::Color3B color);
  // The frames of each sheet effect code, made on its first use.
  std::unordered_map<int32_t, engine::RefPtr<engine::Animation>> sheetEffectFrames;
  // The sprites of drawEffect's effects that ended, for the next ones.
  EffectSpritePool effectSprites;

  // ======================= damage and hits =======================
  double defSubDamage(Unit* attacker, Unit* victim, double amount, int code);
  double checkResourceObjDamage(Unit* attacker, Unit* victim, double amount, int code);
  // The hit with an attacker.
  void damageProcessUnit(Unit* attacker, Unit* victim, double amount, int code, bool spark);
  // The hit without one (ground effects, status ticks, global skills, airship bombs).
  void damageProcessUnit(Unit* victim, double amount, int code, bool globalSkill, bool spark);
  void damageUnit(Unit* attacker, Unit* victim, double damage, int code, bool spark);
  void damageUnit(Unit* victim, double damage, int code, bool spark);
  void toDamageAction(Unit* unit);
  void toSelfDamageAction(Unit* unit);
  void showDamageNum(double amount, Vec2 point, int side);
  BoardDecorations* boardDecorations();
  void drawBloodMark(Vec2 point);
  // The death explosion's blow: the hit with an attacker, landing although the attacker has fallen.
  void damageProcessUnitByFallen(Unit* attacker, Unit* victim, double amount, int code, bool spark);
  // The hit with an attacker once both parties passed their checks.
  void applyAttackerHit(Unit* attacker, Unit* victim, double damage, int code, bool spark);
  // The hit with an attacker: `fallenAttacker` lets a blow of an attacker that is no longer alive land.
  void hitWithAttacker(Unit* attacker, Unit* victim, double amount, int code, bool spark, bool fallenAttacker);
  // Credits damage dealt to its attacker and, for the player's side, to the quests and the team.
  void creditDamage(Unit* attacker, double damage, bool playerSide);

  // ======================= death and revival =======================
  void toDieProcess(Unit* unit);
  void toDieAction(Unit* unit);
  void removeWaitAndHide(Unit* unit);
  void removeWaitWithArena(Unit* unit);
  // True when the unit came back.
  bool resurrectionUnit(Unit* unit, bool particle);
  void resurrectionImpact(Unit* caster);
  void dischargeUnit(Unit* unit);
  // Whether revival could bring the unit back: a player class or machine that is neither a battle
  // machine, a raised skeleton, a timed clone nor a summon, on the board with a real id. Such bodies
  // never leave the field for good; they revive or, in the arena, go to the bench.
  static bool isRevivableKind(const Unit* unit);
  // The enemy rewards of a kill (ether, coins, boxes, experience), paid once the death is processed.
  void payKillRewards(Unit* unit, Unit* killer);

  // ======================= drops, currencies and ether =======================
  void dropItemBox(Vec2 point, bool boss);
  void getItemBox(engine::Sprite* box);
  void addCoinObj(Vec2 point, double amount);
  void addOrbObj(Vec2 point, double amount);
  void addCrystalObj(Vec2 point, double amount);
  void showGatherNum(int kind, double amount, Vec2 point);
  void genEtherObject(float value, Vec2 point);
  void removeEtherObj(EtherObject* orb);
  void removeEffectObj(EffectObject* effect);
  void drawEtherBall(Vec2 from, Vec2 to, std::function<void()> arrival);
  void showLevelUpMessage(Unit* unit, int levelUps);

  // ======================= healing, cures and support =======================
  void healingUnit(Unit* unit, double amount);
  void healingProcessUnit(Unit* healer, Unit* target, double amount);
  void drawHealingParticle(Vec2 point, bool force);
  void healImpact(Unit* caster);
  void selfHealImpact(Unit* caster);
  void healBottleImpact(Unit* thrower, Unit* target);
  void lightHealImpact(Unit* caster);
  void sacrificeHealImpact(Unit* caster);
  void cureImpact(Unit* caster);
  void cureAndHealImpact(Unit* caster);
  void attackUp(Unit* caster);
  void defenseUp(Unit* caster);
  void protectImpact(Unit* caster);
  void allShieldUp(Unit* caster);
  void updatBulletCharge(Unit* caster);
  void rateBuffImpact(Unit* caster, int rate, int type, int seconds);
  void lureImpact(Unit* caster, int code);
  void charmImpact(Unit* caster);
  void infectionImpact(Unit* caster, int code);
  void drawShockEnergy(Unit* caster);
  void escapeImpact(Unit* caster);
  void turnUndeadImpact(Unit* caster, int code);
  void unlockBoxImpact(Unit* caster);
  // Ends every harmful status of a unit, in the order they arrived.
  void cureHarmfulStatuses(Unit* unit);
  // A particle system under the budget at a point and depth of the board, ended after `seconds`
  // (real time); nothing when the budget is spent.
  void showTimedParticle(const std::string& plist, Vec2 position, int depth, float seconds);

  // ======================= basic hit impacts =======================
  void attackImpact(Unit* attacker, Unit* target, int code);
  void knockbackDamage(Unit* attacker, Unit* victim, int code, double amount);
  void attackIceImpact(Unit* victim, Unit* attacker, int code);
  void fallingAttackImpact(Unit* attacker, int code);
  void whirlWindImpact(Unit* attacker, int code);
  // The black hole's hit on one unit it caught.
  void blackholeHitImpact(Unit* unit);

  // ======================= status effects =======================
  void drawBuffUnit(Unit* unit, int type, int seconds);
  void removeBuffUnit(Unit* unit, BuffObj* status);
  void removeBuffUnit(Unit* unit, int type);
  void removeAllBuffUnit(Unit* unit);
  BuffObj* getBuffObject(Unit* unit, int type);
  bool isBuffCheckUnit(Unit* unit, int type, bool evenDead);
  static bool isDebuffCheckIndex(int type);
  bool isDebuffCheckUnit(Unit* unit);
  int getCurrentBulletLevel(Unit* unit);
  void drawBuffEffect(Unit* unit, int kind);
  void removeIce(Unit* unit);
  void icingUnit(Unit* unit);
  // The per-second countdown over the unit's statuses, run by the battle tick.
  void countdownBuffUnit(Unit* unit);

  // ======================= summons and transformations =======================
  void decoyAttack(Unit* caster);
  void makeBattleMachine(Unit* caster);
  void makeCastleMachine(Unit* caster);
  void recallMop(Unit* caster, int code);
  void showSummonCardEffect(int side, int skill, Vec2 point);
  void endShowCardEffUnit(int side, int skill, Vec2 point);

  // ======================= projectiles =======================
  void drawArrow(Unit* shooter, int code);
  void drawBottle(Unit* shooter, int code);
  void drawStone(Unit* shooter, int code);
  void drawBolt(Unit* shooter, int code);
  void drawBullet(Unit* shooter, int code);
  void drawKnife(Unit* shooter, int code);
  void drawFireBall(Unit* shooter, int code);
  void drawMultiShot(Unit* shooter, int code);
  void drawFrozen(Unit* shooter, int code);

  // ======================= area and special skill actions =======================
  void drawFireWall(Unit* caster, int code);
  void drawShining(Unit* caster, int code);
  void drawHurricane(Unit* caster, int code);
  void drawKnifeAround(Unit* caster, int code);
  void nextKnifeMoveFunc(engine::Node* node, KnifeObject* knife);
  void aroundUseSkill(Unit* caster, int range, bool allies, bool withSelf);
  void makeFireObject(Vec2 position, int seconds, Unit* owner);
  void makeBottleObject(Vec2 position, int kind, int seconds, Unit* owner);
  void etherGatherImpact(Unit* caster);
  void toWarpAttack(Unit* caster, int code);
  void changePassiveImpact(Unit* caster);

  // ======================= global skills =======================
  void toGlobalSkillAction(int side, int skillId);
  Unit* getHaveGlobalSkillUnit(int side, int skillId);
  int getHaveGlobalSkillUnitCount(int side, int skillId);
  void setHavingGlobalSkillUnitToDPS(int side, int skillId, double amount);
  void setHavingGlobalSkillUnitToHeal(int side, int skillId, double amount);
  void miracleSkillImpact(int side);
  void drawEarthquake(int side);
  void drawProminences(int side);
  void drawMeteor(int side);
  void toDrawRockUnit(int side, Vec2 point, int rocksLeft);
  void toAfterEarthDamage(int side, Vec2 point, int skillId);
  void toAfterProminrncesEff(int side, engine::Sprite* marker, Vec2 point, int pulsesLeft);
  void drawMeteorEnd(int side, engine::Node* meteor);

  // ======================= airships =======================
  void addJoinZeppelin(int side, int isRewardShip, int unused);
  void drawCannonBomb(AirPlane* airship, Vec2 target, int power);
  void cannonBombImpactByZeppelin(int side, engine::Sprite* bomb, double power);
  void removeAirPlaneUnit(AirPlane* airship);
  void getTouchZepplinReward(Vec2 position);
  // The airships' battle-second step, run by the battle tick.
  void airPlaneSecondEvent();

  // ======================= heavy area skills =======================
  void drawCannonSlug(Unit* shooter, int code);
  void drawCarpetBombing(Unit* shooter, int code);
  void cannonImpact(engine::Sprite* bomb, Unit* shooter, int code);
  void drawEnergyBall(Unit* shooter, int code);
  void drawEnergyBomb(engine::Node* at);
  void drawFireBomb(engine::Node* at);
  void drawBlackhole(Unit* caster);
  void breathStart(int side, Vec2 origin, int code);
  void toBreathDamage(int side, Unit* victim, int code);
  void movingHurricaneObj(HurricaneObject* hurricane, int code);
  void drawFireWallDamage(Unit* owner, Vec2 point, int code);
  void drawShiningParticle(Unit* owner, Vec2 point, int code);
  void drawLightning(Unit* caster, int code);
  void drawSunken(Unit* shooter, int code);
  void drawSunkenSkill(Unit* caster, int code);
  void corpseExplosionImpact(Unit* caster, Unit* corpse, int code);
  // Own bodies that a corpse explosion used but left lying, because they rise again: each with the
  // deaths it had, so that one death explodes once.
  struct SpentCorpse {
    engine::WeakRef<Unit> body;
    double deaths;
  };
  std::vector<SpentCorpse> spentCorpses;
  bool isSpentCorpse(Unit* body);
};
