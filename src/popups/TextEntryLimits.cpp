/*
 * Repairs typed text through UTF-32, cuts it by code points and keeps a unit's current name when
 * nothing remains; spaces alone count as a name.
 */
#include "popups/TextEntryLimits.h"

#include "engine/util/Utf.h"

namespace text_entry {

std::string cutText(const std::string& typed, size_t maxCodePoints) {
  const std::string valid = engine::utf::toUtf8(engine::utf::toUtf32(typed));
  return std::string(engine::utf::cutToCodePoints(valid, maxCodePoints));
}

std::string unitNameFromEntry(const std::string& typed, const std::string& currentName) {
  std::string name = cutText(typed, kUnitNameLength);
  return name.empty() ? currentName : name;
}

}  // namespace text_entry
