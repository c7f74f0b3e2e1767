// Snapshot texts read back into integers with the quirks the decoders rely on, and a reader that never
// runs past the end of them.
#include <gtest/gtest.h>

#include <climits>

#include "arena/SnapshotValues.h"

namespace {

TEST(SnapshotValues, AFailedLastReadAddsOneZero) {
  struct Case {
    const char* text;
    std::vector<int32_t> values;
  };
  const Case cases[] = {
      {"", {0}},           {"   ", {0}},          {"1 2", {1, 2}},        {" 1 2", {1, 2}},
      {"3 72 105 ", {3, 72, 105, 0}},             {"1 x 2", {1, 0}},      {"x", {0}},
      {"\t1\n", {1, 0}},   {"5 2147483648", {5, 0}}, {"-61 0", {-61, 0}},
  };
  for (const Case& c : cases) EXPECT_EQ(snapshotValues(c.text), c.values) << '"' << c.text << '"';
}

TEST(SnapshotReader, ListsAndTextsThatRunPastTheEndReadNothing) {
  const std::vector<int32_t> values = {3, 72, 105, 0, 5, 1, 2};
  SnapshotReader reader(values);
  EXPECT_EQ(reader.text(), "Hi");
  EXPECT_EQ(reader.position(), 4u);
  EXPECT_EQ(reader.list(), std::nullopt);  // 5 announced, 2 left
  EXPECT_EQ(reader.position(), 5u);        // only the count was taken
  EXPECT_EQ(reader.next(), 1);
  EXPECT_EQ(reader.next(), 2);
  EXPECT_EQ(reader.next(), std::nullopt);
  EXPECT_EQ(reader.list(), std::nullopt);

  for (int32_t count : {0, -1, INT_MIN}) {
    const std::vector<int32_t> empty = {count, 9};
    SnapshotReader r(empty);
    EXPECT_EQ(r.list(), std::vector<int32_t>());
    EXPECT_EQ(r.next(), 9);
  }
  const std::vector<int32_t> huge = {INT_MAX, 1, 2};
  EXPECT_EQ(SnapshotReader(huge).text(), std::nullopt);
}

TEST(SnapshotReader, TextsKeepTheLowByteUpToTheFirstZeroAsValidUtf8) {
  struct Case {
    std::vector<int32_t> values;
    std::string text;
  };
  const Case cases[] = {
      {{3, -61, -87, 0}, "\xC3\xA9"},                  // a two-byte character written as signed bytes
      {{4, 0x141, 0x142, 0, 0x143}, "AB"},             // only the low 8 bits; nothing after the zero
      {{2, 65, 66}, "AB"},                             // no zero at all: every byte
      {{1, 0}, ""},
      {{3, -61, 65, 0}, "\xEF\xBF\xBD" "A"},           // a lead byte with no continuation
      {{4, -19, -96, -128, 0}, "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},  // an encoded surrogate
  };
  for (const Case& c : cases) {
    SnapshotReader reader(c.values);
    EXPECT_EQ(reader.text(), c.text);
  }
}

}  // namespace
