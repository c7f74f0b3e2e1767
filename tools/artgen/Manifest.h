#pragma once
#include <string>

#include "artgen/Plan.h"

namespace artgen {

// Reads a manifest and expands its families into a plan: every frame named, sized and placed.
// A relative font path is taken from `baseDir`. Throws ManifestError naming the faulty place.
Plan readManifest(const std::string& text, const std::string& baseDir);
// The same from a file; the error message starts with the file's path.
Plan loadManifest(const std::string& path);

}  // namespace artgen
