// Names written from printf formats come out whole at every length, on both sides of the buffer the
// short ones are written into.
#include <gtest/gtest.h>

#include <string>

#include "model/display/FrameNames.h"

namespace {

TEST(FrameNames, EveryLengthIsWrittenWhole) {
  EXPECT_EQ(formatName("%s_%s_%02d.png", "unit_knight", "atk", 7), "unit_knight_atk_07.png");
  EXPECT_EQ(formatName("%s:%d:%d", "a_-1.png", 17, 8), "a_-1.png:17:8");
  EXPECT_EQ(formatName("%s", ""), "");
  for (const size_t length : {126u, 127u, 128u, 129u, 300u}) {
    SCOPED_TRACE(length);
    const std::string stem(length - 4, 'x');
    EXPECT_EQ(formatName("%s%04d", stem.c_str(), 42), stem + "0042");
  }
}

}  // namespace
