#pragma once
// The status codes a fighter can carry (1 to 31) and what the board needs to know of each: its
// icon, whether cures remove it, the passive that makes a unit immune, which statuses it cancels on
// arrival, and what it does each battle second.
#include <cstdint>

enum BuffType : int32_t {
  kBuffPoison = 1,
  kBuffPlague = 2,
  kBuffSpeedUp = 3,
  kBuffAttUp = 4,
  kBuffDefUp = 5,
  kBuffSpeedDown = 6,
  kBuffAttDown = 7,
  kBuffDefDown = 8,
  kBuffExpUp = 9,
  kBuffBulletX1 = 10,
  kBuffBulletX5 = 14,
  kBuffDontMov = 15,
  kBuffDontAct = 16,
  kBuffProtect = 17,
  kBuffIcing = 18,
  kBuffTransform = 19,
  kBuffBerserker = 20,
  kBuffInvisible = 21,
  kBuffAggro = 22,
  kBuffCounter = 23,
  kBuffBleeding = 24,
  kBuffHorror = 25,
  kBuffRecovery = 26,
  kBuffParalysis = 27,
  kBuffCharm = 28,
  kBuffUndead = 29,
  kBuffAutoHeal = 30,
  kBuffDeathCall = 31,
};

// What a status does once per battle second.
enum class StatusTick : int32_t {
  None,
  DamageFromHp,     // true damage on a base of 5 % of the current hit points
  DamageFromMaxHp,  // true damage on a base of 1 % of the maximum
  HealFromMaxHp,    // a heal on a base of 1 % of the maximum, while hurt
  HealWhenPassive,  // the same heal, only for a holder of tickPassive
};

struct StatusInfo {
  const char* iconFrame;  // a frame of "ui/battleObject.plist"
  bool harmful;           // cures remove it
  int32_t immunity;       // the passive that refuses it; 0 for none
  StatusTick tick;
  int32_t tickPassive;    // for HealWhenPassive
};

inline constexpr int kFirstStatusCode = 1;
inline constexpr int kLastStatusCode = 31;

// The row of a status code; null for any other code.
const StatusInfo* statusInfo(int type);

// Whether a status of type `arriving` ends a present one of type `present` (the opposite pairs,
// and poison or bleeding against the automatic heal).
bool statusCancels(int arriving, int present);
