// A notice as the player sees it: the screen beneath dimmed by the blocker, the panel at rest with
// its message and button, drawn offscreen and held to a golden picture.
#include <gtest/gtest.h>

#include "engine/scene/Layer.h"
#include "engine/testing/Screenshot.h"
#include "popups_fixture.h"

namespace {

class NoticePictureTest : public PopupTest {
 protected:
  void SetUp() override {
    PopupTest::SetUp();
    // The design area at half size keeps the picture small.
    engine::testing::useView("notice", engine::Size(W / 2, H / 2), engine::Size(W, H));
  }
  static std::string golden(const std::string& name) {
    return std::string(KESTOR_SOURCE_DIR) + "/tests/popups/golden/" + name + ".png";
  }
};

TEST_F(NoticePictureTest, MessageOverADimmedScreen) {
  // Something bright beneath, to show the dimming: a sky band over green ground.
  scene()->addChild(engine::LayerColor::create(engine::Color4B(90, 170, 90, 255)), -2);
  auto* sky = engine::LayerColor::create(engine::Color4B(120, 180, 250, 255), W, H / 2);
  sky->setPosition(0, H / 2);
  scene()->addChild(sky, -1);
  PopupLayer* dialog = show(PopupLayer::showPopLayer(
      "Not enough orbs to open this box.", "OK", [](engine::Ref*) {}, true));
  ASSERT_NE(dialog, nullptr);
  advanceTo(1.0);
  const engine::Image picture = engine::testing::renderScreen();
  ASSERT_EQ(picture.width, static_cast<int>(W / 2));
  // Beneath the blocker's 120 of black the ground keeps a little over half its light.
  const uint8_t* ground = picture.pixel(10, picture.height - 10);
  EXPECT_NEAR(ground[1], 170 * (255 - 120) / 255, 3);
  EXPECT_TRUE(engine::testing::matchesGolden(picture, golden("notice_over_dimmed_screen")));
}

}  // namespace
