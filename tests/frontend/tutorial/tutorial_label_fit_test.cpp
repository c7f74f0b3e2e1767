// The guide's first dialogs over a new game's stage battle, read from the node tree at the design
// size of a 640x1136 phone: its texts, the quit label among them, lie on the screen and their panels
// and do not cover each other.
#include "../../scene/label_fit.h"
#include "engine/testing/Screenshot.h"
#include "tutorial_fixture.h"

namespace tutorial_test {
namespace {

class TutorialLabelFitTest : public TutorialTest {
 protected:
  void SetUp() override {
    TutorialTest::SetUp();
    dataManager->designSize = engine::Size(640, 960);
    engine::testing::useView("label fit", engine::Size(640, 960), engine::Size(640, 960));
  }
};

TEST_F(TutorialLabelFitTest, TheFirstDialogsFitTheirScreenAndPanels) {
  ASSERT_NE(startNewGame(), nullptr);
  for (int step = 1; step <= 3; ++step) {
    SCOPED_TRACE("dialog " + std::to_string(step));
    typeOut();
    EXPECT_TRUE(scene_test::labelsFit(director()->getRunningScene(), dataManager->designSize));
    if (step < 3) tapThrough();
  }
}

}  // namespace
}  // namespace tutorial_test
