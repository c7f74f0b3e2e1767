// A notice as the player sees it: the screen beneath dimmed by the blocker, the panel at rest with
// its message and button, drawn offscreen and held to a golden picture; the timed message in red
// likewise; and the timed messages' and toasts' plates dark enough for every colour written on them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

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

// WCAG's relative luminance of an sRGB colour, and the contrast of two.
double luminance(const uint8_t* rgb) {
  double sum = 0;
  const double weights[3] = {0.2126, 0.7152, 0.0722};
  for (int i = 0; i < 3; ++i) {
    const double c = rgb[i] / 255.0;
    sum += weights[i] * (c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4));
  }
  return sum;
}
double contrast(const uint8_t* a, const uint8_t* b) {
  const double la = luminance(a), lb = luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The timed message's and the toast's plates, drawn translucent over a bright sky, leave every colour
// the game writes on them at least 4 to 1 against the plate (pure red can reach little more on a
// translucent plate; large text asks 3).
TEST_F(NoticePictureTest, TimedMessagesAndToastsStandOutFromTheirPlates) {
  scene()->addChild(engine::LayerColor::create(engine::Color4B(120, 180, 250, 255)), -2);
  PopupLayer* message = show(PopupLayer::showPopLayer(" ", 5.0f, engine::Color3B::WHITE));
  ASSERT_NE(message, nullptr);
  PopupLayer* toast = PopupLayer::showNotiPopLayer(" ", 5.0f, engine::Color3B::WHITE, true);
  ASSERT_NE(toast, nullptr);
  scene()->addChild(toast, 10);
  advanceTo(1.0);
  const engine::Image picture = engine::testing::renderScreen();
  // A spot of each plate with nothing written on it, in design points, then in the picture's pixels
  // (half the design, y down).
  auto spot = [](const engine::Node* panel, float up) {
    const engine::Size size = panel->getContentSize();
    return panel->convertToWorldSpace(engine::Vec2(size.width / 2, size.height / 2 + up));
  };
  const std::pair<const char*, engine::Vec2> plates[] = {{"timed message", spot(message->panel, 70)}, {"toast", spot(toast->panel, 45)}};
  const uint8_t colours[][3] = {{255, 0, 0}, {255, 80, 80}, {255, 127, 0}, {107, 218, 255}, {0, 191, 255}, {255, 255, 255}, {251, 209, 0}};
  for (const auto& [name, at] : plates) {
    const uint8_t* plate = picture.pixel(static_cast<int>(at.x / 2), static_cast<int>((H - at.y) / 2));
    for (const auto& colour : colours) {
      EXPECT_GE(contrast(colour, plate), 4.0) << name << ": (" << int(colour[0]) << ", " << int(colour[1]) << ", " << int(colour[2])
                                              << ") on (" << int(plate[0]) << ", " << int(plate[1]) << ", " << int(plate[2]) << ")";
    }
  }
}

// The short-of-money message as a skill purchase shows it, red for a second, over the bright ground.
TEST_F(NoticePictureTest, TimedMessageInRed) {
  scene()->addChild(engine::LayerColor::create(engine::Color4B(90, 170, 90, 255)), -2);
  PopupLayer* dialog = show(PopupLayer::showPopLayer("Not enough orbs.", 1.0f, engine::Color3B(255, 0, 0)));
  ASSERT_NE(dialog, nullptr);
  advanceTo(0.5);
  EXPECT_TRUE(engine::testing::matchesGolden(engine::testing::renderScreen(), golden("timed_message_red")));
}

}  // namespace
