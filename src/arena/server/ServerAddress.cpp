/*
 * Checks an address in two passes, first its bytes, then its scheme and the character after it.
 */
#include "arena/server/ServerAddress.h"

#include <algorithm>

bool isUsableServerAddress(std::string_view address) {
  const bool printable = std::all_of(address.begin(), address.end(), [](char ch) {
    const auto c = static_cast<unsigned char>(ch);
    // Compared as unsigned, so bytes from 0x80 up pass.
    return c > 0x20 && c != 0x7f;
  });
  if (!printable) return false;
  for (const std::string_view scheme : {std::string_view("http://"), std::string_view("https://")}) {
    if (address.substr(0, scheme.size()) == scheme) {
      const std::string_view rest = address.substr(scheme.size());
      return !rest.empty() && rest.front() != '/' && rest.front() != '?' && rest.front() != '#';
    }
  }
  return false;
}
