/*
 * Turns a snapshot text into integers and reads them back through a cursor. snapshotValues builds
 * the whole list first; SnapshotReader then walks it by reference, so the list must outlive the
 * reader. list() builds on next(), and text() on list(), so the bounds tests sit in those two.
 */
#include "arena/SnapshotValues.h"

#include <algorithm>
#include <cctype>

#include "engine/util/Utf.h"
#include "model/player/UserData.h"

namespace {

bool isBlank(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }

size_t tokenCount(const std::string& text) {
  size_t count = 0;
  // Counts a token at its first character: a non-blank at the start or after a blank.
  for (size_t i = 0; i < text.size(); ++i) count += !isBlank(text[i]) && (i == 0 || isBlank(text[i - 1]));
  return count;
}

}  // namespace

std::vector<int32_t> snapshotValues(const std::string& text) {
  std::vector<int32_t> values;
  UserData::stringToVector(text, values);
  // The last read succeeds only when it took the text's last token and nothing follows it.
  const bool endedOnANumber = !text.empty() && !isBlank(text.back()) && values.size() == tokenCount(text);
  // So "5 7" stays [5, 7], while "5 7 " becomes [5, 7, 0].
  if (!endedOnANumber) values.push_back(0);
  return values;
}

std::optional<int32_t> SnapshotReader::next() {
  if (position_ >= values_.size()) return std::nullopt;
  return values_[position_++];
}

std::optional<std::vector<int32_t>> SnapshotReader::list() {
  const std::optional<int32_t> count = next();
  if (!count) return std::nullopt;
  if (*count < 1) return std::vector<int32_t>();
  // The count is at least 1 here, so the cast keeps its value. The test must come before the
  // iterators below are formed.
  if (static_cast<size_t>(*count) > remaining()) return std::nullopt;
  std::vector<int32_t> out(values_.begin() + position_, values_.begin() + position_ + *count);
  position_ += *count;
  return out;
}

std::optional<std::string> SnapshotReader::text() {
  const std::optional<std::vector<int32_t>> bytes = list();
  if (!bytes) return std::nullopt;
  std::string out;
  for (int32_t value : *bytes) {
    const char byte = static_cast<char>(value & 0xff);
    // Only the text stops here: list() has already moved past all the counted values, so the next
    // read starts behind them.
    if (byte == '\0') break;
    out.push_back(byte);
  }
  return validUtf8(out);
}

std::string validUtf8(const std::string& bytes) {
  return engine::utf::toUtf8(engine::utf::toUtf32(bytes));
}
