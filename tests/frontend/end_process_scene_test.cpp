/*
 * Checks the closing scene: a centred logo fades in, holds and fades out, and then the run ends.
 * The same ending is checked with no logo picture, so the exit cannot depend on the picture having
 * loaded.
 */
#include <gtest/gtest.h>

#include "engine/sheets/Sprite.h"
#include "frontend/EndProcessScene.h"
#include "frontend_fixture.h"

namespace {

class EndProcessSceneTest : public FrontEndTest {
 protected:
  engine::Node* layer() const {
    engine::Scene* scene = director()->getRunningScene();
    return scene && scene->getChildrenCount() == 1 ? scene->getChildren().front() : nullptr;
  }
  void start() {
    director()->replaceScene(EndProcessScene::createScene());
    frames(1);
    ASSERT_NE(dynamic_cast<EndProcessScene*>(layer()), nullptr);
  }
};

TEST_F(EndProcessSceneTest, TheLogoFadesInAndOutThenTheRunEnds) {
  // The picture must be in place before start() creates the scene, which otherwise has no child at
  // all.
  writeImage("ui/pellucor.png", 300, 200);
  start();
  ASSERT_EQ(layer()->getChildrenCount(), 1u);
  auto* logo = dynamic_cast<engine::Sprite*>(layer()->getChildren().front());
  ASSERT_NE(logo, nullptr);
  EXPECT_EQ(logo->getPosition(), engine::Vec2(director()->getVisibleSize().width / 2,
                                              director()->getVisibleSize().height / 2));
  EXPECT_EQ(logo->getOpacity(), 0);
  tick(0.45f);
  EXPECT_EQ(logo->getOpacity(), 255);
  tick(0.9f);
  EXPECT_EQ(logo->getOpacity(), 255);
  // Now 1.6 s in: the logo is fading but the run goes on. The next step, to 1.85 s, passes the
  // end.
  tick(0.25f);
  EXPECT_LT(logo->getOpacity(), 255);
  EXPECT_EQ(exitCalls(), 0);
  tick(0.25f);
  EXPECT_EQ(exitCalls(), 1);
  EXPECT_TRUE(director()->isEnding());
}

TEST_F(EndProcessSceneTest, WithoutTheLogoTheRunStillEndsOnTime) {
  start();
  EXPECT_EQ(layer()->getChildrenCount(), 0u);
  tick(1.7f);
  EXPECT_EQ(exitCalls(), 0);
  tick(0.2f);
  EXPECT_EQ(exitCalls(), 1);
}

}  // namespace
