#pragma once
// Sheet and frame names built from printf formats, as the art names them ("%s_%s_%02d.png").
#include <cstdio>
#include <string>

template <class... Args>
std::string formatName(const char* format, Args... args) {
  const int length = std::snprintf(nullptr, 0, format, args...);
  if (length <= 0) return {};
  std::string name(static_cast<size_t>(length), '\0');
  std::snprintf(name.data(), name.size() + 1, format, args...);
  return name;
}
