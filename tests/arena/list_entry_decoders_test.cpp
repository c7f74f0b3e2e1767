// The ranking, history and comment entries read by position, and the rank_data text in each: the
// greeting and country code, the quirk of a greeting count below 1, and texts that end early.
#include <gtest/gtest.h>

#include "arena/ArenaScene.h"
#include "arena_fixture.h"

namespace {

using arena_test::json;
using arena_test::quoted;

ArenaSimpleUserInfo ranking(const std::string& elementJson, ArenaSimpleUserInfo entry = {}) {
  ArenaScene::updateArenaSimpleUserInfo(entry, json(elementJson));
  return entry;
}
ArenaSimpleUserInfo history(const std::string& elementJson) {
  ArenaSimpleUserInfo entry;
  ArenaScene::updateArenaHistoryUserInfo(entry, json(elementJson));
  return entry;
}
ArenaCommentUserInfo comment(const std::string& elementJson, ArenaCommentUserInfo entry = {}) {
  ArenaScene::updateArenaCommentUserInfo(entry, json(elementJson));
  return entry;
}

TEST(ArenaListEntries, RankingEntryReadsEightPositions) {
  ArenaSimpleUserInfo previous;
  previous.selected = true;
  previous.winFlag = 5;
  previous.subText = "kept";
  const ArenaSimpleUserInfo e =
      ranking(R"(["17", "Mira", "40", "12", "1530", "3", "1", "3 72 105 0 3 107 114 0"])", previous);
  EXPECT_FALSE(e.selected);
  EXPECT_EQ(e.ranking, 17);
  EXPECT_EQ(e.nickname, "Mira");
  EXPECT_EQ(e.win, 40);
  EXPECT_EQ(e.defeat, 12);
  EXPECT_EQ(e.point, 1530);
  EXPECT_EQ(e.commentCount, 3);
  EXPECT_EQ(e.reportCount, 1);
  EXPECT_EQ(e.greeting, "Hi");
  EXPECT_EQ(e.countryCode, "kr");
  EXPECT_EQ(e.winFlag, 5);  // not a ranking position
  EXPECT_EQ(e.subText, "kept");
}

TEST(ArenaListEntries, HistoryEntrySkipsPositionFour) {
  const ArenaSimpleUserInfo e = history(R"(["Rook", "2 min ago", "1", "-12", "anything", "250", "1 0 3 106 112 0"])");
  EXPECT_EQ(e.nickname, "Rook");
  EXPECT_EQ(e.subText, "2 min ago");
  EXPECT_EQ(e.winFlag, 1);
  EXPECT_EQ(e.point, -12);
  EXPECT_EQ(e.ranking, 250);
  EXPECT_EQ(e.greeting, "");
  EXPECT_EQ(e.countryCode, "jp");
  EXPECT_EQ(e.win, 0);
  EXPECT_EQ(e.commentCount, 0);
  for (const char* won : {"1", "1abc", " +1"}) EXPECT_EQ(history(std::string(R"(["a", "b", ")") + won + "\"]").winFlag, 1) << won;
  for (const char* lost : {"2", "0", "", "x1"}) EXPECT_EQ(history(std::string(R"(["a", "b", ")") + lost + "\"]").winFlag == 1, false) << lost;
}

TEST(ArenaListEntries, CommentEntryReadsFourPositions) {
  const ArenaCommentUserInfo e = comment(R"(["Vel", "yesterday", "Good fight!", "6 71 114 101 97 116 0 3 117 115 0"])");
  EXPECT_FALSE(e.selected);
  EXPECT_EQ(e.nickname, "Vel");
  EXPECT_EQ(e.subText, "yesterday");
  EXPECT_EQ(e.comment, "Good fight!");
  EXPECT_EQ(e.greeting, "Great");
  EXPECT_EQ(e.countryCode, "us");
}

TEST(ArenaListEntries, RankDataQuirksAndTextsThatEndEarly) {
  struct Case {
    const char* rankData;
    const char* greeting;  // from a ranking entry that held "old" and "zz"
    const char* country;
    const char* commentGreeting;  // the same text in a comment entry
    const char* commentCountry;
  };
  const Case cases[] = {
      {"", "old", "zz", "old", "zz"},                             // [0]: nothing carried
      {"1 0 3 107 114 0", "", "kr", "", "kr"},                    // an empty greeting, then the country
      {"0 3 107 114 0", "old", "zz", "old", "kr"},                // no greeting: only comments go on
      {"-4 3 107 114 0", "old", "zz", "old", "kr"},
      {"3 72 105 0 0", "Hi", "zz", "Hi", "zz"},                   // a country count of 0 keeps it
      {"3 72 105 0 -2 1", "Hi", "zz", "Hi", "zz"},
      {"9 72 105 0", "old", "zz", "old", "zz"},                   // the greeting runs past the end
      {"3 72 105 0 9 107 114 0", "Hi", "zz", "Hi", "zz"},         // the country runs past the end
      {"3 72 105 ", "Hi", "zz", "Hi", "zz"},                      // the trailing blank's 0 ends it
      {"3 72 105", "old", "zz", "old", "zz"},
      {"3 -61 -87 0 3 107 114 0", "\xC3\xA9", "kr", "\xC3\xA9", "kr"},  // UTF-8 byte for byte
      {"2 -1 0 3 107 114 0", "\xEF\xBF\xBD", "kr", "\xEF\xBF\xBD", "kr"},  // never invalid UTF-8
      {"2147483647 1 2", "old", "zz", "old", "zz"},               // a huge count reads nothing
      {"nonsense", "old", "zz", "old", "zz"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rankData);
    ArenaSimpleUserInfo before;
    before.greeting = "old";
    before.countryCode = "zz";
    const ArenaSimpleUserInfo e = ranking("[\"1\",\"a\",\"0\",\"0\",\"0\",\"0\",\"0\"," + quoted(c.rankData) + "]", before);
    EXPECT_EQ(e.greeting, c.greeting);
    EXPECT_EQ(e.countryCode, c.country);
    ArenaCommentUserInfo commentBefore;
    commentBefore.greeting = "old";
    commentBefore.countryCode = "zz";
    const ArenaCommentUserInfo ce = comment("[\"a\",\"b\",\"c\"," + quoted(c.rankData) + "]", commentBefore);
    EXPECT_EQ(ce.greeting, c.commentGreeting);
    EXPECT_EQ(ce.countryCode, c.commentCountry);
  }
}

TEST(ArenaListEntries, ElementsOfTheWrongShapeReadAsEmpty) {
  for (const char* element : {"{}", "7", "null", R"([1, 2, 3, 4, 5, 6, 7, 8])", "[]", R"(["1"])"}) {
    SCOPED_TRACE(element);
    const ArenaSimpleUserInfo r = ranking(element);
    EXPECT_EQ(r.nickname, "");
    EXPECT_EQ(r.win, 0);
    EXPECT_EQ(r.greeting, "");
    const ArenaCommentUserInfo c = comment(element);
    EXPECT_EQ(c.comment, "");
    EXPECT_EQ(c.countryCode, "");
  }
  EXPECT_EQ(ranking(R"(["99999999999", "n", "-99999999999"])").ranking, INT32_MAX);
  EXPECT_EQ(ranking(R"(["99999999999", "n", "-99999999999"])").win, INT32_MIN);
}

}  // namespace
