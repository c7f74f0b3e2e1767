/*
 * Holds the small encodings from which the larger records are built. An encoding and its decoding
 * must take the same number of values, or everything after them shifts. The reader does not stop
 * on trouble: a read past the end or a count that cannot fit gives 0 and sets failed_, which is
 * not cleared again, so callers may read on and test it later.
 */
#include "model/save/SaveFormatValues.h"

#include <cmath>
#include <limits>

#include "model/player/Records.h"
#include "model/units/UnitNumbers.h"

// 12345678901 becomes 12 and 345678901. fmod keeps the sign of v, so -1500000000 becomes -1 and
// -500000000, and the reader's sum is right for both. A fraction is lost.
void SaveWriter::pair(double v) {
  value(saturateToInt32(v / 1e9));
  value(saturateToInt32(std::fmod(v, 1e9)));
}

void SaveWriter::hundredths(float f) {
  int32_t n = saturateToInt32(f * 100.0f);
  // Single precision can land just short of a whole number of hundredths (0.53f * 100 = 52.999996);
  // cutting would then lose 0.01 at every save. A float that is exactly what the reader rebuilds from
  // the next number away from zero is written as that number, so what was read is written back.
  const bool atEnd = n == std::numeric_limits<int32_t>::max() || n == std::numeric_limits<int32_t>::min();
  if (!atEnd && readHundredths(n) != f) {
    // atEnd keeps this step from overflowing. 0.537 stays at 53, because 54 reads back as 0.54 and
    // not as the float given.
    const int32_t next = f < 0 ? n - 1 : n + 1;
    if (readHundredths(next) == f) n = next;
  }
  value(n);
}

void SaveWriter::text(const std::string& s) {
  // The count includes the closing 0: "ab" is written as 3, 97, 98, 0.
  value(saturateToInt32(static_cast<double>(s.size()) + 1));
  for (char c : s) value(static_cast<int8_t>(c));
  value(0);
}

void SaveWriter::list(const std::vector<int32_t>& values) {
  value(saturateToInt32(static_cast<double>(values.size())));
  values_.insert(values_.end(), values.begin(), values.end());
}

void SaveWriter::item(const ItemDataInfo& item) {
  for (int32_t v : {item.itemCode, item.part, item.grade, item.equipKind, item.reqLevel, item.attack,
                    item.defence[0], item.defence[1], item.defence[2], item.defence[3], item.hp,
                    item.critical, item.speed, item.passiveId}) {
    value(v);
  }
}

int32_t SaveReader::peek() {
  if (pos_ >= values_.size()) {
    failed_ = true;
    return 0;
  }
  return values_[pos_];
}

int32_t SaveReader::value() {
  const int32_t v = peek();
  // pos_ stops at the size, so the unsigned subtraction in remaining() cannot wrap.
  if (pos_ < values_.size()) ++pos_;
  return v;
}

void SaveReader::skip(size_t count) {
  if (count > remaining()) {
    failed_ = true;
    pos_ = values_.size();
    return;
  }
  pos_ += count;
}

double SaveReader::pair() {
  const double hi = value();
  const double lo = value();
  return lo + hi * 1e9;
}

size_t SaveReader::count(size_t valuesEach) {
  const int32_t n = value();
  if (n <= 0) return 0;
  // Dividing what remains avoids a product that could overflow. valuesEach must not be 0, and
  // negative counts have to be gone before the cast.
  if (static_cast<size_t>(n) > remaining() / valuesEach) {
    failed_ = true;
    return 0;
  }
  return static_cast<size_t>(n);
}

std::string SaveReader::text() {
  const size_t n = count(1);
  std::string s;
  bool ended = false;
  for (size_t i = 0; i < n; ++i) {
    const char byte = static_cast<char>(value() & 0xFF);
    // The loop goes on after the first 0 byte so that all n values are taken and the next field
    // starts in the right place.
    if (byte == 0) ended = true;
    if (!ended) s.push_back(byte);
  }
  return s;
}

std::vector<int32_t> SaveReader::list() {
  const size_t n = count(1);
  // Must come after count(), which moves pos_. The accepted count keeps the range inside the
  // values, and pos_ is then advanced by hand because the copy bypasses value().
  const auto first = values_.begin() + static_cast<std::ptrdiff_t>(pos_);
  std::vector<int32_t> out(first, first + static_cast<std::ptrdiff_t>(n));
  pos_ += n;
  return out;
}

ItemDataInfo SaveReader::item() {
  ItemDataInfo item;
  item.itemCode = value();
  item.part = value();
  item.grade = value();
  item.equipKind = value();
  item.reqLevel = value();
  item.attack = value();
  for (int32_t& d : item.defence) d = value();
  item.hp = value();
  item.critical = value();
  item.speed = value();
  item.passiveId = value();
  return item;
}
