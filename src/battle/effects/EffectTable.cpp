/*
 * Maps numeric codes to fixed data: an effect code to its frames on a picture sheet, and a class
 * id to the sound of its death. Both lookups scan a small table from the front. They differ on
 * unknown input: findSheetEffect returns null, sheetEffect throws, and unitDieSoundFile falls back
 * to the soldier's sound.
 */
#include "battle/effects/EffectTable.h"

#include <algorithm>
#include <array>
#include <stdexcept>

namespace {

// Fields not named here keep the defaults of SheetEffect.
SheetEffect plain(int32_t code, const char* sheet, int32_t cell, int32_t perRow, int32_t first, int32_t last) {
  return SheetEffect{code, sheet, cell, perRow, first, last};
}

// Works on a copy and overwrites opacity and depth even when they are not passed, so a depth set
// earlier would be lost; pass it here or set it afterwards.
SheetEffect withRotation(SheetEffect e, uint8_t opacity = 255, int32_t depth = 0) {
  e.randomRotation = true;
  e.opacity = opacity;
  e.fixedDepth = depth;
  return e;
}

constexpr int32_t kTopDepth = 4000;
constexpr uint8_t kFaint = 150;

// Built on the first call and kept until the program ends, so the pointers and references the
// lookups return stay valid.
const std::array<SheetEffect, 24>& sheetEffects() {
  static const std::array<SheetEffect, 24> table = [] {
    SheetEffect lightning = withRotation(plain(20002, "effect/lightningEffect.png", 128, 4, 0, 15), 255, kTopDepth);
    lightning.bottomAnchor = true;
    SheetEffect spark = plain(20003, "effect/elecshork.png", 128, 4, 0, 15);
    spark.fixedDepth = kTopDepth;
    SheetEffect circle = plain(20012, "effect/magicCircle.png", 128, 4, 0, 23);
    circle.fadesInAndOut = true;
    SheetEffect hole = plain(20021, "effect/magicHole.png", 128, 4, 0, 35);
    hole.fadesWhenOnce = true;
    // The size is written out by hand: a row too many does not compile, while a row too few leaves
    // a default entry at the end. Change both counts with the rows.
    return std::array<SheetEffect, 24>{{
        plain(20001, "effect/smokeEff.png", 128, 4, 0, 15),
        lightning,
        spark,
        plain(20004, "effect/fireBomb.png", 128, 4, 0, 15),
        plain(20005, "effect/fireBomb2.png", 128, 4, 0, 15),
        plain(20006, "effect/fireBomb3.png", 128, 4, 0, 15),
        plain(20007, "effect/fireBomb4.png", 128, 4, 0, 15),
        plain(20008, "effect/fireBomb5.png", 128, 4, 0, 15),
        plain(20009, "effect/fireBall.png", 128, 4, 0, 15),
        plain(20010, "effect/protectEff.png", 64, 8, 0, 62),
        plain(20011, "effect/sunkenEff.png", 128, 4, 0, 15),
        circle,
        plain(20013, "effect/shockEffect.png", 128, 4, 0, 15),
        plain(20014, "effect/explotion.png", 64, 4, 0, 9),
        plain(20015, "effect/loungexflow.png", 64, 4, 0, 15),
        withRotation(plain(20016, "effect/hitEffect.png", 128, 4, 8, 15), kFaint),
        withRotation(plain(20017, "effect/hitEffect.png", 128, 4, 0, 4), kFaint),
        withRotation(plain(20018, "effect/bladeEff.png", 128, 4, 0, 6), kFaint, kTopDepth),
        plain(20020, "effect/greenFireEff.png", 128, 4, 0, 25),
        hole,
        withRotation(plain(20022, "effect/cutEffect.png", 128, 4, 0, 7)),
        plain(20023, "effect/eff_whirlWind.png", 128, 4, 0, 15),
        plain(20025, "effect/etherBomb.png", 128, 4, 0, 15),
        plain(20026, "effect/fallingEff.png", 128, 4, 0, 15),
    }};
  }();
  return table;
}

struct DeathSound {
  // Shorter lists are filled up with zeros, which the lookup skips.
  std::array<int32_t, 4> classes;  // 0 after the last
  const char* file;
};

constexpr const char* kSoldierDie = "sound/se_soldierDie.wav";

constexpr std::array<DeathSound, 29> kDeathSounds = {{
    {{1, 6}, kSoldierDie},
    {{2, 3, 19}, "sound/se_archerDie.wav"},
    {{4, 14, 20}, "sound/se_thiefDie.wav"},
    {{5, 8, 25}, "sound/se_sorcererDie.wav"},
    {{7, 11, 13}, "sound/se_gunnerDie.wav"},
    {{9, 18, 21}, "sound/se_knightDie.wav"},
    {{10, 16}, "sound/se_ninjaDie.wav"},
    {{17, 23}, "sound/se_healerDie.wav"},
    {{12, 22, 72, 80}, "sound/se_bossDie1.wav"},
    {{24, 78, 84}, "sound/se_bossDie2.wav"},
    {{66, 67, 79}, "sound/se_bossDie3.wav"},
    {{85, 86}, "sound/se_bossDie4.wav"},
    {{74, 75, 83}, "sound/se_bossDie5.wav"},
    {{31}, "sound/se_smallBomb01.wav"},
    {{69}, "sound/se_smallBomb03.wav"},
    {{51}, "sound/se_mobDie1_1.wav"},
    {{52}, "sound/se_mobDie1_2.wav"},
    {{59}, "sound/se_mobDie1_3.wav"},
    {{56, 68, 81}, "sound/se_mobDie2_1.wav"},
    {{54, 55, 82}, "sound/se_mobDie2_2.wav"},
    {{64}, "sound/se_mobDie2_3.wav"},
    {{53}, "sound/se_mobDie3_1.wav"},
    {{58}, "sound/se_mobDie3_2.wav"},
    {{60, 70, 77}, "sound/se_mobDie4_1.wav"},
    {{63, 73}, "sound/se_mobDie4_2.wav"},
    {{71, 76}, "sound/se_mobDie4_3.wav"},
    {{61}, "sound/se_mobDie5_1.wav"},
    {{62}, "sound/se_mobDie5_2.wav"},
    {{65}, "sound/se_mobDie5_3.wav"},
}};

}  // namespace

