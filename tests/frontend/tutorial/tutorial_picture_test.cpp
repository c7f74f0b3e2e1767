// A tutorial dialog as the player sees it over a new game's stage battle, drawn offscreen from the
// game's own art and held to a golden picture: the typed box, the clear veil, the red frame on the
// units tab and the finger pointing at it. Particles are hidden, as their sparkle differs from run
// to run.
#include "engine/testing/Screenshot.h"
#include "tutorial_fixture.h"

namespace tutorial_test {
namespace {

using Kind = engine::OffscreenCanvas::Kind;

class TutorialPictureTest : public TutorialTest {
 protected:
  void SetUp() override {
    TutorialTest::SetUp();
    // Drawn at half size, which keeps the picture small.
    engine::testing::useView("tutorial", engine::Size(320, 568), engine::Size(640, 1136));
  }
  static std::string golden(const std::string& name) {
    return std::string(KESTOR_SOURCE_DIR) + "/tests/frontend/golden/" + name + ".png";
  }
};

TEST_F(TutorialPictureTest, TheDialogThatPointsAtTheUnitsTab) {
  ASSERT_NE(startNewGame(), nullptr);
  tapThrough();
  tapThrough();
  ASSERT_EQ(userData->tutorialStep, 3);
  typeOut();
  // The second stroke under way: the finger fully shown, the frame pulsing near its strongest.
  tick(2.3f);
  engine::testing::hideParticles(director()->getRunningScene());
  const engine::Image picture = engine::testing::renderScreen(Kind::OpenGL);
  ASSERT_EQ(picture.width, 320);
  EXPECT_TRUE(engine::testing::matchesGolden(picture, golden("tutorial_units_tab")));
}

}  // namespace
}  // namespace tutorial_test
