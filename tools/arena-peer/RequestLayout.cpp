/*
 * Checks a request body against the fixed layout kept for its path and reports the first departure
 * from it. layoutFault looks the path up in the table, then walks the body once, left to right,
 * with a single position that take and readString move past what they accept. Each value, its JSON
 * escapes already undone, goes through valueFits to the check for its kind. A failed step ends the
 * walk, so the position is not used again after a failure.
 */
#include "RequestLayout.h"

#include <cctype>
#include <string>
#include <map>
#include <vector>

namespace arena_peer {
namespace {

// What a member's value may be.
enum class Value {
  Any,       // any JSON string (the account id, as the server handed it out)
  Encoded,   // percent-encoded text
  Number,    // a decimal integer as "%d" writes it
  Snapshot,  // decimal integers between single blanks
  Literal,   // exactly the member's fixed text
  Result,    // "1" won or "2" lost
};

struct Member {
  const char* name;
  Value value;
  // Compared only when the kind is Literal; the other kinds ignore it.
  const char* literal = "";
};

// A layout without members stands for an empty body, not for "{}". The separator is not read when
// there is just one member.
struct Layout {
  std::vector<Member> members;
  const char* separator;
};

// The table is built on the first call and then shared unchanged. The account member is declared
// before it because the rows copy it.
const std::map<std::string, Layout>& layouts() {
  static const Member account{"account", Value::Any};
  static const std::map<std::string, Layout> table = {
      {"kestor_server_info_get", {{}, ""}},
      {"account_create",
       {{{"create_type", Value::Literal, "2"}, {"account", Value::Literal, ""}, {"nickname", Value::Encoded}}, ", "}},
      {"my_info_get", {{account}, ""}},
      {"rank_list", {{{"first_rank", Value::Number}, {"count", Value::Number}}, ","}},
      {"battle_history_list",
       {{account, {"history_first", Value::Literal, "1"}, {"history_count", Value::Literal, "50"}}, ","}},
      {"comment_list",
       {{{"nickname", Value::Encoded}, {"history_first", Value::Literal, "1"}, {"history_count", Value::Literal, "50"}},
        ","}},
      {"player_info_get", {{{"nickname", Value::Encoded}}, ""}},
      {"report_modify", {{account, {"opponent_nickname", Value::Encoded}}, ", "}},
      {"comment_modify", {{account, {"opponent_nickname", Value::Encoded}, {"comment", Value::Encoded}}, ", "}},
      {"battle_start", {{account}, ""}},
      {"battle_end_modify",
       {{account, {"battle_result", Value::Result}, {"opponent_nickname", Value::Encoded}, {"old_win", Value::Number},
         {"old_defeat", Value::Number}, {"old_point", Value::Number}},
        ","}},
      {"my_info_modify", {{account, {"rank_data", Value::Snapshot}, {"save_data", Value::Snapshot}}, ", "}},
      {"my_away_info_modify", {{account}, ""}},
  };
  return table;
}

bool isUnreserved(char c) {
  return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '.' || c == '_' || c == '~';
}

bool isLowerHex(char c) { return std::isdigit(static_cast<unsigned char>(c)) || (c >= 'a' && c <= 'f'); }

// An escape needs two digits after the "%", so "a%2" fails on its length and "%2F" on its capital,
// while "%20" passes. Empty text passes too.
bool isEncoded(const std::string& v) {
  for (size_t i = 0; i < v.size(); ++i) {
    if (isUnreserved(v[i])) continue;
    if (v[i] != '%' || i + 2 >= v.size() || !isLowerHex(v[i + 1]) || !isLowerHex(v[i + 2])) return false;
    // A byte that travels as it is must not come escaped ("~" is "~", never "%7e").
    if (isUnreserved(static_cast<char>(std::stoi(v.substr(i + 1, 2), nullptr, 16)))) return false;
    // Together with the loop's own step this moves past all three bytes of the escape.
    i += 2;
  }
  return true;
}

// "0", or an optional minus and digits without a leading zero.
bool isNumber(const std::string& v, size_t from = 0, size_t to = std::string::npos) {
  if (to == std::string::npos) to = v.size();
  size_t i = from;
  if (i < to && v[i] == '-') ++i;
  if (i >= to) return false;
  // "-0" fails because i has already moved past the minus, and "05" because a digit follows the
  // zero.
  if (v[i] == '0') return i + 1 == to && i == from;
  // Only the form is checked: a run of digits too long for an int passes as well.
  for (; i < to; ++i) {
    if (!std::isdigit(static_cast<unsigned char>(v[i]))) return false;
  }
  return true;
}

// Cuts the text at each blank and leaves the pieces to isNumber, which refuses an empty one. So "3
// -4" passes, while a doubled, leading or trailing blank fails.
bool isSnapshot(const std::string& v) {
  if (v.empty()) return true;
  size_t start = 0;
  while (true) {
    const size_t blank = v.find(' ', start);
    if (!isNumber(v, start, blank == std::string::npos ? v.size() : blank)) return false;
    if (blank == std::string::npos) return true;
    start = blank + 1;
  }
}

bool valueFits(const Member& m, const std::string& v) {
  switch (m.value) {
    case Value::Any:
      return true;
    case Value::Encoded:
      return isEncoded(v);
    case Value::Number:
      return isNumber(v);
    case Value::Snapshot:
      return isSnapshot(v);
    case Value::Literal:
      return v == m.literal;
    case Value::Result:
      return v == "1" || v == "2";
  }
  // Reached only if the kind is none of the enumerators.
  return false;
}

// Reads a JSON string at pos (its opening quote); the value with its escapes undone.
bool readString(const std::string& body, size_t& pos, std::string& value) {
  if (pos >= body.size() || body[pos] != '"') return false;
  value.clear();
  for (++pos; pos < body.size(); ++pos) {
    const char c = body[pos];
    if (c == '"') {
      // Leaves pos just past the closing quote, where the caller goes on with the colon, the
      // separator or the brace.
      ++pos;
      return true;
    }
    // JSON allows no raw control characters in a string. The cast keeps bytes from 0x80 up from
    // comparing as negative where char is signed.
    if (static_cast<unsigned char>(c) < 0x20) return false;
    if (c != '\\') {
      value += c;
      continue;
    }
    if (++pos >= body.size()) return false;
    static const std::map<char, char> kEscapes = {{'"', '"'}, {'\\', '\\'}, {'/', '/'}, {'b', '\b'},
                                                  {'f', '\f'}, {'n', '\n'}, {'r', '\r'}, {'t', '\t'}};
    const auto escape = kEscapes.find(body[pos]);
    if (escape == kEscapes.end()) return false;  // \u never comes from the client: its values are ASCII
    value += escape->second;
  }
  return false;
}

bool isBlank(const std::string& body, size_t pos) {
  return pos < body.size() && std::isspace(static_cast<unsigned char>(body[pos]));
}

// pos must not exceed the body's size, or compare throws; at exactly the size, non-empty text
// simply does not match. On failure pos stays where it was.
bool take(const std::string& body, size_t& pos, const std::string& text) {
  if (body.compare(pos, text.size(), text) != 0) return false;
  pos += text.size();
  return true;
}

}  // namespace

std::string layoutFault(const std::string& path, const std::string& body) {
  const auto found = layouts().find(path);
  if (found == layouts().end()) return "unknown request path \"" + path + "\"";
  const Layout& layout = found->second;
  if (layout.members.empty()) return body.empty() ? std::string() : "the body must be empty";
  size_t pos = 0;
  if (!take(body, pos, "{")) return "the body must start with \"{\"";
  for (size_t i = 0; i < layout.members.size(); ++i) {
    const Member& m = layout.members[i];
    // The separator exactly: "," followed by a blank where ", " belongs is as wrong as the reverse.
    if (i > 0 && (!take(body, pos, layout.separator) || isBlank(body, pos))) {
      return std::string("before \"") + m.name + "\" the separator must be \"" + layout.separator + "\"";
    }
    std::string name, value;
    if (!readString(body, pos, name)) return "member " + std::to_string(i + 1) + " has no quoted name";
    // Order counts as much as the name: a rank_list body that starts with "count" is told that
    // member 1 must be "first_rank".
    if (name != m.name) return "member " + std::to_string(i + 1) + " must be \"" + m.name + "\", not \"" + name + "\"";
    if (!take(body, pos, ":") || isBlank(body, pos)) return std::string("\"") + m.name + "\" must be followed by \":\" and no blank";
    if (!readString(body, pos, value)) return std::string("the value of \"") + m.name + "\" must be a JSON string";
    if (!valueFits(m, value)) return std::string("the value of \"") + m.name + "\" is not laid out right: \"" + value + "\"";
  }
  // An additional member after the last one is caught here, since its separator stands where the
  // brace must be.
  if (!take(body, pos, "}")) return "after \"" + std::string(layout.members.back().name) + "\" the body must end with \"}\"";
  if (pos != body.size()) return "nothing may follow the closing \"}\"";
  return std::string();
}

}  // namespace arena_peer
