// The guide's first dialogs over a new game's stage battle, read from the node tree at the design
// size of a 640x1136 phone: its texts, the quit label among them, lie on the screen and their panels
// and do not cover each other, and the quit label keeps clear of the top bar's amounts.
#include "../../scene/label_fit.h"
#include "engine/testing/Screenshot.h"
#include "engine/testing/TextBoxes.h"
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

// The quit label stands in the top right corner, beside the gold of the top bar: at the widest
// amount a save holds (the save keeps a whole amount as two int32 values) it still stands clear.
TEST_F(TutorialLabelFitTest, TheQuitLabelStandsClearOfTheWidestGold) {
  ASSERT_NE(startNewGame(), nullptr);
  ASSERT_NE(screen, nullptr);
  typeOut();
  ASSERT_NE(overlay()->quitLabel, nullptr);
  for (double gold : {0.0, 999999.0, 2147483647.0 * 1e9 + 999999999.0}) {
    userData->setGold(gold);
    screen->updateCurrencyLabels();
    frames(1);
    const engine::Size quitSize = overlay()->quitLabel->getContentSize();
    const engine::Rect quit = scene_test::worldBox(overlay()->quitLabel, engine::Rect(0, 0, quitSize.width, quitSize.height));
    for (const engine::Label* amount : {screen->currencyBar.crystalLabel, screen->currencyBar.orbLabel, screen->currencyBar.goldLabel}) {
      ASSERT_NE(amount, nullptr);
      for (const engine::Rect& line : engine::testing::lineBoxesInParent(*amount)) {
        const engine::Rect box = scene_test::worldBox(amount->getParent(), line);
        EXPECT_FALSE(scene_test::overlap(box, quit)) << amount->getString() << " at " << scene_test::describe(box) << " under the quit label at "
                                                     << scene_test::describe(quit);
        EXPECT_TRUE(scene_test::inside(box, engine::Rect(0, 0, dataManager->designSize.width, dataManager->designSize.height)))
            << amount->getString() << " at " << scene_test::describe(box);
      }
    }
  }
}

}  // namespace
}  // namespace tutorial_test
