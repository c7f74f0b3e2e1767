/*
 * Collects the members of a reply as JSON text and joins them into a body, bent by a fault if one
 * is given. text() and number() quote their value and end in raw(), which appends it. body() bends
 * copies, so one reply can be written with different faults. Some faults change single values,
 * others the shape around the object.
 */
#include "PeerReply.h"

#include <algorithm>
#include <cctype>
#include <map>

#include "engine/io/Json.h"

namespace arena_peer {
namespace {

// Three characters are the least: two quotes around one digit. A lone minus is refused, because
// nothing follows it.
bool isNumberText(const std::string& json) {
  // A JSON string whose content is an optional minus and digits.
  if (json.size() < 3 || json.front() != '"' || json.back() != '"') return false;
  const std::string inner = json.substr(1, json.size() - 2);
  const size_t start = !inner.empty() && inner[0] == '-' ? 1 : 0;
  return inner.size() > start &&
         std::all_of(inner.begin() + start, inner.end(), [](char c) { return std::isdigit(static_cast<unsigned char>(c)); });
}

// The "error" member is left as it is, so the client gets past a good status to the bent values.
std::string bend(const std::string& name, const std::string& value, Fault fault) {
  if (name == "error") return value;
  switch (fault) {
    case Fault::NonStringMembers:
      return "7";
    case Fault::HugeNumbers:
      return isNumberText(value) ? "\"99999999999999999999\"" : value;
    case Fault::NegativeNumbers:
      // Drops the opening quote and puts a quote and minus in its place: "12" becomes "-12". A
      // value that is already negative stays.
      return isNumberText(value) ? (value[1] == '-' ? value : "\"-" + value.substr(1)) : value;
    case Fault::BadServerAddress:
      return name == "server_addr" ? "\"file:///etc/\"" : value;
    default:
      return value;
  }
}

}  // namespace

// An unknown name returns false and leaves fault untouched.
bool faultFromName(const std::string& name, Fault& fault) {
  static const std::map<std::string, Fault> kNames = {
      {"none", Fault::None},
      {"delay", Fault::Delay},
      {"drop", Fault::Drop},
      {"http500", Fault::Http500},
      {"non-json", Fault::NonJson},
      {"trailing", Fault::TrailingData},
      {"array", Fault::TopLevelArray},
      {"missing", Fault::MissingMembers},
      {"non-string", Fault::NonStringMembers},
      {"huge", Fault::HugeNumbers},
      {"negative", Fault::NegativeNumbers},
      {"bad-address", Fault::BadServerAddress},
  };
  const auto it = kNames.find(name);
  if (it == kNames.end()) return false;
  fault = it->second;
  return true;
}

PeerReply& PeerReply::text(const std::string& name, const std::string& value) {
  return raw(name, engine::json::quote(value));
}

PeerReply& PeerReply::number(const std::string& name, long long value) { return text(name, std::to_string(value)); }

// The text goes into the body unchecked, so it must be valid JSON. A name added twice appears
// twice.
PeerReply& PeerReply::raw(const std::string& name, std::string json) {
  members.emplace_back(name, std::move(json));
  return *this;
}

std::string PeerReply::body(Fault fault) const {
  if (fault == Fault::NonJson) return "<html><body>Service Unavailable</body></html>";
  std::string object = "{";
  if (fault != Fault::MissingMembers) {
    for (size_t i = 0; i < members.size(); ++i) {
      if (i > 0) object += ",";
      object += engine::json::quote(members[i].first) + ":" + bend(members[i].first, members[i].second, fault);
    }
  }
  object += "}";
  if (fault == Fault::TrailingData) return object + "{\"error\":\"0\"}";
  if (fault == Fault::TopLevelArray) return "[" + object + "]";
  return object;
}

// Cells are quoted here, so callers pass plain text. No rows give "[]".
std::string rowsJson(const std::vector<std::vector<std::string>>& rows) {
  std::string json = "[";
  for (size_t r = 0; r < rows.size(); ++r) {
    if (r > 0) json += ",";
    json += "[";
    for (size_t i = 0; i < rows[r].size(); ++i) {
      if (i > 0) json += ",";
      json += engine::json::quote(rows[r][i]);
    }
    json += "]";
  }
  return json + "]";
}

}  // namespace arena_peer
