#pragma once
// The fixed class table: identity, base stats, growth and special animations of every unit class.
#include <array>
#include <cstdint>

// Identity and combat set-up of a class.
struct UnitClassIdentity {
  int32_t classId;
  const char* unitKey;
  const char* displayName;  // literal name of a non-player class; player classes use text 30000 + id
  int32_t attackKind;       // 0 sword, 1 staff, 2 bow, 3 bomb
  int32_t equipKind;        // weapon family of a player class, 0 otherwise
  int32_t attackRange;
  float spriteScale;
  bool isBoss;
  float yOffset;
  std::array<int32_t, 6> classSkills;  // in order, 0 after the last
  std::array<int32_t, 2> passives;     // in order, 0 after the last
};

// Base stats at grade C.
struct UnitClassStats {
  int32_t classId;
  int32_t speed;
  int32_t classRank;
  int32_t starCount;
  double classValue;
  double hitPoints;
  double attack;
  std::array<int32_t, 4> defence;  // sword, staff, bow, bomb
  int32_t critical;
};

// Per-level growth of the ten bonus stats at grade C (player classes only).
struct UnitClassGrowth {
  int32_t classId;
  std::array<float, 10> rates;
};

// The special skill animations a class builds once its frame delays are set.
struct UnitClassAnimations {
  int32_t classId;
  std::array<int32_t, 2> skillFrames;  // frames of skill animation slots 0 and 1 (0: none)
  bool runAndReturn;                   // running (slot 2) and returning (slot 3) from skill set 0, 4 frames
  int32_t jumpVariant;                 // -1 none, 0 holy knight, 1 shadow knight
  std::array<float, 4> frameDelays;    // seconds per frame of the four skill slots
};

const UnitClassIdentity* findClassIdentity(int classId);
const UnitClassStats* findClassStats(int classId);
const UnitClassGrowth* findClassGrowth(int classId);
// Null for the classes that build no special animation.
const UnitClassAnimations* findClassAnimations(int classId);

// Single-precision multiplier of a UnitGrade; 1 for any grade outside 0 to 5.
float gradeMultiplier(int grade);

// Every frame delay of a skill slot that a class does not set.
inline constexpr float kDefaultSkillFrameDelay = 0.064f;
