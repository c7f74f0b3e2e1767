// The step table's own consistency: a dialog that waits for a guided action leaves the controls
// reachable, every other dialog takes taps, and the guided actions come in the order the screens
// allow them.
#include <gtest/gtest.h>

#include <vector>

#include "frontend/tutorial/TutorialSteps.h"

namespace {

TEST(TutorialSteps, GuidedDialogsClearTheVeilAndTheOthersTakeTaps) {
  const std::vector<tutorial::Step>& steps = tutorial::steps();
  ASSERT_EQ(steps.size(), 35u);
  std::vector<int> events;
  for (size_t i = 0; i < steps.size(); ++i) {
    const tutorial::Step& step = steps[i];
    SCOPED_TRACE(step.dialog);
    EXPECT_EQ(step.dialog, static_cast<int>(i) + 1);
    EXPECT_EQ(tutorial::stepOf(step.dialog), &step);
    if (step.advance == tutorial::Advance::Event) {
      EXPECT_EQ(step.veil, tutorial::Veil::Clear);
      events.push_back(step.event);
    } else {
      EXPECT_NE(step.veil, tutorial::Veil::Clear);
    }
  }
  EXPECT_EQ(events, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 6, 7, 6, 8, 6, 9, 6}));
  EXPECT_EQ(tutorial::stepOf(0), nullptr);
  EXPECT_EQ(tutorial::stepOf(36), nullptr);
  EXPECT_EQ(steps.back().veil, tutorial::Veil::Last);
}

}  // namespace
