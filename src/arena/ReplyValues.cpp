/*
 * Turns the string values of a reply into numbers and texts in two separate ways. The replyNumber
 * family is lenient and gives a result for any input, while the isWholeNumber family only judges
 * whether a value is cleanly a number. A caller that must tell a bad number from a real 0 has to
 * run the check first, because the conversion reports no error.
 */
#include "arena/ReplyValues.h"

#include <cctype>
#include <limits>
#include <optional>

namespace {

std::string stringOrEmpty(const engine::json::Value* value) {
  return engine::json::asString(value).value_or(std::string());
}

}  // namespace

int32_t replyNumber(std::string_view text) {
  size_t i = 0;
  while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  // Accumulated as a negative number so that the int32 minimum is reached exactly.
  constexpr int64_t kMin = std::numeric_limits<int32_t>::min();
  int64_t value = 0;
  for (; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i) {
    value = value * 10 - (text[i] - '0');
    // Clamping after every digit keeps the value small enough for the next multiplication by 10,
    // so a text of any length cannot overflow the 64 bits.
    if (value < kMin) {
      value = kMin;
      if (!negative) return std::numeric_limits<int32_t>::max();
    }
  }
  if (negative) return static_cast<int32_t>(value);
  // The text "2147483648" gets here unclamped, since its negative equals the int32 minimum;
  // negated it would be one above the maximum, so it saturates.
  return value < -std::numeric_limits<int32_t>::max() ? std::numeric_limits<int32_t>::max()
                                                       : static_cast<int32_t>(-value);
}

bool isWholeNumber(std::string_view text) {
  size_t i = text.empty() || (text[0] != '+' && text[0] != '-') ? 0 : 1;
  // Catches both the empty text and a sign with nothing after it.
  if (i == text.size()) return false;
  for (; i < text.size(); ++i) {
    if (!std::isdigit(static_cast<unsigned char>(text[i]))) return false;
  }
  return true;
}

namespace {

bool absentOrWholeNumber(const engine::json::Value* value) {
  if (!value) return true;
  const std::optional<std::string> text = engine::json::asString(value);
  // A value that is present but no string fails here, although replyText would read it as empty.
  return text && isWholeNumber(*text);
}

}  // namespace

bool isWholeNumberMember(const engine::json::Value& reply, const char* name) {
  return absentOrWholeNumber(engine::json::member(reply, name));
}

bool isWholeNumberAt(const engine::json::Value& element, size_t position) {
  return absentOrWholeNumber(engine::json::element(element, position));
}

std::string replyText(const engine::json::Value& element, size_t position) {
  return stringOrEmpty(engine::json::element(element, position));
}

int32_t replyNumber(const engine::json::Value& element, size_t position) {
  return replyNumber(replyText(element, position));
}

std::string replyMember(const engine::json::Value& reply, const char* name) {
  return stringOrEmpty(engine::json::member(reply, name));
}

int32_t replyMemberNumber(const engine::json::Value& reply, const char* name) {
  return replyNumber(replyMember(reply, name));
}
