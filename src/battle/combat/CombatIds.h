/*
 * Plain integers that the damage routes and the death processing compare with a hit's code, a
 * unit's class, its statuses and its passives to choose a branch. The groups share one type, so
 * the compiler does not notice a status passed where a class is meant. Some tests rely on numeric
 * order rather than equality, such as the skill code range and the great boss classes, so a new
 * value has to be placed with those ranges in mind.
 */
#pragma once
// The ids the damage, death, drop and healing code of the board tests against: sides, classes,
// status codes, passives and codes of the hits.
#include <cstdint>

namespace combat {

// Sides are 1 and 2, so 3 - side gives the opponent, as the global skill credit does.
constexpr int kPlayerSide = 1;
constexpr int kEnemySide = 2;

// Hit codes.
constexpr int kBasicAttack = 70000;
// Codes from here to kLastFormulaCode go through the damage formula as skills. Other codes except
// kBasicAttack yield 0 there.
constexpr int kFirstSkillCode = 70001;
constexpr int kLastFormulaCode = 71084;
// Defence piercing starts at this code, so a skill hit of 70001 to 70999 does not pierce.
constexpr int kSkillCodesFrom = 71000;
// Lies above kLastFormulaCode on purpose of the range test: a positive amount is returned before
// that test is reached.
constexpr int kTrueDamage = 71999;
constexpr int kEarthquake = 71068;

// Classes.
constexpr int kMeisterClass = 19;
constexpr int kBattleMachineClass = 31;
constexpr int kCastleMachineClass = 32;
constexpr int kLastRevivableClass = 33;
constexpr int kSkeletonClassA = 54;
constexpr int kSkeletonClassB = 55;
constexpr int kSkeletonArcherClass = 56;
constexpr int kZombieClass = 60;
// Compared with >= on units marked as bosses; from this class up a boss pays eight portions
// instead of one.
constexpr int kFirstGreatBossClass = 87;
constexpr int kLastMonsterClass = 90;
constexpr int kTowerClass = 92;
constexpr int kOrbMineClass = 93;
constexpr int kCrystalMineClass = 94;

// Status codes.
constexpr int kPoison = 1;
constexpr int kPlague = 2;
constexpr int kAttUp = 4;
constexpr int kDefUp = 5;
constexpr int kAttDown = 7;
constexpr int kDefDown = 8;
constexpr int kExpUp = 9;
constexpr int kBulletX1 = 10;
constexpr int kBulletX5 = 14;
constexpr int kDontMov = 15;
constexpr int kDontAct = 16;
constexpr int kProtect = 17;
constexpr int kIcing = 18;
constexpr int kTransform = 19;
constexpr int kBerserker = 20;
constexpr int kInvisible = 21;
constexpr int kAggro = 22;
constexpr int kCounter = 23;
constexpr int kBleeding = 24;
constexpr int kHorror = 25;
constexpr int kRecovery = 26;
constexpr int kParalysis = 27;
constexpr int kCharm = 28;
constexpr int kUndead = 29;
constexpr int kDeathCall = 31;

// Passives.
constexpr int kPassiveCounter = 73001;
constexpr int kPassiveDeathExplosion = 73002;
constexpr int kPassiveStaffImmune = 73003;
constexpr int kPassiveBowImmune = 73004;
constexpr int kPassiveBombImmune = 73005;
constexpr int kPassiveQuakeImmune = 73006;
constexpr int kPassivePierce = 73012;
constexpr int kPassiveNoInstantKill = 73013;
constexpr int kPassiveDoubleHeal = 73025;
constexpr int kPassiveMineLuck = 73027;
constexpr int kPassiveMoreCoins = 73028;
constexpr int kPassiveMoreBoxes = 73032;
constexpr int kPassiveSureCharm = 73033;
constexpr int kPassiveSureKill = 73034;
constexpr int kPassiveLifeSteal = 73035;
constexpr int kPassiveKillHeal = 73036;
constexpr int kPassiveDodgeHurt = 73037;
constexpr int kPassiveHurtMore = 73038;

// Quest goal codes.
constexpr int kGoalKill = 1;
constexpr int kGoalBoxOpened = 3;
constexpr int kGoalUndeadKill = 5;
constexpr int kGoalBattleKills = 6;
constexpr int kGoalEther = 7;
constexpr int kGoalDamageDealt = 11;
constexpr int kGoalHealing = 12;
constexpr int kGoalDamageTaken = 13;
constexpr int kGoalGold = 15;
constexpr int kGoalOrbs = 16;
constexpr int kGoalItem = 17;
constexpr int kGoalAccessory = 18;

// Local texts.
constexpr int kMissText = 10022;
constexpr int kInstantKillText = 10024;

// Reward box limits.
constexpr size_t kMaxBoxesOnBoard = 20;
// Boxes lying on the board count together with the player's items. At 445 in all, a great boss
// drops 5 boxes instead of 8.
constexpr size_t kMaxBoxesAndItems = 450;

// The share of a hit or a maximum that life steal and the kill heal give back (single-precision 0.001).
constexpr double kLifeShare = static_cast<double>(0.001f);
// Caps the kill heal, which reaches it when the fallen unit has about 20 million maximum hit
// points.
constexpr double kMaxLifeGain = 20000;

}  // namespace combat
