// The hit itself, in its two forms: on-hit effects, shields, freezing, boss boxes, the reaction, life
// steal, experience, the sound, the spark, the number and the blood mark.
#include <algorithm>
#include <array>

#include "battle/BattleBoard.h"
#include "battle/BoardSceneServices.h"
#include "battle/combat/CombatIds.h"
#include "engine/actions/Actions.h"
#include "engine/util/Random.h"
#include "model/data/DataManager.h"
#include "model/player/UserData.h"

using namespace combat;

namespace {

// Strings made once: every hit plays one.
const std::array<std::string, 3> kHitSounds = {"sound/se_hitEffect1.wav", "sound/se_hitEffect2.wav",
                                               "sound/se_hitEffect3.wav"};
constexpr const char* kPoisonSound = "sound/se_poison.wav";
constexpr int kSparkEffect = 20016;
constexpr engine::Vec2 kCaptionOffset{0, 50};
constexpr int kCaptionSize = 12;
constexpr engine::Color3B kInstantKillColour{6, 193, 255};

// Statuses a skill lays on what it hits.
struct OnHitStatus {
  int code;
  int status;
  int seconds;
  bool poisonSound;
  // With this set, a boss is left without the status, but the hit itself goes on.
  bool sparesBosses;
};
constexpr std::array<OnHitStatus, 6> kOnHitStatuses = {{
    {71006, kPoison, 5, true, false},
    {71015, kParalysis, 5, true, false},
    {71039, kHorror, 5, true, false},
    {71041, kBleeding, 10, true, false},
    {71061, kDontAct, 3, false, false},
    {71040, kDeathCall, 10, false, true},
}};
constexpr int kPullCode = 71060;
constexpr float kPullSeconds = 0.2f;
// The distance from the attacker at which a pulled victim ends up.
constexpr float kPullGap = 20.f;
constexpr int kPullHoldSeconds = 2;
constexpr std::array<int, 2> kInstantKillCodes = {71016, 71029};
constexpr double kInstantKillShare = 1.5;

constexpr std::array<int, 7> kGlobalSkillCodes = {71052, 71054, 71055, 71056, 71068, 71069, 71070};

constexpr int kLastBossPhase = 4;
constexpr float kBossPhaseStep = 0.2f;

bool contains(const auto& list, int value) { return std::find(list.begin(), list.end(), value) != list.end(); }

}  // namespace

// The form with an attacker: both units must exist and be alive before anything of the hit is
// applied.
void BattleBoard::damageUnit(Unit* attacker, Unit* victim, double damage, int code, bool spark) {
  if (!attacker || !attacker->isExistUnit() || !victim || !victim->isExistUnit()) return;
  if (!attacker->isAlive || !victim->isAlive) return;
  applyAttackerHit(attacker, victim, damage, code, spark);
}

