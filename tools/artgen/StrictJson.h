#pragma once
// rapidjson's own checks throw instead of aborting, so a value of the wrong kind that slips past the
// reader's checks still ends as a clear error.
#include <stdexcept>
#ifndef RAPIDJSON_ASSERT
#define RAPIDJSON_ASSERT(x)                                                      \
  do {                                                                           \
    if (!(x)) throw std::logic_error("rapidjson assertion failed: " #x);         \
  } while (0)
#endif
#include <rapidjson/document.h>

#include <optional>
#include <set>
#include <string>
#include <vector>

namespace artgen {

// A JSON value and where it sits in the document, so that every complaint names its place.
class JsonField {
 public:
  JsonField(const rapidjson::Value& value, std::string where) : value_(&value), where_(std::move(where)) {}
  const std::string& where() const { return where_; }
  const rapidjson::Value& raw() const { return *value_; }

  std::string asString() const;
  bool asBool() const;
  int asInt(int min, int max) const;
  std::vector<JsonField> asArray() const;
  // An array of exactly n integers within [min, max].
  std::vector<int> asInts(size_t n, int min, int max) const;

  [[noreturn]] void fail(const std::string& what) const;

 private:
  const rapidjson::Value* value_;
  std::string where_;
};

// An object whose members are read by name; members nobody asked for are an error (typos do not pass
// silently), and so are repeated names.
class JsonObject {
 public:
  explicit JsonObject(const JsonField& field);
  JsonField get(const char* key);
  std::optional<JsonField> find(const char* key);
  // Throws for the first member that was never read.
  void finish() const;
  const std::string& where() const { return where_; }
  // The names of all members, in document order.
  std::vector<std::string> keys() const;

 private:
  const rapidjson::Value* value_;
  std::string where_;
  std::set<std::string> read_;
};

// Parses text strictly (no comments, no trailing commas); a syntax error names line and column.
rapidjson::Document parseJson(const std::string& text);

}  // namespace artgen
