// The two roads of a hit, the damage formula around its arithmetic, and the rule of mines and towers.
#include <algorithm>

#include "battle/BattleBoard.h"
#include "battle/BoardSceneServices.h"
#include "battle/combat/CombatIds.h"
#include "battle/combat/DamageFormula.h"
#include "battle/combat/RewardAmounts.h"
#include "engine/util/Random.h"
#include "model/data/DataManager.h"

using namespace combat;

namespace {

constexpr engine::Vec2 kCaptionOffset{0, 50};
constexpr int kCaptionSize = 12;
constexpr engine::Color3B kCriticalColour{6, 193, 255};
constexpr const char* kCriticalText = "Critical!!";

// What a mine pays per hit: the ether draw's top, the two chance draws' tops, the reward's divisor.
struct MineRule {
  int classId;
  int etherTop;
  int firstChanceTop;
  int secondChanceTop;
  bool crystals;
};
constexpr MineRule kMineRules[] = {
    {kOrbMineClass, 12, 10, 4, false},
    {kCrystalMineClass, 16, 14, 6, true},
};
constexpr int kEtherFrom = 7;  // an ether draw above 6 yields that much

// Kinds 1 to 3 have an immunity passive each; other kinds fall through to false.
bool immuneToKind(const Unit* victim, int kind) {
  struct Immunity {
    int kind, passive;
  };
  constexpr Immunity kImmunities[] = {{1, kPassiveStaffImmune}, {2, kPassiveBowImmune}, {3, kPassiveBombImmune}};
  for (const Immunity& row : kImmunities) {
    if (row.kind == kind && victim->isPassiveCheck(row.passive)) return true;
  }
  return false;
}

}  // namespace

void BattleBoard::damageProcessUnit(Unit* attacker, Unit* victim, double amount, int code, bool spark) {
  hitWithAttacker(attacker, victim, amount, code, spark, false);
}

// Lets a unit that is already dead still deal its blow, as the death explosion needs.
void BattleBoard::damageProcessUnitByFallen(Unit* attacker, Unit* victim, double amount, int code, bool spark) {
  hitWithAttacker(attacker, victim, amount, code, spark, true);
}

// Both attacker routes meet here: the hit is measured by defSubDamage, credited to the attacker,
// then applied to the victim.
void BattleBoard::hitWithAttacker(Unit* attacker, Unit* victim, double amount, int code, bool spark,
                                  bool fallenAttacker) {
  if (!attacker || !attacker->isExistUnit() || !victim || !victim->isExistUnit()) return;
  // Only the living take hits: a blow on a body would pay a mine again or restart a revive wait.
  if (!victim->isAlive) return;
  // A blow of an attacker that fell meanwhile (its missile still flying) is not dealt, so it is not
  // credited either; true damage lands without its attacker.
  if (code != kTrueDamage && !attacker->isAlive && !fallenAttacker) return;

  // A unit with an owner passes the kill to that owner. This is stored before the damage lands
  // because toDieProcess reads lastAttacker to find whom to reward.
  Unit* credited = attacker->ownerUnit ? attacker->ownerUnit.get() : attacker;
  victim->lastAttacker = credited;

  if (code == kTrueDamage) {
    // For true damage this call serves the credit only; the victim receives the amount as passed
    // in, without the formula.
    const double dealt = defSubDamage(attacker, victim, amount, kTrueDamage);
    creditDamage(attacker, dealt, attacker->currentSide == kPlayerSide);
    damageUnit(victim, amount, kTrueDamage, spark);
    return;
  }
  const double dealt = defSubDamage(attacker, victim, amount, code);
  creditDamage(attacker, dealt, attacker->homeSide == kPlayerSide);
  applyAttackerHit(attacker, victim, dealt, code, spark);
}

void BattleBoard::creditDamage(Unit* attacker, double damage, bool playerSide) {
  // The attacker's own meter is set for either side; the quest goal and the team meter below take
  // the player's damage only.
  attacker->setDpsDamageValue(damage);
  if (!playerSide) return;
  if (battleScene) battleScene->updateQuestGoalValue(kGoalDamageDealt, damage);
  teamDamage.teamSecondDamage += damage;
}

void BattleBoard::damageProcessUnit(Unit* victim, double amount, int code, bool globalSkill, bool spark) {
  if (!victim || !victim->isExistUnit() || !victim->isAlive) return;
  // No attacker means no formula, so defence, block and evasion play no part. A mine swaps the
  // amount for its own small damage, while -1 leaves the amount as it was.
  const double resource = checkResourceObjDamage(nullptr, victim, amount, code);
  if (resource > 0) amount = resource;
  // The credit goes to the side opposing the victim's home side: a victim of side 2 credits side
  // 1.
  if (globalSkill) setHavingGlobalSkillUnitToDPS(3 - victim->homeSide, code, amount);
  damageUnit(victim, amount, code, spark);
}

