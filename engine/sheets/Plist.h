#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// A value of an XML property list: scalars keep their text, dictionaries keep their key order.
struct PlistValue {
  enum class Kind { String, Integer, Real, Boolean, Dict, Array, Other };

  Kind kind = Kind::Other;
  std::string text;  // String, Integer, Real
  bool flag = false;  // Boolean
  // Dict: keys[i] names items[i]; Array: items alone. (Parallel vectors, because a vector of pairs
  // cannot hold the type being defined.)
  std::vector<std::string> keys;
  std::vector<PlistValue> items;

  // The member of a dictionary, or null.
  const PlistValue* get(std::string_view key) const;
  // Integers and reals, and strings that hold one number; empty otherwise or when not finite.
  std::optional<double> number() const;
  bool isTrue() const { return kind == Kind::Boolean && flag; }
};

// The root value of a plist document; empty when the text is not a well-formed plist.
std::optional<PlistValue> parsePlist(std::string_view xml);

}  // namespace engine
