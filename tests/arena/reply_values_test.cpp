// Reply values are strings: numbers convert as atoi does but saturate, and anything that is not a
// string where one is expected reads as "".
#include <gtest/gtest.h>

#include <climits>

#include "arena/ReplyValues.h"
#include "arena_fixture.h"

namespace {

using arena_test::json;

TEST(ReplyValues, NumbersReadAsAtoiWithSaturation) {
  const std::pair<const char*, int32_t> cases[] = {
      {"", 0},           {"12", 12},          {"  -7x", -7},   {"+5", 5},         {"abc", 0},
      {"1.9", 1},        {" \t3", 3},         {"- 4", 0},      {"-0", 0},         {"007", 7},
      {"2147483647", INT_MAX}, {"2147483648", INT_MAX}, {"-2147483648", INT_MIN}, {"-2147483649", INT_MIN},
      {"99999999999999999999999", INT_MAX}, {"-99999999999999999999999", INT_MIN}, {"12 34", 12},
  };
  for (const auto& [text, value] : cases) EXPECT_EQ(replyNumber(std::string_view(text)), value) << '"' << text << '"';
}

TEST(ReplyValues, OnlyStringsAreRead) {
  const auto element = json(R"(["7", 8, null, ["9"], {"a": "b"}, true])");
  EXPECT_EQ(replyText(element, 0), "7");
  EXPECT_EQ(replyNumber(element, 0), 7);
  for (size_t position = 1; position <= 6; ++position) {
    EXPECT_EQ(replyText(element, position), "") << position;
    EXPECT_EQ(replyNumber(element, position), 0) << position;
  }
  const auto reply = json(R"({"win": "3", "defeat": 4, "point": null})");
  EXPECT_EQ(replyMemberNumber(reply, "win"), 3);
  EXPECT_EQ(replyMemberNumber(reply, "defeat"), 0);
  EXPECT_EQ(replyMember(reply, "point"), "");
  EXPECT_EQ(replyMember(reply, "absent"), "");
  // Neither an object nor an array: everything is empty.
  const auto number = json("5");
  EXPECT_EQ(replyText(number, 0), "");
  EXPECT_EQ(replyMember(number, "win"), "");
}

}  // namespace
