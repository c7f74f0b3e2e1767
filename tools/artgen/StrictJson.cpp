/*
 * Reads JSON so that each complaint names its place. parseJson makes the document, JsonField pairs
 * a value with its path, and JsonObject hands out members as further fields while noting which
 * names were asked for. Fields and objects point into the document, which must outlive them. Call
 * finish after the last read, since it rejects members not yet asked for.
 */
#include "artgen/StrictJson.h"

#include <rapidjson/error/en.h>

#include "artgen/ManifestError.h"

namespace artgen {

namespace {

// "a" and "b" give "a.b"; at the top level the key stands alone, without a leading dot.
std::string member(const std::string& where, const std::string& key) { return where.empty() ? key : where + "." + key; }

}  // namespace

void JsonField::fail(const std::string& what) const { throw ManifestError((where_.empty() ? "top level" : where_) + ": " + what); }

std::string JsonField::asString() const {
  if (!value_->IsString()) fail("expected a string");
  return std::string(value_->GetString(), value_->GetStringLength());
}

bool JsonField::asBool() const {
  if (!value_->IsBool()) fail("expected true or false");
  return value_->GetBool();
}

int JsonField::asInt(int min, int max) const {
  // IsInt also turns away 3.0 and numbers outside the range of int.
  if (!value_->IsInt()) fail("expected an integer");
  const int v = value_->GetInt();
  if (v < min || v > max) fail("expected an integer from " + std::to_string(min) + " to " + std::to_string(max) + ", got " + std::to_string(v));
  return v;
}

std::vector<JsonField> JsonField::asArray() const {
  if (!value_->IsArray()) fail("expected an array");
  std::vector<JsonField> items;
  for (rapidjson::SizeType i = 0; i < value_->Size(); ++i) items.emplace_back((*value_)[i], where_ + "[" + std::to_string(i) + "]");
  return items;
}

std::vector<int> JsonField::asInts(size_t n, int min, int max) const {
  auto items = asArray();
  if (items.size() != n) fail("expected " + std::to_string(n) + " integers");
  std::vector<int> out;
  for (const auto& item : items) out.push_back(item.asInt(min, max));
  return out;
}

JsonObject::JsonObject(const JsonField& field) : value_(&field.raw()), where_(field.where()) {
  if (!value_->IsObject()) field.fail("expected an object");
  std::set<std::string> seen;
  // rapidjson keeps repeated members and FindMember returns only the first, so repeats have to be
  // caught here.
  for (auto it = value_->MemberBegin(); it != value_->MemberEnd(); ++it) {
    std::string key(it->name.GetString(), it->name.GetStringLength());
    if (!seen.insert(key).second) throw ManifestError(member(where_, key) + ": repeated member");
  }
}

std::optional<JsonField> JsonObject::find(const char* key) {
  auto it = value_->FindMember(key);
  if (it == value_->MemberEnd()) return std::nullopt;
  // Only names that are present are noted, and finding one counts as reading it, whatever the
  // caller does with the value. keys() notes nothing.
  read_.insert(key);
  return JsonField(it->value, member(where_, key));
}

JsonField JsonObject::get(const char* key) {
  auto field = find(key);
  if (!field) throw ManifestError(member(where_, key) + ": missing");
  return *field;
}

void JsonObject::finish() const {
  for (auto it = value_->MemberBegin(); it != value_->MemberEnd(); ++it) {
    std::string key(it->name.GetString(), it->name.GetStringLength());
    if (!read_.count(key)) throw ManifestError(member(where_, key) + ": unknown member");
  }
}

std::vector<std::string> JsonObject::keys() const {
  std::vector<std::string> out;
  for (auto it = value_->MemberBegin(); it != value_->MemberEnd(); ++it) out.emplace_back(it->name.GetString(), it->name.GetStringLength());
  return out;
}

rapidjson::Document parseJson(const std::string& text) {
  rapidjson::Document doc;
  doc.Parse<rapidjson::kParseValidateEncodingFlag>(text.data(), text.size());
  if (doc.HasParseError()) {
    const size_t offset = doc.GetErrorOffset();
    int line = 1, column = 1;
    for (size_t i = 0; i < offset && i < text.size(); ++i) {
      if (text[i] == '\n') {
        ++line;
        column = 1;
      } else {
        ++column;
      }
    }
    throw ManifestError("line " + std::to_string(line) + ", column " + std::to_string(column) + ": " +
                        rapidjson::GetParseError_En(doc.GetParseError()));
  }
  return doc;
}

}  // namespace artgen
