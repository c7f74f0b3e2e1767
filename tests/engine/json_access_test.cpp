#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "engine/io/Json.h"

using namespace engine;

namespace {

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
  EXPECT_TRUE(json::parse(std::string(100000, '[') + std::string(100000, ']'), doc));
}

TEST(JsonAccess, TypedReadsOfMembers) {
  json::Document doc = parsed(
      R"({"i": 7, "neg": -3, "big": 3000000000, "f": 2.5, "s": "héllo", "b": true, "n": null, "a": [1, "two"], "o": {}})");
  EXPECT_EQ(json::asInt(json::member(doc, "i")), 7);
  EXPECT_EQ(json::asInt(json::member(doc, "neg")), -3);
  EXPECT_EQ(json::asInt(json::member(doc, "big")), std::nullopt);
  EXPECT_EQ(json::asInt64(json::member(doc, "big")), 3000000000LL);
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
  for (const auto& c : cases) {
    json::Document doc = parsed(c.text);
    EXPECT_EQ(json::asSaturatedInt(&doc), c.expected) << c.text;
  }
  EXPECT_EQ(json::asSaturatedInt(nullptr), std::nullopt);
}
