// Untrusted JSON (server replies, damaged files) through the strict parse and the checked reads:
// nothing may crash, and every string must survive quote() and a parse back unchanged.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/io/Json.h"

namespace json = engine::json;

namespace {

void readEveryWay(const json::Value* v) {
  (void)json::asBool(v);
  (void)json::asInt(v);
  (void)json::asInt64(v);
  (void)json::asDouble(v);
  (void)json::asSaturatedInt(v);
  (void)json::arraySize(v);
  (void)json::member(v, "msg");
  if (auto s = json::asString(v)) {
    json::Document back;
    if (!json::parse(json::quote(*s), back) || json::asString(&back) != *s) std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  json::Document doc;
  if (!json::parse(std::string_view(reinterpret_cast<const char*>(data), size), doc)) return 0;
  readEveryWay(&doc);
  if (doc.IsObject()) {
    const json::Value& object = doc;
    for (auto it = object.MemberBegin(); it != object.MemberEnd(); ++it) readEveryWay(&it->value);
  }
  for (size_t i = 0; i < json::arraySize(doc); ++i) readEveryWay(json::element(doc, i));
  readEveryWay(json::element(doc, json::arraySize(doc)));
  return 0;
}
