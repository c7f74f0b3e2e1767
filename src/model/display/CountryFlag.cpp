/*
 * Tests the form of a code before looking up its frame, so "KR" or "kor" goes straight to the
 * default flag without a cache lookup.
 */
#include "model/display/CountryFlag.h"

#include "engine/sheets/SpriteFrameCache.h"

namespace {
bool isLowerLetter(char c) { return c >= 'a' && c <= 'z'; }
}  // namespace

std::string countryFlagFrame(const std::string& countryCode) {
  if (countryCode.size() == 2 && isLowerLetter(countryCode[0]) && isLowerLetter(countryCode[1])) {
    std::string frame = countryCode + ".png";
    if (engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(frame)) return frame;
  }
  return kDefaultFlagFrame;
}
