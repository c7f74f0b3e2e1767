/*
 * Judges a URL by its prefix, the first character of its host and a scan of its bytes; it does no
 * further parsing or decoding.
 */
#include "engine/util/Url.h"

namespace engine {

namespace {

bool startsWithNoCase(std::string_view text, std::string_view lowerPrefix) {
  if (text.size() < lowerPrefix.size()) return false;
  for (size_t i = 0; i < lowerPrefix.size(); ++i) {
    const char c = text[i] >= 'A' && text[i] <= 'Z' ? static_cast<char>(text[i] - 'A' + 'a') : text[i];
    if (c != lowerPrefix[i]) return false;
  }
  return true;
}

}  // namespace

bool isWebUrl(std::string_view url) {
  size_t hostStart = 0;
  if (startsWithNoCase(url, "http://")) {
    hostStart = 7;
  } else if (startsWithNoCase(url, "https://")) {
    hostStart = 8;
  } else {
    return false;
  }
  if (hostStart == url.size() || url[hostStart] == '/') return false;
  for (char c : url) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte <= 0x20 || byte == 0x7f) return false;
  }
  return true;
}

}  // namespace engine