void BattleBoard::applyAttackerHit(Unit* attacker, Unit* victim, double damage, int code, bool spark) {
  // An instant kill raises damage further down; experience is still counted from this original
  // amount.
  const double received = damage;
  DataManager* data = DataManager::getInstance();

  // --- the skill's on-hit effect ---
  for (const OnHitStatus& row : kOnHitStatuses) {
    if (row.code != code) continue;
    if (row.sparesBosses && victim->isBoss) break;
    drawBuffUnit(victim, row.status, row.seconds);
    if (row.poisonSound) playEffectSound(kPoisonSound);
  }
  if (code == kPullCode) {
    // Any walk or other movement of the victim must stop, or it would compete with the pull.
    victim->stopAllActions();
    victim->actionState = 1;
    const Vec2 from = attacker->getPosition();
    const Vec2 to = victim->getPosition();
    const float distance = plainDistance(from, to);
    // The goal lies 20 from the attacker on the line to the victim: attacker at (0, 0) and victim
    // at (100, 0) give (20, 0). A victim closer than 20 is pushed out to that distance, and
    // distance 0 is kept out of the division.
    const Vec2 goal = distance > 0 ? from + (to - from) * (kPullGap / distance) : from;
    engine::RefPtr<Unit> pulled(victim);
    engine::RefPtr<BattleBoard> board(this);
    // The hold is laid only when the move has ended, so the victim arrives first and is then kept
    // in place.
    victim->runAction(engine::Sequence::create(
        {engine::MoveTo::create(kPullSeconds * data->battleSpeed, goal),
         engine::CallFunc::create([board, pulled] { board->drawBuffUnit(pulled.get(), kDontMov, kPullHoldSeconds); })}));
  }
  if (contains(kInstantKillCodes, code)) {
    // One draw in three succeeds, and the passive makes up for a failed one. The draw comes first
    // and is made even for a unit with the passive.
    const bool lucky = engine::Random::intInRange(0, 2) == 0 || attacker->isPassiveCheck(kPassiveSureKill);
    const bool killable = !victim->isBoss && victim->classId <= kLastMonsterClass &&
                          !victim->isPassiveCheck(kPassiveNoInstantKill);
    const Vec2 caption = victim->getPosition() + kCaptionOffset;
    if (lucky && killable) {
      // One and a half times the maximum health: a victim with 200 takes 300. Without luck, or
      // against a victim that cannot be killed this way, the normal damage stays and the miss
      // caption is shown.
      damage = kInstantKillShare * victim->maxHp;
      showSkillNameSpeech(data->getLocalStringData(kInstantKillText), caption, kCaptionSize, kInstantKillColour);
    } else {
      showSkillNameSpeech(data->getLocalStringData(kMissText), caption, kCaptionSize, engine::Color3B::RED);
    }
  }

  // --- a shield takes the whole hit ---
  if (isBuffCheckUnit(victim, kProtect, false) && victim->shieldPoints > 0) {
    // The hit that breaks the shield is still swallowed whole: 50 damage against 10 points removes
    // the buff and none of it reaches the health. The return also skips reaction, experience,
    // sound and number, while statuses laid above remain.
    victim->shieldPoints -= damage;
    if (victim->shieldPoints <= 0) removeBuffUnit(victim, kProtect);
    return;
  }

  const bool ownVictim = victim->currentSide == kPlayerSide;
  // Only a hit the frozen victim survives is handled here; a deadly one takes the other branch,
  // where the reaction leads to its death.
  if (victim->isAlive && victim->controlState == 1 && victim->hp > damage) {
    // Frozen: the hit lands but the victim stays put, and a boss drops nothing.
    victim->controlState = 2;
    if (victim->bodySprite) victim->bodySprite->stopAllActions();
    victim->setDamage(damage);
    if (ownVictim && battleScene) battleScene->updateQuestGoalValue(kGoalDamageTaken, damage);
  } else {
    victim->setDamage(damage);
    if (ownVictim && battleScene) battleScene->updateQuestGoalValue(kGoalDamageTaken, damage);
    // Each threshold passed moves the next one down by a fifth of the maximum health. With 1000
    // health, phases 1 to 4 set it to 800, 600, 400 and 200. One hit advances one phase at most,
    // however much health it takes.
    if (victim->currentSide == kEnemySide && victim->isBoss && victim->hp < victim->bossPhaseHp &&
        victim->bossPhase <= kLastBossPhase) {
      const int phase = victim->bossPhase;
      victim->bossPhase = phase + 1;
      const double share = kBossPhaseStep * static_cast<float>(phase);
      victim->bossPhaseHp = victim->maxHp - victim->maxHp * share;
      const size_t boxes = itemBoxes.size();
      // Both limits must leave room: boxes on the board, and boxes together with the items already
      // owned. The phase has moved on even when no box is dropped.
      if (boxes < kMaxBoxesOnBoard && boxes + UserData::getInstance()->itemList.size() < kMaxBoxesAndItems) {
        dropItemBox(victim->getPosition(), false);
      }
    }
    // Read after setDamage. Without a last attacker, or with the victim as its own, no reaction is
    // started.
    Unit* last = victim->lastAttacker.get();
    if (last && last != victim) toDamageAction(victim);
  }

  // --- life steal, experience, sound, spark, number ---
  if (attacker->isPassiveCheck(kPassiveLifeSteal)) healingUnit(attacker, std::min(damage * kLifeShare, kMaxLifeGain));
  Unit* last = victim->lastAttacker.get();
  // Experience goes to the victim's recorded last attacker, only on the player's side and not in
  // the arena.
  if (last && last->currentSide == kPlayerSide && data->BattleType != kBattleArena && battleScene) {
    battleScene->giveExpForUnit(last, victim->getExpPerDamage(received));
  }
  playEffectSound(kHitSounds[engine::Random::intInRange(0, 2)]);
  const Vec2 at = victim->getPosition();
  if (spark) {
    const float dx = static_cast<float>(engine::Random::intInRange(-20, 20));
    const float dy = static_cast<float>(engine::Random::intInRange(30, 40));
    const float scale = 0.4f + 0.20000002f * engine::Random::float01();
    // An attacker with the lower y puts the spark one step further forward: for a victim at y 200
    // the depth is 2801, otherwise 2799.
    const float depth = attacker->getPositionY() < at.y ? 3000.f - at.y + 1.f : 3000.f - at.y - 1.f;
    drawEffect(kSparkEffect, at + Vec2(dx, dy), depth, 1, scale, 1.f, 1.f, engine::Color3B::WHITE);
  }
  showDamageNum(damage, at, victim->currentSide);
  drawBloodMark(at);
}

// The form without an attacker has no on-hit statuses, shield, life steal or boss boxes, and
// reacts through toSelfDamageAction.
void BattleBoard::damageUnit(Unit* victim, double damage, int code, bool spark) {
  if (!victim || !victim->isExistUnit() || !victim->isAlive) return;
  const double before = damage;
  // Halves the damage but leaves at least 1: 50 becomes 25, and 1 stays 1.
  if (isBuffCheckUnit(victim, kDefUp, false)) damage = std::max(1.f, static_cast<float>(damage) * 0.5f);
  if (contains(kGlobalSkillCodes, code) && battleScene) {
    // Experience for these skills is counted from the damage before the halving.
    battleScene->giveExpForGlobalSkillHaveUnits(code, victim->getExpPerDamage(before));
  }
  victim->setDamage(damage);
  if (victim->currentSide == kPlayerSide && battleScene) battleScene->updateQuestGoalValue(kGoalDamageTaken, damage);
  // The hit breaks the ice before the reaction below is started.
  if (isBuffCheckUnit(victim, kIcing, true)) removeBuffUnit(victim, kIcing);
  playEffectSound(kHitSounds[engine::Random::intInRange(0, 2)]);
  // Read before the reaction, so spark, number and stain all use the place where the hit landed.
  const Vec2 at = victim->getPosition();
  if (spark) {
    const float dx = static_cast<float>(engine::Random::intInRange(-20, 20));
    const float dy = static_cast<float>(engine::Random::intInRange(-10, 10));
    const float scale = 0.8f + 0.19999999f * engine::Random::float01();
    drawEffect(kSparkEffect, at + Vec2(dx, dy), 10000.f - at.y, 1, scale, 1.f, 1.f, engine::Color3B::WHITE);
  }
  // Also the way to toDieProcess when setDamage has left the unit dead.
  toSelfDamageAction(victim);
  showDamageNum(damage, at, victim->currentSide);
  drawBloodMark(at);
}
