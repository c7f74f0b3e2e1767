// The release and rebirth question in every language: the explanation stays inside the panel's
// border and the unit's line inside its speech bubble, whichever line is drawn; and golden pictures
// of the rebirth question in Korean and Japanese.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/testing/Screenshot.h"
#include "engine/testing/TextBoxes.h"
#include "engine/text/Label.h"
#include "popups_fixture.h"

namespace {

bool contains(const engine::Rect& frame, const engine::Rect& box) {
  return box.getMinX() >= frame.getMinX() && box.getMaxX() <= frame.getMaxX() && box.getMinY() >= frame.getMinY() &&
         box.getMaxY() <= frame.getMaxY();
}

engine::Rect inset(const engine::Rect& r, float by) {
  return engine::Rect(r.origin.x + by, r.origin.y + by, r.size.width - 2 * by, r.size.height - 2 * by);
}

class ReleaseDialogTextTest : public PopupTest {
 protected:
  // The panel's child sprite or label standing at a point.
  template <typename T>
  static T* childAt(PopupLayer* dialog, engine::Vec2 at) {
    for (engine::Node* child : dialog->panel->getChildren()) {
      if (auto* node = dynamic_cast<T*>(child); node && node->getPosition() == at) return node;
    }
    return nullptr;
  }
  static std::string golden(const std::string& name) {
    return std::string(KESTOR_SOURCE_DIR) + "/tests/popups/golden/" + name + ".png";
  }
};

TEST_F(ReleaseDialogTextTest, EveryTextStaysInsideItsFrameInEveryLanguage) {
  // The placeholder panel's border is a 32nd of its size; a bubble box this far inside its edges
  // clears its rounded corners.
  constexpr float kBubbleCorner = 8;
  const struct {
    int kind, firstLine, lineCount;
  } kinds[] = {{1, 14001, 10}, {2, 15001, 5}};
  for (int language = 0; language < 3; ++language) {
    dataManager->languageIndex = language;
    for (const auto& k : kinds) {
      PopupLayer* dialog = PopupLayer::showDiscahrgeUnitPop(k.kind, 1, 12345, nullptr, nullptr);
      ASSERT_NE(dialog, nullptr);
      engine::Node* panel = dialog->panel;
      const engine::Size panelSize = panel->getContentSize();
      const engine::Rect inside = inset(engine::Rect(0, 0, panelSize.width, panelSize.height),
                                        std::floor(std::min(panelSize.width, panelSize.height) / 32));
      auto* bubble = childAt<engine::Sprite>(dialog, engine::Vec2(150, 210));
      auto* speech = childAt<engine::Label>(dialog, engine::Vec2(140, 210));
      ASSERT_NE(bubble, nullptr);
      ASSERT_NE(speech, nullptr);
      ASSERT_NE(dialog->messageLabel, nullptr);
      const engine::Rect bubbleInside = inset(bubble->getBoundingBox(), kBubbleCorner);

      const std::string where = "language " + std::to_string(language) + ", kind " + std::to_string(k.kind);
      ASSERT_GE(dialog->messageLabel->getStringNumLines(), 1) << where;
      for (const engine::Rect& box : engine::testing::lineBoxesInParent(*dialog->messageLabel)) {
        EXPECT_TRUE(contains(inside, box)) << where << ": explanation line " << engine::testing::describe(box) << " outside " << engine::testing::describe(inside);
        EXPECT_FALSE(box.intersectsRect(bubble->getBoundingBox())) << where << ": explanation line over the bubble";
      }
      for (int line = k.firstLine; line < k.firstLine + k.lineCount; ++line) {
        speech->setString(dataManager->getLocalStringData(line));
        for (const engine::Rect& box : engine::testing::lineBoxesInParent(*speech)) {
          EXPECT_TRUE(contains(bubbleInside, box))
              << where << ", text " << line << ": speech line " << engine::testing::describe(box) << " outside " << engine::testing::describe(bubbleInside);
        }
      }
    }
  }
}

TEST_F(ReleaseDialogTextTest, TheRebirthQuestionInKoreanAndJapanese) {
  engine::testing::useView("release", engine::Size(W / 2, H / 2), engine::Size(W, H));
  const char* names[] = {"", "rebirth_question_korean", "rebirth_question_japanese"};
  for (int language : {1, 2}) {
    dataManager->languageIndex = language;
    PopupLayer* dialog = show(PopupLayer::showDiscahrgeUnitPop(2, 3, 4321, nullptr, nullptr));
    ASSERT_NE(dialog, nullptr);
    advanceTo(1.0);
    engine::testing::hideParticles(scene());
    EXPECT_TRUE(engine::testing::matchesGolden(engine::testing::renderScreen(), golden(names[language]))) << language;
    slot.close();
    frames(120);  // the first one slides out and leaves
  }
}

}  // namespace
