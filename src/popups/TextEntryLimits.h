#pragma once
// The limits owners put on what the text-entry dialogs hand back. Every cut falls between whole code
// points, and ill-formed UTF-8 comes out as U+FFFD, so a cut text is always valid UTF-8.
#include <cstddef>
#include <string>

namespace text_entry {

// A unit's name holds at most this many code points.
inline constexpr size_t kUnitNameLength = 16;
// A comment or greeting without a limit of its own holds at most this many.
inline constexpr size_t kDefaultTextLength = 100;

// The text made valid UTF-8 and cut to at most `maxCodePoints` code points.
std::string cutText(const std::string& typed, size_t maxCodePoints);
// The name a unit gets from the dialog: the typed text cut to 16 code points, or the current name
// when nothing is left.
std::string unitNameFromEntry(const std::string& typed, const std::string& currentName);

}  // namespace text_entry
