#pragma once
// The tutorial's 35 dialogs as data: where the box stands, what the veil does, which marks point at
// the screen and what moves the tutorial on. Positions are relative to the design size, so that the
// same table serves every screen shape.
#include <cstdint>
#include <vector>

#include "engine/base/Geometry.h"

namespace tutorial {

// A point given from the screen's centre line and from its bottom or top edge.
struct Place {
  float dx = 0;
  float y = 0;
  bool fromTop = false;

  engine::Vec2 on(const engine::Size& design) const {
    return engine::Vec2(design.width / 2 + dx, fromTop ? design.height - y : y);
  }
};

constexpr Place bottom(float dx, float y) { return Place{dx, y, false}; }
constexpr Place top(float dx, float y) { return Place{dx, y, true}; }

enum class Veil {
  Keep,   // as it is (the first dialog: the start has dimmed it)
  Tap,    // enabled, opacity unchanged
  Dim,    // to opacity 100 in 0.5 s, enabled
  Clear,  // to opacity 0 in 0.25 s, disabled: the controls underneath take the touches
  Last,   // to opacity 0 in 0.5 s, enabled: the next tap ends the tutorial
};

// What happens to the pulsing frames on the units list's rows.
enum class RowMarks {
  Keep,
  AddUnit,  // on the open-slot row's add-unit button
  LevelUp,  // on the level-up button of every row that holds a unit; the open-slot row's removed
  Detail,   // on the detail button of every row that holds a unit; the open-slot row's removed
  Clear,    // every row's frame removed
};

// A pulsing red frame; its scale is in tenths.
struct Frame {
  Place at;
  int scaleX = 10;
  int scaleY = 10;
};

// A finger that strokes from its place by `stroke` and back, for ever.
struct Finger {
  Place at;
  float rotation = 0;
  engine::Vec2 stroke;
};

// A plain picture; `bob` moves it 100 points down and back up, for ever.
struct Picture {
  const char* frame = nullptr;
  Place at;
  bool fadeIn = false;
  uint8_t opacity = 255;
  float rotation = 0;
  bool bob = false;
};

// What moves the tutorial on from the dialog.
enum class Advance { Tap, Event };

struct Step {
  int dialog = 0;
  bool movesBox = false;
  Place box;
  Veil veil = Veil::Keep;
  std::vector<Frame> frames;
  std::vector<Finger> fingers;
  std::vector<Picture> pictures;
  RowMarks rows = RowMarks::Keep;
  Advance advance = Advance::Tap;
  int event = -1;  // the guided action awaited when `advance` is Event
};

// The 35 dialogs in order: steps()[n - 1] is dialog n.
const std::vector<Step>& steps();
// Dialog n's row, or null outside 1..35.
const Step* stepOf(int dialog);

}  // namespace tutorial
