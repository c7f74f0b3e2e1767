#pragma once
// The project's one door to rapidjson. Misuse of a rapidjson value (GetInt on a string, a missing
// member through operator[], an index past the end) throws engine::JsonError instead of aborting the
// process, and the checked look-ups below return nothing instead of throwing, so that text from a file
// or a server can never bring the game down. Include this header, never rapidjson directly.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace engine {
class JsonError : public std::logic_error {
 public:
  using std::logic_error::logic_error;
};
}  // namespace engine

#ifdef RAPIDJSON_RAPIDJSON_H_
#error "engine/io/Json.h must be included before any rapidjson header"
#endif
// Note: rapidjson 1.1.0 also asserts inside a few noexcept members (self-assignment, moves,
// StringRef(nullptr)); a throw there still terminates, so those remain programming errors.
#define RAPIDJSON_ASSERT(x)                                                  \
  do {                                                                       \
    if (!(x)) throw ::engine::JsonError("JSON value misused: " #x);          \
  } while (0)

#include <rapidjson/document.h>

namespace engine::json {

using Document = rapidjson::Document;
using Value = rapidjson::Value;

// rapidjson's parsing and writing are instantiated in Json.cpp alone (see engine/CMakeLists.txt).

// Parses text that must be exactly one JSON value: anything but white space after it is an error, and
// so is a NUL byte. Deep nesting cannot exhaust the stack. On failure `doc` is left holding null and a
// short reason goes to `error` when given.
bool parse(std::string_view text, Document& doc, std::string* error = nullptr);

// The member `name` of an object; null when `object` is null, not an object, or has no such member.
const Value* member(const Value* object, const char* name);
inline const Value* member(const Value& object, const char* name) { return member(&object, name); }

// Array access; size 0 and null for anything that is not an array, null past the end.
size_t arraySize(const Value* array);
inline size_t arraySize(const Value& array) { return arraySize(&array); }
const Value* element(const Value* array, size_t index);
inline const Value* element(const Value& array, size_t index) { return element(&array, index); }

// Typed reads of a value that may be null (a missing member): nothing when absent or of another type.
std::optional<bool> asBool(const Value* v);
// An integer number within the int32 (int64) range; fractions and larger numbers give nothing.
std::optional<int> asInt(const Value* v);
std::optional<int64_t> asInt64(const Value* v);
// Any number.
std::optional<double> asDouble(const Value* v);
std::optional<std::string> asString(const Value* v);
// Any number, its fraction dropped (toward zero) and clamped to the int32 range.
std::optional<int> asSaturatedInt(const Value* v);

// The JSON string literal of a text: quoted, with quotes, backslashes and control characters escaped.
std::string quote(std::string_view text);

}  // namespace engine::json
