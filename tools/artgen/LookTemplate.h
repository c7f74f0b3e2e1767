#pragma once
#include <string>
#include <vector>

#include "artgen/Plan.h"
#include "artgen/StrictJson.h"
#include "artgen/Template.h"

namespace artgen {

// A look as the manifest writes it: the caption is a template and the fill may be "unit" (the colour
// of the unit the frame belongs to).
struct LookTemplate {
  Look base;
  bool fillFromUnit = false;
  std::string caption;
  std::string where;
  struct Part {
    Rect rect;
    std::vector<LookTemplate> look;  // one
  };
  std::vector<Part> parts;
};

// "#rrggbb" or "#rrggbbaa".
Rgba readColor(const JsonField& field);
LookTemplate readLook(const JsonField& field);
// The look of one frame; `unitFill` is used where the fill is "unit" (null: not allowed here).
Look resolveLook(const LookTemplate& look, const TemplateValues& values, const Rgba* unitFill);

// Button frames carry their state as a suffix: "n" normal, "s" selected (pressed), "d" disabled.
bool isButtonState(const std::string& suffix);
// The normal look as it shows in that state: darker when pressed, grey when disabled.
Look buttonStateLook(const Look& normal, const std::string& suffix);

}  // namespace artgen
