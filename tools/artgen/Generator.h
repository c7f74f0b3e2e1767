#pragma once
#include <cstddef>
#include <string>

#include "artgen/Plan.h"

namespace artgen {

struct GenerateStats {
  size_t sheets = 0, images = 0, frames = 0;
};

// Writes every texture, plist and image of the plan under outDir, mirroring the asset paths, and
// removes the files an earlier run wrote that the plan no longer names (listed in outDir's
// ".artgen-files"). Same plan, same bytes. Throws std::runtime_error on a drawing or file failure.
GenerateStats generate(const Plan& plan, const std::string& outDir);

}  // namespace artgen
