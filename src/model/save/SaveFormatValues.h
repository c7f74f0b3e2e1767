#pragma once
// The value encodings of the save file's plain content, a sequence of signed 32-bit values: flags,
// pairs for whole doubles, hundredths for floats, texts and counted lists. The writer appends to a
// growing list; the reader never reads past the end of what it is given, and once asked to it
// stays failed.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <utility>
#include <vector>

struct ItemDataInfo;
struct UnitDataInfo;

// What a stored hundredths value stands for: the integer / 100 in single precision.
inline float readHundredths(int32_t v) { return static_cast<float>(v) / 100.0f; }

class SaveWriter {
 public:
  void value(int32_t v) { values_.push_back(v); }
  void zeros(size_t count) { values_.insert(values_.end(), count, 0); }
  void flag(bool b) { value(b ? 1 : 0); }
  // hi = v / 1e9 and lo = fmod(v, 1e9), each cut toward zero and held to the int32 range.
  void pair(double v);
  // The float times 100 in single precision, cut toward zero; but a float that readHundredths gives
  // exactly for the next number away from zero is that number, so a value read is written back.
  void hundredths(float f);
  // Its length in bytes + 1, every byte as a signed 8-bit number, then 0.
  void text(const std::string& s);
  void list(const std::vector<int32_t>& values);
  // The fourteen values in the file's order (not the record's).
  void item(const ItemDataInfo& item);
  // One unit record; its length follows its lists, statuses and name.
  void unit(const UnitDataInfo& unit);

  const std::vector<int32_t>& values() const { return values_; }
  std::vector<int32_t> take() { return std::move(values_); }

 private:
  std::vector<int32_t> values_;
};

class SaveReader {
 public:
  explicit SaveReader(std::span<const int32_t> values) : values_(values) {}

  // The next value; past the end 0, and the reader has failed.
  int32_t value();
  // The next value without taking it; past the end 0, and the reader has failed.
  int32_t peek();
  void skip(size_t count);
  bool flag() { return value() == 1; }
  double pair();
  float hundredths() { return readHundredths(value()); }
  // A count n, then n values whose low bytes make the text up to the first 0 byte; n <= 0 is empty.
  std::string text();
  std::vector<int32_t> list();
  ItemDataInfo item();
  UnitDataInfo unit();

  // A count for what follows; 0 for a count of 0 or below. A count that announces more values than
  // remain, at `valuesEach` a piece, fails the reader and gives 0.
  size_t count(size_t valuesEach);

  bool failed() const { return failed_; }
  size_t remaining() const { return values_.size() - pos_; }

 private:
  std::span<const int32_t> values_;
  size_t pos_ = 0;
  bool failed_ = false;
};
