// The board's blood marks and damage numbers: their random draws in the order they always had, how
// they look over their lives, when they go, that one layer draws every mark in one run of quads, and
// that a finished number's label is used again instead of a new one.
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "combat_fixture.h"
#include "engine/render/Renderer.h"
#include "engine/testing/ScriptedRandom.h"

namespace battle_test {
namespace {

using engine::Vec2;
using engine::testing::ScriptedRandom;

class MarkRecorder : public engine::Renderer {
 public:
  struct Quad {
    engine::Texture2D* texture;
    Vec2 centre;
    uint8_t opacity;
  };
  void drawTexturedQuad(engine::Texture2D* texture, const engine::Rect&, bool, const Vec2 corners[4],
                        const engine::Color4B& color, const engine::BlendFunc&) override {
    quads.push_back({texture, (corners[0] + corners[3]) * 0.5f, color.a});
  }
  void drawColorQuad(const Vec2[4], const engine::Color4B&, const engine::BlendFunc&) override {}
  std::vector<Quad> quads;
};

class BoardDecorationsTest : public CombatTest {
 protected:
  std::vector<MarkRecorder::Quad> drawnMarks() {
    MarkRecorder recorder;
    if (board->decorations) board->decorations->draw(recorder, engine::AffineTransform::identity());
    return recorder.quads;
  }
};

TEST_F(BoardDecorationsTest, DrawsKeepTheirOrderAndRanges) {
  ScriptedRandom random({1, 5, 90, 3, 70});
  board->drawBloodMark(Vec2(600, 500));
  board->showDamageNum(120, Vec2(600, 500), 2);
  const std::vector<std::pair<double, double>> expected = {{0, 2}, {3, 8}, {0, 360}, {-10, 10}, {60, 80}};
  EXPECT_EQ(random.ranges(), expected);
  ASSERT_EQ(board->decorations->shownNumbers().size(), 1u);
  EXPECT_EQ(board->decorations->shownNumbers().front()->getPosition(), Vec2(603, 570));
}

// A mark holds its faint opacity for one battle-speed unit, fades out over 2.5 more and goes.
TEST_F(BoardDecorationsTest, BloodMarkHoldsFadesAndGoes) {
  dataManager->battleSpeed = 0.5f;
  {
    ScriptedRandom random({0, 5, 0});
    board->drawBloodMark(Vec2(600, 500));
  }
  ASSERT_EQ(board->decorations->markCount(), 1u);
  frames(1);
  ASSERT_EQ(drawnMarks().size(), 1u);
  EXPECT_EQ(drawnMarks()[0].opacity, 20);
  EXPECT_NEAR(drawnMarks()[0].centre.x, 600, 1e-3);
  EXPECT_NEAR(drawnMarks()[0].centre.y, 500, 1e-3);
  tick(0.45f);
  EXPECT_EQ(drawnMarks()[0].opacity, 20);
  tick(0.675f);  // about halfway through the fade (0.5 s held, 1.25 s fading)
  ASSERT_EQ(drawnMarks().size(), 1u);
  EXPECT_NEAR(drawnMarks()[0].opacity, 10, 1);
  tick(0.6f);
  EXPECT_EQ(board->decorations->markCount(), 1u);
  tick(0.1f);
  EXPECT_EQ(board->decorations->markCount(), 0u);
  EXPECT_TRUE(drawnMarks().empty());
}

// Marks of the same picture are drawn one after another, each picture's in the order they came.
TEST_F(BoardDecorationsTest, MarksAreDrawnTogetherByPicture) {
  {
    ScriptedRandom random({0, 5, 0, 1, 5, 0, 0, 5, 0, 1, 5, 0});
    for (int i = 0; i < 4; ++i) board->drawBloodMark(Vec2(500 + 10.f * static_cast<float>(i), 500));
  }
  frames(1);
  const std::vector<MarkRecorder::Quad> quads = drawnMarks();
  ASSERT_EQ(quads.size(), 4u);
  EXPECT_EQ(quads[0].texture, quads[1].texture);
  EXPECT_EQ(quads[2].texture, quads[3].texture);
  EXPECT_NE(quads[1].texture, quads[2].texture);
  const float order[] = {500, 520, 510, 530};
  for (size_t i = 0; i < quads.size(); ++i) EXPECT_NEAR(quads[i].centre.x, order[i], 1e-3) << i;
}

// Grows from a tenth to 1.2 and back to 1, rises 100 points in two steps of 0.5 s, fades out over
// 0.2 s from 0.8 s and goes at 1.3 s; the next number shows on the same label.
TEST_F(BoardDecorationsTest, NumberPopsRisesFadesAndItsLabelIsUsedAgain) {
  {
    ScriptedRandom random({0, 60});
    board->showDamageNum(75, Vec2(600, 500), 2);
  }
  engine::Label* label = board->decorations->shownNumbers().front();
  EXPECT_FLOAT_EQ(label->getScale(), 0.1f);
  // The frame it came in shows its start, so after n + 1 frames it is n frames old.
  const struct {
    int age;  // frames
    float scale, y;
    int opacity;
  } looks[] = {{6, 1.2f, 560, 255}, {18, 1.f, 560, 255}, {33, 1.f, 585, 255},
               {48, 1.f, 610, 255}, {54, 1.f, 620, 128}, {77, 1.f, 658.333f, 0}};
  int age = 0;
  frames(1);
  for (const auto& look : looks) {
    SCOPED_TRACE(look.age);
    frames(look.age - age);
    age = look.age;
    EXPECT_NEAR(label->getScale(), look.scale, 1e-3f);
    EXPECT_NEAR(label->getPositionY(), look.y, 1e-2f);
    EXPECT_NEAR(label->getOpacity(), look.opacity, 1);
  }
  ASSERT_EQ(board->decorations->shownNumbers().size(), 1u);
  frames(1);  // 1.3 s old
  EXPECT_TRUE(board->decorations->shownNumbers().empty());
  EXPECT_FALSE(label->isVisible());
  {
    ScriptedRandom random({0, 60});
    board->showDamageNum(-5, Vec2(600, 500), 2);
  }
  ASSERT_EQ(board->decorations->shownNumbers().size(), 1u);
  EXPECT_EQ(board->decorations->shownNumbers().front(), label);
  EXPECT_TRUE(label->isVisible());
  EXPECT_EQ(label->getString(), "5");
  EXPECT_EQ(label->getOpacity(), 255);
  EXPECT_FLOAT_EQ(label->getScale(), 0.1f);
}

}  // namespace
}  // namespace battle_test
