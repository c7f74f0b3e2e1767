#include "engine/io/Json.h"

#include <rapidjson/error/en.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <cmath>
#include <limits>

namespace engine::json {

bool parse(std::string_view text, Document& doc, std::string* error) {
  auto fail = [&](std::string why) {
    doc.SetNull();
    if (error) *error = std::move(why);
    return false;
  };
  // rapidjson reads a NUL as the end of the text, which would hide whatever follows it.
  if (text.find('\0') != std::string_view::npos) return fail("NUL byte in the text");
  // Without kParseStopWhenDoneFlag, text after the root value is an error; iterative parsing keeps
  // deep nesting off the call stack; full precision makes numbers read back exactly as written.
  constexpr unsigned flags = rapidjson::kParseIterativeFlag | rapidjson::kParseFullPrecisionFlag;
  doc.Parse<flags>(text.data(), text.size());
  if (doc.HasParseError()) {
    return fail(std::string(rapidjson::GetParseError_En(doc.GetParseError())) + " at offset " +
                std::to_string(doc.GetErrorOffset()));
  }
  return true;
}

const Value* member(const Value* object, const char* name) {
  if (!object || !object->IsObject()) return nullptr;
  auto it = object->FindMember(name);
  return it == object->MemberEnd() ? nullptr : &it->value;
}

size_t arraySize(const Value* array) { return array && array->IsArray() ? array->Size() : 0; }

const Value* element(const Value* array, size_t index) {
  if (index >= arraySize(array)) return nullptr;
  return &(*array)[static_cast<rapidjson::SizeType>(index)];
}

std::optional<bool> asBool(const Value* v) {
  if (!v || !v->IsBool()) return std::nullopt;
  return v->GetBool();
}

std::optional<int> asInt(const Value* v) {
  if (!v || !v->IsInt()) return std::nullopt;
  return v->GetInt();
}

std::optional<int64_t> asInt64(const Value* v) {
  if (!v || !v->IsInt64()) return std::nullopt;
  return v->GetInt64();
}

std::optional<double> asDouble(const Value* v) {
  if (!v || !v->IsNumber()) return std::nullopt;
  return v->GetDouble();
}

std::optional<std::string> asString(const Value* v) {
  if (!v || !v->IsString()) return std::nullopt;
  return std::string(v->GetString(), v->GetStringLength());
}

std::optional<int> asSaturatedInt(const Value* v) {
  if (!v || !v->IsNumber()) return std::nullopt;
  constexpr int lo = std::numeric_limits<int>::min();
  constexpr int hi = std::numeric_limits<int>::max();
  if (v->IsInt()) return v->GetInt();
  if (v->IsInt64()) return v->GetInt64() < 0 ? lo : hi;
  if (v->IsUint64()) return hi;
  const double d = v->GetDouble();
  if (std::isnan(d)) return std::nullopt;
  if (d <= lo) return lo;
  if (d >= hi) return hi;
  return static_cast<int>(d);
}

std::string quote(std::string_view text) {
  rapidjson::StringBuffer buffer;
  rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
  writer.String(text.data(), static_cast<rapidjson::SizeType>(text.size()));
  return std::string(buffer.GetString(), buffer.GetSize());
}

}  // namespace engine::json
