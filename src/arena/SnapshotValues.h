#pragma once
// Reading another player's snapshot texts ("rank_data", "save_data") back into integers, and walking
// the list without ever reading past its end.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// The integers of a snapshot text as the arena has always read them: the player state's reader, plus
// one 0 for a last read that fails. So an empty text gives [0], a text ending in a blank gets a
// trailing 0, and a bad token ends the list with a 0.
std::vector<int32_t> snapshotValues(const std::string& text);

// A cursor over the integers; every read fails, and changes nothing, once the list would run out.
class SnapshotReader {
 public:
  explicit SnapshotReader(const std::vector<int32_t>& values, size_t position = 0)
      : values_(values), position_(position) {}

  std::optional<int32_t> next();
  // A count followed by that many values; a count below 1 is an empty list.
  std::optional<std::vector<int32_t>> list();
  // A count followed by that many byte values (the low 8 bits of each), read as text up to the first
  // zero byte; a count below 1 is the empty text. Ill-formed UTF-8 reads as U+FFFD.
  std::optional<std::string> text();
  size_t position() const { return position_; }
  size_t remaining() const { return values_.size() - position_; }

 private:
  const std::vector<int32_t>& values_;
  size_t position_;
};

// Bytes kept as valid UTF-8: each ill-formed part becomes U+FFFD.
std::string validUtf8(const std::string& bytes);
