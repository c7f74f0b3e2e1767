/*
 * Writes warnings to stderr, remembering each distinct text passed to warnOnce so that repeats
 * stay silent.
 */
#include "engine/base/Log.h"

#include <cstdio>
#include <set>

namespace engine {

void warn(const std::string& message) { std::fprintf(stderr, "kestor: %s\n", message.c_str()); }

void warnOnce(const std::string& message) {
  static std::set<std::string> seen;
  if (seen.insert(message).second) warn(message);
}

}  // namespace engine