// Not a pure calculation: it can drop mine rewards, count a critical and show captions, so call it
// once per hit.
double BattleBoard::defSubDamage(Unit* attacker, Unit* victim, double amount, int code) {
  if (!attacker || !attacker->isExistUnit() || !victim || !victim->isExistUnit()) return 0;
  const double resource = checkResourceObjDamage(attacker, victim, amount, code);
  // Mines, towers and true damage leave here without any draw of the formula. An amount of 0 or
  // less goes on to the ordinary checks.
  if (resource > 0) return resource;

  int kind = 0;
  bool kindKnown = true;
  if (code == kBasicAttack) {
    kind = attacker->attackKind;
  } else if (code < kFirstSkillCode || code > kLastFormulaCode) {
    return 0;
  } else if (const SkillInfo* entry = attacker->getSkillInfoFromSkillIndex(code)) {
    // Damage kind 4 stands for the attacker's own attack kind.
    kind = entry->damageKind == 4 ? attacker->attackKind : entry->damageKind;
  } else {
    // When the attacker has no entry for the skill, kind stays 0: defence[0] is used, but the kind
    // immunities are not consulted.
    kindKnown = false;
  }

  DamageFormulaInput in;
  in.code = code;
  in.attackUp = isBuffCheckUnit(attacker, kAttUp, false);
  in.attackDown = isBuffCheckUnit(attacker, kAttDown, false);
  in.berserker = isBuffCheckUnit(attacker, kBerserker, false);
  in.meisterOnTransformed = attacker->classId == kMeisterClass && isBuffCheckUnit(victim, kTransform, false);
  in.bulletLevel = getCurrentBulletLevel(attacker);
  in.critical = attacker->critical;
  in.attackerRank = attacker->classRank;
  in.piercesDefence = attacker->isPassiveCheck(kPassivePierce) && code >= kSkillCodesFrom;
  in.immune = (kindKnown && immuneToKind(victim, kind)) ||
              (code == kEarthquake && victim->isPassiveCheck(kPassiveQuakeImmune));
  in.victimHp = victim->hp;
  in.victimMaxHp = victim->maxHp;
  in.dodgesWhenHurt = victim->isPassiveCheck(kPassiveDodgeHurt);
  in.takesMoreWhenHurt = victim->isPassiveCheck(kPassiveHurtMore);
  in.victimRank = victim->classRank;
  // The range test guards the index into defence; a kind outside 0 to 3 meets a defence of 0.
  in.defence = kind >= 0 && kind <= 3 ? victim->defence[kind] : 0;
  in.victimTransformed = isBuffCheckUnit(victim, kTransform, false);
  in.defenceUp = isBuffCheckUnit(victim, kDefUp, false);
  in.defenceDown = isBuffCheckUnit(victim, kDefDown, false);
  in.aggro = isBuffCheckUnit(victim, kAggro, false);
  in.victimSpeed = victim->getSpeedValue();

  const DamageFormulaResult result = applyDamageFormula(in, amount);
  // The critical is drawn before block and evasion, so a hit can count as critical and show both
  // captions although it then misses.
  if (result.critical) {
    attacker->criticalHits += 1;
    showSkillNameSpeech(kCriticalText, attacker->getPosition() + kCaptionOffset, kCaptionSize, kCriticalColour);
  }
  if (result.outcome != DamageOutcome::Dealt) {
    showSkillNameSpeech(DataManager::getInstance()->getLocalStringData(kMissText),
                        victim->getPosition() + kCaptionOffset, kCaptionSize, engine::Color3B::RED);
  }
  return result.damage;
}

// A positive result replaces the formula, and -1 means the victim is an ordinary target. The hit's
// amount does not influence what a mine pays or loses.
double BattleBoard::checkResourceObjDamage(Unit* attacker, Unit* victim, double amount, int code) {
  if (!victim) return -1;
  for (const MineRule& rule : kMineRules) {
    if (victim->classId != rule.classId) continue;
    const Vec2 at = victim->getPosition();
    // The draw includes 0 and the top, so an orb mine gives ether on 7 to 12, six outcomes of
    // thirteen.
    const int ether = engine::Random::intInRange(0, rule.etherTop);
    if (ether >= kEtherFrom) genEtherObject(static_cast<float>(ether), at);
    bool reward = engine::Random::intInRange(0, rule.firstChanceTop) == 0;
    // A second chance exists only with an attacker who has the luck passive or is transformed. For
    // an orb mine it raises the odds from 1 in 11 to 3 in 11, for a crystal mine from 1 in 15 to 1
    // in 5.
    if (!reward && attacker && (attacker->isPassiveCheck(kPassiveMineLuck) || attacker->isTransformed)) {
      reward = engine::Random::intInRange(0, rule.secondChanceTop) == 0;
    }
    if (reward) {
      const float f = engine::Random::float01();
      // One prize is rolled and used twice, in the scene's mining sum and in the dropped object,
      // so the two agree.
      const double prize = rule.crystals ? mineCrystals(wave.waveReward, f) : mineOrbs(wave.waveReward, f);
      if (battleScene) battleScene->addMiningSumUi(rule.crystals, prize);
      const float dx = static_cast<float>(engine::Random::intInRange(-50, 50));
      const float dy = static_cast<float>(engine::Random::intInRange(-20, 40));
      if (rule.crystals) {
        addCrystalObj(at + Vec2(dx, dy), prize);
      } else {
        addOrbObj(at + Vec2(dx, dy), prize);
      }
    }
    // Any hit, however strong, takes 1 to 4 from a mine.
    return engine::Random::intInRange(1, 4);
  }
  if (victim->classId == kTowerClass || code == kTrueDamage) return amount;
  return -1;
}
