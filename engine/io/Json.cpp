/*
 * Turns JSON text into a document and reads values back out of it. parse() runs the text through
 * rapidjson's reader into DocumentBuilder, which converts the numbers and passes the other events
 * on to the document. member() and element() take and return pointers that may be null, and the
 * typed reads accept null, so a chain of look-ups needs only one check, at its end.
 */
#include "engine/io/Json.h"

#include <rapidjson/encodedstream.h>
#include <rapidjson/error/en.h>
#include <rapidjson/memorystream.h>
#include <rapidjson/reader.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

namespace engine::json {

namespace {

using rapidjson::SizeType;

// The decimal exponent of the leading significant digit of a valid JSON number that has one
// (saturated); tells an overflowing number from an underflowing one.
long leadingExponent(std::string_view number) {
  // For "0.05e-3" the exponent is -3 and the 5 stands two places after the point, giving -5;
  // "1e400" gives 400.
  const size_t ePos = number.find_first_of("eE");
  long exponent = 0;
  if (ePos != std::string_view::npos) {
    size_t i = ePos + 1;
    const bool negative = number[i] == '-';
    if (number[i] == '-' || number[i] == '+') ++i;
    for (; i < number.size(); ++i) exponent = std::min(exponent * 10 + (number[i] - '0'), 1000000000L);
    if (negative) exponent = -exponent;
  }
  const std::string_view mantissa = number.substr(number[0] == '-' ? 1 : 0, ePos - (number[0] == '-' ? 1 : 0));
  const size_t point = std::min(mantissa.find('.'), mantissa.size());
  const size_t firstSignificant = mantissa.find_first_not_of("0.");
  if (firstSignificant == std::string_view::npos) return 0;
  if (firstSignificant < point) return exponent + static_cast<long>(point - firstSignificant) - 1;
  return exponent - static_cast<long>(firstSignificant - point);
}

// Builds the document from the reader's events, converting numbers itself with std::from_chars
// (correctly rounded). rapidjson 1.1.0's own full-precision conversion misreads numbers such as
// "0e308", and its fast one can be a unit off, which would change a float read back from a file.
class DocumentBuilder {
 public:
  explicit DocumentBuilder(Document& doc) : doc_(doc) {}
  bool numberOutOfRange() const { return outOfRange_; }

  bool RawNumber(const char* text, SizeType length, bool) {
    const std::string_view number(text, length);
    const char* first = number.data();
    const char* last = first + number.size();
    // Whole numbers stay exact where they can: 18446744073709551615 fails as int64 but fits
    // uint64, and one outside both ranges falls through to a double.
    if (number.find_first_of(".eE") == std::string_view::npos) {
      int64_t i = 0;
      if (auto r = std::from_chars(first, last, i); r.ec == std::errc() && r.ptr == last) return doc_.Int64(i);
      uint64_t u = 0;
      if (auto r = std::from_chars(first, last, u); r.ec == std::errc() && r.ptr == last) return doc_.Uint64(u);
    }
    double d = 0;
    const auto r = std::from_chars(first, last, d);
    if (r.ec == std::errc() && r.ptr == last) return doc_.Double(d);
    // from_chars reports the same error at both extremes: "1e-400" has leading exponent -400 and
    // becomes zero with its sign kept, while "1e400" is refused.
    if (r.ec == std::errc::result_out_of_range && leadingExponent(number) < 0) {
      return doc_.Double(number[0] == '-' ? -0.0 : 0.0);
    }
    // Returning false stops the reader with a general termination error; the flag lets parse()
    // give the real reason.
    outOfRange_ = true;
    return false;
  }

