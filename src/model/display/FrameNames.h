#pragma once
// Sheet and frame names built from printf formats, as the art names them ("%s_%s_%02d.png").
#include <cstdio>
#include <string>

template <class... Args>
std::string formatName(const char* format, Args... args) {
  // One pass into a buffer fits every name the art has; a longer one is written again at its length.
  char written[128];
  const int length = std::snprintf(written, sizeof written, format, args...);
  if (length <= 0) return {};
  if (static_cast<size_t>(length) < sizeof written) return std::string(written, static_cast<size_t>(length));
  std::string name(static_cast<size_t>(length), '\0');
  std::snprintf(name.data(), name.size() + 1, format, args...);
  return name;
}
