#pragma once
#include <string>

#include "artgen/Plan.h"

namespace artgen {

// The sheet's frame list as an XML property list of format 2: per frame "frame", "offset", "rotated",
// "sourceColorRect" and "sourceSize" (never trimmed or rotated); "metadata" with the format, the
// texture's file name and its size. Frames keep the sheet's order.
std::string plistText(const Sheet& sheet);

}  // namespace artgen