// Frames count from the top left of the whole sheet, row by row, not from the effect's first
// frame. For code 20010, with cells of 64 and 8 per row, frame 62 is column 6 of row 7, at (384,
// 448). The frame is not checked against the effect's range.
engine::Rect SheetEffect::frameRect(int frame) const {
  return engine::Rect(static_cast<float>(cell * (frame % perRow)), static_cast<float>(cell * (frame / perRow)),
                      static_cast<float>(cell), static_cast<float>(cell));
}

// Searches by code instead of computing an index, because the codes have gaps: 20019 and 20024
// have no row.
const SheetEffect* findSheetEffect(int code) {
  const auto& table = sheetEffects();
  auto it = std::find_if(table.begin(), table.end(), [code](const SheetEffect& e) { return e.code == code; });
  return it == table.end() ? nullptr : &*it;
}

// For callers that cannot go on without the effect; use findSheetEffect where a code may be
// unknown.
const SheetEffect& sheetEffect(int code) {
  const SheetEffect* effect = findSheetEffect(code);
  if (!effect) throw std::out_of_range("no sheet effect of that code");
  return *effect;
}

const char* unitDieSoundFile(int classId) {
  for (const DeathSound& row : kDeathSounds) {
    for (int32_t id : row.classes) {
      // Without the zero test, class 0 would match the filler of the first row. Class 72 is found
      // in the ninth row and gives se_bossDie1; class 15 is in no row and reaches the fallback.
      if (id != 0 && id == classId) return row.file;
    }
  }
  return kSoldierDie;
}
