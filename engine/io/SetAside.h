#pragma once
#include <string>

namespace engine {

// Moves a damaged file out of the way as "<path>.bad.<n>", n one above the highest number already used
// beside it, so that no earlier copy is ever overwritten. Returns the new path, or "" when the file
// could not be moved.
std::string setFileAside(const std::string& path);

}  // namespace engine
