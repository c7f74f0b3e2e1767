#pragma once
// The arithmetic of a hit with an attacker, apart from the board: how much of a rolled value is left
// once immunities, multipliers, a critical strike, the rank gap, defence, blocking and evasion apply.
// The board gathers what the fighters carry into a DamageFormulaInput and shows the captions.
#include <cstdint>

struct DamageFormulaInput {
  int32_t code = 70000;

  // --- the attacker ---
  bool attackUp = false;    // status attUp
  bool attackDown = false;  // status attDown
  bool berserker = false;
  bool meisterOnTransformed = false;  // a meister hitting a transformed victim
  int32_t bulletLevel = 0;            // 0, or 1 to 5
  int32_t critical = 0;               // chance in steps of 1/3000
  int32_t attackerRank = 0;
  bool piercesDefence = false;  // passive 73012 on a skill hit

  // --- the victim ---
  bool immune = false;  // immune to the hit's damage kind, or to the earthquake
  double victimHp = 0;
  double victimMaxHp = 0;
  bool dodgesWhenHurt = false;     // passive 73037
  bool takesMoreWhenHurt = false;  // passive 73038
  int32_t victimRank = 0;
  int32_t defence = 0;  // against the hit's damage kind; 0 for kinds without a defence
  bool victimTransformed = false;
  bool defenceUp = false;
  bool defenceDown = false;
  bool aggro = false;
  int32_t victimSpeed = 0;
};

enum class DamageOutcome {
  Dealt,
  Immune,   // 1 damage, with the miss caption
  Dodged,   // 0 damage, with the miss caption
  Blocked,  // 0 damage, with the miss caption
  Evaded,   // 1 damage, with the miss caption
};

struct DamageFormulaResult {
  double damage = 0;
  DamageOutcome outcome = DamageOutcome::Dealt;
  bool critical = false;
};

// The victim's hit points in percent, as the hurt passives read them (single precision).
float hurtPercent(double hp, double maxHp);

// Draws, in this order and only where they apply, from the shared engine: the dodge (0..99, with
// passive 73037), the critical strike (0..2999, always), the block (0..2999, when the defence value
// passes 300) and the evasion (0..999, from speed 14).
DamageFormulaResult applyDamageFormula(const DamageFormulaInput& in, double rolled);
