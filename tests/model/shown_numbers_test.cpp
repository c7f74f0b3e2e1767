// A label written from numbers formats only when they change, and still follows a label that was
// written by someone else or replaced.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/base/RefPtr.h"
#include "engine/testing/EngineTest.h"
#include "engine/text/Label.h"
#include "model/display/ShownNumbers.h"

namespace {

using ShownNumbersTest = engine::testing::EngineTest;

engine::Label* makeLabel() { return engine::Label::createWithTTF("", "fonts/TrebuchetMSBoldItalic.ttf", 14); }

TEST_F(ShownNumbersTest, FormatsOnlyWhenANumberChanges) {
  engine::RefPtr<engine::Label> label(makeLabel());
  ShownNumbers<double, int> shown;
  int formatted = 0;
  const auto format = [&formatted](double value, int count) {
    ++formatted;
    return std::to_string(static_cast<long>(value)) + (std::signbit(value) ? "-" : "+") + "x" + std::to_string(count);
  };
  struct Step {
    double value;
    int count;
    const char* text;
    int formattedSoFar;
  };
  const Step steps[] = {{5, 1, "5+x1", 1}, {5, 1, "5+x1", 1}, {6, 1, "6+x1", 2}, {6, 2, "6+x2", 3},
                        {0.0, 2, "0+x2", 4}, {-0.0, 2, "0-x2", 5}, {-0.0, 2, "0-x2", 5}};
  for (const Step& s : steps) {
    shown.show(label.get(), format, s.value, s.count);
    EXPECT_EQ(label->getString(), s.text);
    EXPECT_EQ(formatted, s.formattedSoFar) << s.text;
  }
  shown.show(nullptr, format, 7.0, 2);  // no label: nothing to write
  EXPECT_EQ(formatted, 5);
}

TEST_F(ShownNumbersTest, WritesAgainWhenTheLabelNoLongerShowsItsText) {
  engine::RefPtr<engine::Label> first(makeLabel());
  engine::RefPtr<engine::Label> second(makeLabel());
  ShownNumbers<int> shown;
  const auto format = [](int value) { return std::to_string(value); };
  shown.show(first.get(), format, 3);
  first->setString("elsewhere");
  shown.show(first.get(), format, 3);
  EXPECT_EQ(first->getString(), "3");
  shown.show(second.get(), format, 3);  // a new label with the same numbers
  EXPECT_EQ(second->getString(), "3");
}

}  // namespace
