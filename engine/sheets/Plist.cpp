/*
 * Turns the text of an XML property list into a tree of PlistValue. parsePlist has pugixml build
 * the document, takes the first element under the plist root and hands it to convert, which
 * recurses through arrays itself and through dictionaries by way of convertDict. A failure at any
 * depth travels back up as false, so the caller gets a whole tree or nothing.
 */
#include "engine/sheets/Plist.h"

#include <pugixml.hpp>

#include <charconv>
#include <cmath>
#include <cstring>

namespace engine {

namespace {

// Sheets nest three levels; anything far deeper is not a sheet and must not exhaust the stack.
constexpr int kMaxDepth = 32;

struct ScalarTag {
  const char* tag;
  PlistValue::Kind kind;
};
constexpr ScalarTag kScalarTags[] = {
    {"string", PlistValue::Kind::String},
    {"integer", PlistValue::Kind::Integer},
    {"real", PlistValue::Kind::Real},
    {"date", PlistValue::Kind::Other},
    {"data", PlistValue::Kind::Other},
};

bool convert(const pugi::xml_node& node, int depth, PlistValue& out);

// Keys and values must alternate, with haveKey as the state: two keys in a row, a value without a
// key or a key left at the end all fail. A repeated key is kept twice, and get returns the first.
bool convertDict(const pugi::xml_node& node, int depth, PlistValue& out) {
  out.kind = PlistValue::Kind::Dict;
  std::string key;
  bool haveKey = false;
  for (const pugi::xml_node& child : node.children()) {
    if (child.type() != pugi::node_element) continue;
    if (std::strcmp(child.name(), "key") == 0) {
      if (haveKey) return false;
      key = child.text().get();
      haveKey = true;
      continue;
    }
    if (!haveKey) return false;
    // The value is built in place, and its key is added only once it has converted, so keys and
    // items have equal length whenever this returns true.
    out.items.emplace_back();
    if (!convert(child, depth + 1, out.items.back())) return false;
    out.keys.push_back(std::move(key));
    haveKey = false;
  }
  return !haveKey;
}

bool convert(const pugi::xml_node& node, int depth, PlistValue& out) {
  // The top value has depth 0, so depths 0 to 32 pass and 33 fails.
  if (depth > kMaxDepth) return false;
  const char* name = node.name();
  if (std::strcmp(name, "dict") == 0) return convertDict(node, depth, out);
  if (std::strcmp(name, "array") == 0) {
    out.kind = PlistValue::Kind::Array;
    for (const pugi::xml_node& child : node.children()) {
      if (child.type() != pugi::node_element) continue;
      out.items.emplace_back();
      if (!convert(child, depth + 1, out.items.back())) return false;
    }
    return true;
  }
  if (std::strcmp(name, "true") == 0 || std::strcmp(name, "false") == 0) {
    out.kind = PlistValue::Kind::Boolean;
    out.flag = name[0] == 't';
    return true;
  }
  for (const ScalarTag& scalar : kScalarTags) {
    if (std::strcmp(name, scalar.tag) == 0) {
      out.kind = scalar.kind;
      out.text = node.text().get();
      return true;
    }
  }
  return false;
}

}  // namespace

const PlistValue* PlistValue::get(std::string_view key) const {
  if (kind != Kind::Dict) return nullptr;
  for (size_t i = 0; i < keys.size(); ++i) {
    if (keys[i] == key) return &items[i];
  }
  return nullptr;
}

// Surrounding white space is skipped, but the number must fill the rest: " 12 " gives 12, "12px"
// gives nothing.
std::optional<double> PlistValue::number() const {
  if (kind != Kind::Integer && kind != Kind::Real && kind != Kind::String) return std::nullopt;
  // from_chars: independent of the process locale, unlike strtod.
  constexpr const char* kSpace = " \t\r\n";
  const size_t first = text.find_first_not_of(kSpace);
  if (first == std::string::npos) return std::nullopt;
  const size_t last = text.find_last_not_of(kSpace) + 1;
  double value = 0;
  const auto [end, error] = std::from_chars(text.data() + first, text.data() + last, value);
  if (error != std::errc() || end != text.data() + last || !std::isfinite(value)) return std::nullopt;
  return value;
}

std::optional<PlistValue> parsePlist(std::string_view xml) {
  pugi::xml_document doc;
  if (!doc.load_buffer(xml.data(), xml.size())) return std::nullopt;
  const pugi::xml_node root = doc.child("plist");
  pugi::xml_node top;
  for (const pugi::xml_node& child : root.children()) {
    if (child.type() == pugi::node_element) {
      top = child;
      break;
    }
  }
  // Without a plist element the root is a null node with no children, so that case ends here too.
  if (!top) return std::nullopt;
  PlistValue value;
  if (!convert(top, 0, value)) return std::nullopt;
  return value;
}

}  // namespace engine
