/*
 * Checks the JSON layer from both ends: json::parse turning text into a Document or an error
 * string, and the readers that take values back out. Member and element lookups return pointers
 * that are null when the part is absent; the typed readers accept such a null and return an empty
 * optional, so lookups chain without checks in between. Other tests use the Document directly, and
 * pin down how numbers and quoted strings survive parsing.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <string>

#include "engine/io/Json.h"

using namespace engine;

namespace {

// A failed parse is recorded but does not stop the test, so a caller may go on with a null
// document; the text and error in the message tell which input it was.
json::Document parsed(const std::string& text) {
  json::Document doc;
  std::string error;
  EXPECT_TRUE(json::parse(text, doc, &error)) << text << ": " << error;
  return doc;
}

}  // namespace

TEST(JsonParse, AcceptsOneValueWithSurroundingWhiteSpace) {
  for (const char* text : {"{}", " [1, 2] \n", "\t\"x\"\r\n", "0", "null"}) {
    json::Document doc;
    EXPECT_TRUE(json::parse(text, doc)) << text;
  }
}

TEST(JsonParse, RejectsTrailingTextAndBrokenInput) {
  // The last two inputs pass their length because a NUL byte would otherwise end the string: {}
  // plus NUL plus seven letters makes 10. The parser must notice the bytes after the NUL.
  const std::string cases[] = {
      "{} x", "{}{}", "[1] 2", "", "   ", "{\"a\":1,}", "{\"a\" 1}", "[1, 2", "tru", "01",
      std::string("{}\0garbage", 10), std::string("[\"a\0b\"]", 7),
  };
  for (const auto& text : cases) {
    json::Document doc;
    std::string error;
    EXPECT_FALSE(json::parse(text, doc, &error)) << text;
    EXPECT_FALSE(error.empty());
    EXPECT_TRUE(doc.IsNull());
  }
}

TEST(JsonParse, DeepNestingNeitherCrashesNorAborts) {
  json::Document doc;
  EXPECT_FALSE(json::parse(std::string(200000, '['), doc));
  // Balanced nesting this deep must succeed, where a parser that spends a stack frame per level
  // would risk running out of stack.
  EXPECT_TRUE(json::parse(std::string(100000, '[') + std::string(100000, ']'), doc));
}

TEST(JsonAccess, TypedReadsOfMembers) {
  json::Document doc = parsed(
      R"({"i": 7, "neg": -3, "big": 3000000000, "f": 2.5, "s": "héllo", "b": true, "n": null, "a": [1, "two"], "o": {}})");
  EXPECT_EQ(json::asInt(json::member(doc, "i")), 7);
  EXPECT_EQ(json::asInt(json::member(doc, "neg")), -3);
  // 3000000000 is above INT_MAX (2147483647), so the int reader gives nothing instead of a wrapped
  // value.
  EXPECT_EQ(json::asInt(json::member(doc, "big")), std::nullopt);
  EXPECT_EQ(json::asInt64(json::member(doc, "big")), 3000000000LL);
  // A fraction is not cut to 2, yet the integer 7 does read as the double 7.0.
  EXPECT_EQ(json::asInt(json::member(doc, "f")), std::nullopt);
  EXPECT_EQ(json::asDouble(json::member(doc, "f")), 2.5);
  EXPECT_EQ(json::asDouble(json::member(doc, "i")), 7.0);
  EXPECT_EQ(json::asString(json::member(doc, "s")), "héllo");
  EXPECT_EQ(json::asBool(json::member(doc, "b")), true);
  EXPECT_EQ(json::arraySize(json::member(doc, "a")), 2u);
  EXPECT_EQ(json::asInt(json::element(json::member(doc, "a"), 0)), 1);
  EXPECT_EQ(json::asString(json::element(json::member(doc, "a"), 1)), "two");
}

TEST(JsonAccess, WrongTypesAndMissingPartsGiveNothing) {
  json::Document doc = parsed(R"({"s": "5", "n": null, "a": [1], "o": {"x": 1}})");
  EXPECT_EQ(json::member(doc, "missing"), nullptr);
  EXPECT_EQ(json::asInt(json::member(doc, "missing")), std::nullopt);
  EXPECT_EQ(json::asInt(json::member(doc, "s")), std::nullopt);
  EXPECT_EQ(json::asString(json::member(doc, "n")), std::nullopt);
  EXPECT_EQ(json::asBool(json::member(doc, "a")), std::nullopt);
  EXPECT_EQ(json::asDouble(json::member(doc, "o")), std::nullopt);
  // Member of a non-object, element of a non-array, index past the end, and a chain through nothing.
  EXPECT_EQ(json::member(json::member(doc, "a"), "x"), nullptr);
  EXPECT_EQ(json::element(json::member(doc, "o"), 0), nullptr);
  EXPECT_EQ(json::element(json::member(doc, "a"), 1), nullptr);
  EXPECT_EQ(json::arraySize(json::member(doc, "s")), 0u);
  EXPECT_EQ(json::asInt(json::member(json::member(json::member(doc, "no"), "such"), "path")), std::nullopt);
}

TEST(JsonAccess, RawMisuseThrowsInsteadOfAborting) {
  json::Document doc = parsed(R"({"s": "text", "a": [1]})");
  // Used without the readers, a wrong type, absent key or bad index must surface as JsonError; an
  // abort would end the whole test run.
  EXPECT_THROW((void)doc["s"].GetInt(), JsonError);
  EXPECT_THROW((void)doc["missing"], JsonError);
  EXPECT_THROW((void)doc["a"][5], JsonError);
  EXPECT_THROW((void)doc["a"].MemberBegin(), JsonError);
}

TEST(JsonAccess, SaturatedIntFromAnyNumber) {
  struct Case {
    const char* text;
    std::optional<int> expected;
  } cases[] = {
      {"42", 42},           {"-42", -42},           {"2147483647", INT_MAX},    {"2147483648", INT_MAX},
      {"-2147483649", INT_MIN}, {"1e300", INT_MAX}, {"-1e300", INT_MIN},        {"18446744073709551615", INT_MAX},
      {"-9223372036854775808", INT_MIN}, {"3.99", 3}, {"-3.99", -3},           {"\"7\"", std::nullopt},
      {"true", std::nullopt}, {"null", std::nullopt},
  };
  // Values outside int are clamped and fractions cut towards zero: 2147483648 gives INT_MAX and
  // -3.99 gives -3. The string "7" is not a number and gives nothing.
  for (const auto& c : cases) {
    json::Document doc = parsed(c.text);
    EXPECT_EQ(json::asSaturatedInt(&doc), c.expected) << c.text;
  }
  EXPECT_EQ(json::asSaturatedInt(nullptr), std::nullopt);
}

TEST(JsonParse, NumbersReadExactly) {
  struct Case {
    std::string text;
    double expected;
  } cases[] = {
      {"0.1", 0.1},
      {"0.7", 0.7},
      {"0e308", 0.0},  // misread by the library's own full-precision path
      {"0.000e100", 0.0},
      {"1e-400", 0.0},
      {"4.9e-324", 4.9e-324},
      {"2.2250738585072011e-308", 2.2250738585072011e-308},
      {"1.7976931348623157e308", 1.7976931348623157e308},
      {"123456789012345678901234567890", 1.2345678901234568e29},
      {"-9223372036854775809", -9223372036854775809.0},
      {"0.3e-5", 0.3e-5},
  };
  for (const auto& c : cases) {
    json::Document doc = parsed(c.text);
    ASSERT_TRUE(doc.IsNumber()) << c.text;
    // Plain equality on purpose: a result off in the last bit already counts as misread.
    EXPECT_EQ(doc.GetDouble(), c.expected) << c.text;
  }
  // -0.0 equals 0.0 under ==, so the sign needs its own check.
  for (const char* negativeZero : {"-0e308", "-1e-400", "-0.0"}) {
    json::Document doc = parsed(negativeZero);
    EXPECT_TRUE(std::signbit(doc.GetDouble())) << negativeZero;
  }
  json::Document doc = parsed(R"([18446744073709551615, -9223372036854775808, -0, 2147483648])");
  EXPECT_TRUE(doc[0].IsUint64());
  EXPECT_EQ(doc[0].GetUint64(), 18446744073709551615ULL);
  EXPECT_EQ(doc[1].GetInt64(), INT64_MIN);
  EXPECT_EQ(json::asInt(&doc[2]), 0);
  EXPECT_EQ(json::asInt(&doc[3]), std::nullopt);
  // Overflow is an error, although underflow such as 1e-400 reads as zero. The third text
  // overflows through its 401 digits before the point, without an exponent.
  for (const std::string& tooBig : {std::string("1e400"), std::string("-1e309"), "1" + std::string(400, '0') + ".0"}) {
    json::Document big;
    std::string error;
    EXPECT_FALSE(json::parse(tooBig, big, &error));
    EXPECT_NE(error.find("too big"), std::string::npos) << error;
  }
}

TEST(JsonQuote, EscapesAndReadsBack) {
  EXPECT_EQ(json::quote("plain"), "\"plain\"");
  EXPECT_EQ(json::quote("a\"b\\c\n\x01"), R"("a\"b\\c\n\u0001")");
  for (const std::string& text : {std::string("키 \"x\"\t"), std::string("\0mid", 4), std::string("}{\"],")}) {
    // The quoted text is pasted into a larger document, so a quote or control byte left unescaped
    // would break the parse or change the value.
    json::Document doc = parsed("{\"k\": " + json::quote(text) + "}");
    EXPECT_EQ(json::asString(json::member(doc, "k")), text);
  }
}
