#pragma once
// The short sheet animations of the battle, by effect code, and the death cry of each class.
#include <cstdint>
#include <optional>

#include "engine/base/Geometry.h"

// One effect code: a sheet of square cells read left to right, top to bottom, and the frames it
// plays, with what the code adds to the plain animation.
struct SheetEffect {
  int32_t code;
  const char* sheet;
  int32_t cell;        // cell width and height in pixels
  int32_t perRow;      // cells per row
  int32_t firstFrame;  // frames played, both included
  int32_t lastFrame;
  bool randomRotation = false;  // a whole number of degrees, 0 to 359, from the shared engine
  uint8_t opacity = 255;
  int32_t fixedDepth = 0;      // replaces the caller's depth when not 0
  bool bottomAnchor = false;   // anchor (0.5, 0): the sheet hangs from its bottom centre
  bool fadesInAndOut = false;  // the magic circle: starts clear, fades in and then out
  bool fadesWhenOnce = false;  // the magic hole: played once, it fades out over its run

  int frameCount() const { return lastFrame - firstFrame + 1; }
  // Pixel rectangle of frame i, y down from the sheet's top.
  engine::Rect frameRect(int frame) const;
};

// The row of an effect code; none for a code without one (20019, 20024, anything outside 20001 to
// 20026).
const SheetEffect* findSheetEffect(int code);

// The row of a code the board plays itself (whirlwind 20023, lightning 20002, ether burst 20025);
// throws for a code without a row.
const SheetEffect& sheetEffect(int code);

// Seconds per sheet frame at normal speed, scaled by battleSpeed.
constexpr float kSheetFrameSeconds = 0.04f;

// The death sound of a class; classes without a cry of their own use the soldier's.
const char* unitDieSoundFile(int classId);