  bool Null() { return doc_.Null(); }
  bool Bool(bool b) { return doc_.Bool(b); }
  bool Int(int i) { return doc_.Int(i); }
  bool Uint(unsigned u) { return doc_.Uint(u); }
  bool Int64(int64_t i) { return doc_.Int64(i); }
  bool Uint64(uint64_t u) { return doc_.Uint64(u); }
  bool Double(double d) { return doc_.Double(d); }
  // The reader sets copy for this kind of stream, so the document owns its strings and the text
  // may go after parse().
  bool String(const char* s, SizeType length, bool copy) { return doc_.String(s, length, copy); }
  bool Key(const char* s, SizeType length, bool copy) { return doc_.Key(s, length, copy); }
  bool StartObject() { return doc_.StartObject(); }
  bool EndObject(SizeType members) { return doc_.EndObject(members); }
  bool StartArray() { return doc_.StartArray(); }
  bool EndArray(SizeType elements) { return doc_.EndArray(elements); }

 private:
  Document& doc_;
  bool outOfRange_ = false;
};

}  // namespace

bool parse(std::string_view text, Document& doc, std::string* error) {
  auto fail = [&](std::string why) {
    doc.SetNull();
    if (error) *error = std::move(why);
    return false;
  };
  // rapidjson reads a NUL as the end of the text, which would hide whatever follows it.
  if (text.find('\0') != std::string_view::npos) return fail("NUL byte in the text");
  // Without kParseStopWhenDoneFlag, text after the root value is an error; iterative parsing keeps
  // deep nesting off the call stack; numbers come to the builder as their text.
  constexpr unsigned flags = rapidjson::kParseIterativeFlag | rapidjson::kParseNumbersAsStringsFlag;
  // MemoryStream is bounded by the size, so the view needs no terminating NUL; the encoded stream
  // around it skips a UTF-8 byte order mark.
  rapidjson::MemoryStream memory(text.data(), text.size());
  rapidjson::EncodedInputStream<rapidjson::UTF8<>, rapidjson::MemoryStream> stream(memory);
  rapidjson::Reader reader;
  DocumentBuilder builder(doc);
  // Populate takes the finished root only when this returns true; on an error it drops the partial
  // values and keeps the old one, which fail() then sets to null.
  auto generate = [&](Document&) { return !reader.Parse<flags>(stream, builder).IsError(); };
  doc.Populate(generate);
  if (reader.HasParseError()) {
    const std::string why = builder.numberOutOfRange() ? std::string("Number too big to be stored in double.")
                                                       : rapidjson::GetParseError_En(reader.GetParseErrorCode());
    return fail(why + " at offset " + std::to_string(reader.GetErrorOffset()));
  }
  return true;
}

const Value* member(const Value* object, const char* name) {
  if (!object || !object->IsObject()) return nullptr;
  // With duplicate names the first one is found.
  auto it = object->FindMember(name);
  return it == object->MemberEnd() ? nullptr : &it->value;
}

size_t arraySize(const Value* array) { return array && array->IsArray() ? array->Size() : 0; }

const Value* element(const Value* array, size_t index) {
  // Compared at full width before the cast, so a huge index cannot wrap round into range; null and
  // non-arrays have size 0 and stop here too.
  if (index >= arraySize(array)) return nullptr;
  return &(*array)[static_cast<SizeType>(index)];
}

std::optional<bool> asBool(const Value* v) {
  if (!v || !v->IsBool()) return std::nullopt;
  return v->GetBool();
}

std::optional<int> asInt(const Value* v) {
  // Goes by how the number was stored: "1.0" was parsed as a double and gives nothing, as does
  // 2147483648.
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
  // An int64 that is not an int lies outside the int range, so its sign picks the bound:
  // 3000000000 gives 2147483647.
  if (v->IsInt64()) return v->GetInt64() < 0 ? lo : hi;
  if (v->IsUint64()) return hi;
  const double d = v->GetDouble();
  // NaN would get past both comparisons below and reach the cast, which is undefined for it and
  // for values out of range; hence the tests come first. -2.7 gives -2.
  if (std::isnan(d)) return std::nullopt;
  if (d <= lo) return lo;
  if (d >= hi) return hi;
  return static_cast<int>(d);
}

std::string quote(std::string_view text) {
  rapidjson::StringBuffer buffer;
  rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
  writer.String(text.data(), static_cast<SizeType>(text.size()));
  return std::string(buffer.GetString(), buffer.GetSize());
}

}  // namespace engine::json
