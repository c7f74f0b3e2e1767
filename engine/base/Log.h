#pragma once
#include <string>

namespace engine {

// One line on stderr for an asset or settings problem; the same text is printed only once per run.
void warnOnce(const std::string& message);
void warn(const std::string& message);

}  // namespace engine
