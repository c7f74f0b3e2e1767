// Arbitrary bytes as UTF-8 (names from a server): the conversions must agree with each other and
// produce text that round-trips; cuts must stay within their limits and never split a pair.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/util/Utf.h"

namespace utf = engine::utf;

namespace {
void check(bool ok) {
  if (!ok) std::abort();
}
bool isHigh(char16_t u) { return u >= 0xD800 && u <= 0xDBFF; }
bool isLow(char16_t u) { return u >= 0xDC00 && u <= 0xDFFF; }
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const std::u16string u16 = utf::toUtf16(bytes);
  const std::string clean = utf::toUtf8(u16);
  check(utf::toUtf16(clean) == u16);
  check(utf::toUtf8(utf::toUtf32(bytes)) == clean);
  const size_t count = utf::codePointCount(bytes);
  check(count == utf::toUtf32(bytes).size());
  for (size_t n : {size_t{0}, size_t{1}, count / 2, count, count + 1}) {
    const std::string_view cut = utf::cutToCodePoints(bytes, n);
    check(bytes.substr(0, cut.size()) == cut);
    check(utf::codePointCount(cut) == std::min(n, count));
    const std::u16string_view units = utf::cutToUnits(u16, n);
    check(units.size() <= n && u16.compare(0, units.size(), units) == 0);
    check(units.size() == u16.size() || units.empty() || !(isHigh(units.back()) && isLow(u16[units.size()])));
  }
  return 0;
}
