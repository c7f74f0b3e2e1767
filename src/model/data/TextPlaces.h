#pragma once
// Texts of the game's messages filled with names. The table's formats come from a data file, so they
// are filled by replacing their "%s" places in order, never handed to printf.
#include <initializer_list>
#include <string>

inline std::string fillTextPlaces(std::string format, std::initializer_list<std::string> values) {
  size_t at = 0;
  for (const std::string& value : values) {
    at = format.find("%s", at);
    if (at == std::string::npos) break;
    format.replace(at, 2, value);
    at += value.size();
  }
  return format;
}
