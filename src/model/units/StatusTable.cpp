/*
 * Holds the fixed facts about each status and the pairs that end one another. A status code leads
 * straight to its row by position, while cancellations are found by searching a short list of
 * ordered pairs. Both tables are constant, so lookups share no changing state and can come in any
 * order.
 */
#include "model/units/StatusTable.h"

#include <array>
#include <cstddef>
#include <utility>

namespace {

using T = StatusTick;

// Row order is the key: code 18 is read from index 17, so a row put in or taken out shifts every
// later status. The columns are independent: charm (28) is not harmful yet has an immunity
// passive, and icing (18) is harmful yet heals a holder of passive 73008.
constexpr std::array<StatusInfo, kLastStatusCode> kStatuses{{
    {"buff_poison.png", true, 73017, T::DamageFromHp, 0},        // 1
    {"buff_plague.png", true, 73023, T::None, 0},                // 2
    {"buff_speedUp.png", false, 0, T::None, 0},                  // 3
    {"buff_attUp.png", false, 0, T::None, 0},                    // 4
    {"buff_defUp.png", false, 0, T::None, 0},                    // 5
    {"buff_speedDown.png", true, 0, T::None, 0},                 // 6
    {"buff_attDown.png", true, 0, T::None, 0},                   // 7
    {"buff_defDown.png", true, 0, T::None, 0},                   // 8
    {"buff_expUp.png", false, 0, T::None, 0},                    // 9
    {"buff_bulletX1.png", false, 0, T::None, 0},                 // 10
    {"buff_bulletX2.png", false, 0, T::None, 0},                 // 11
    {"buff_bulletX3.png", false, 0, T::None, 0},                 // 12
    {"buff_bulletX4.png", false, 0, T::None, 0},                 // 13
    {"buff_bulletX5.png", false, 0, T::None, 0},                 // 14
    {"buff_dontMov.png", true, 73015, T::None, 0},               // 15
    {"buff_dontAct.png", true, 73016, T::None, 0},               // 16
    {"buff_protect.png", false, 0, T::None, 0},                  // 17
    {"buff_icing.png", true, 0, T::HealWhenPassive, 73008},      // 18
    {"buff_transform.png", false, 0, T::None, 0},                // 19
    {"buff_berserker.png", false, 0, T::None, 0},                // 20
    {"buff_invisible.png", false, 0, T::None, 0},                // 21
    {"buff_aggro.png", false, 0, T::None, 0},                    // 22
    {"buff_counter.png", false, 0, T::None, 0},                  // 23
    {"buff_bleeding.png", true, 73018, T::DamageFromMaxHp, 0},   // 24
    {"buff_horror.png", true, 73019, T::None, 0},                // 25
    {"buff_recovery.png", false, 0, T::None, 0},                 // 26
    {"buff_paralysis.png", true, 73020, T::None, 0},             // 27
    {"buff_charm.png", false, 73014, T::None, 0},                // 28
    {"buff_undead.png", true, 73021, T::None, 0},                // 29
    {"buff_autoHeal.png", false, 0, T::HealFromMaxHp, 0},        // 30
    {"buff_deathCall.png", true, 73022, T::None, 0},             // 31
}};

// (arriving, present): the arriving status ends the present one.
constexpr std::pair<int, int> kCancellations[] = {
    {kBuffSpeedUp, kBuffSpeedDown}, {kBuffSpeedDown, kBuffSpeedUp},   //
    {kBuffAttUp, kBuffAttDown},     {kBuffAttDown, kBuffAttUp},       //
    {kBuffDefUp, kBuffDefDown},     {kBuffDefDown, kBuffDefUp},       //
    {kBuffPoison, kBuffAutoHeal},   {kBuffBleeding, kBuffAutoHeal},   //
    {kBuffAutoHeal, kBuffPoison},   {kBuffAutoHeal, kBuffBleeding},
};

}  // namespace

const StatusInfo* statusInfo(int type) {
  // Checked before the cast, since code 0 would give -1 and wrap to a huge index.
  if (type < kFirstStatusCode || type > kLastStatusCode) return nullptr;
  // Points into the constant table, so it stays valid and the caller must not free it.
  return &kStatuses[static_cast<std::size_t>(type - kFirstStatusCode)];
}

// Direction matters, so a mutual pair needs two entries: poison (1) ends the automatic heal (30)
// and the reverse has its own. Unlisted pairs, such as a status with itself, give false.
bool statusCancels(int arriving, int present) {
  for (const auto& [a, p] : kCancellations) {
    if (a == arriving && p == present) return true;
  }
  return false;
}
