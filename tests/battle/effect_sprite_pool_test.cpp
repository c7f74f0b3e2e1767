// The sheet effects' sprite pool: a sprite comes back only once nothing else holds it, and then as
// a fresh sprite of the new frame would be, whatever its last effect did to it.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "battle/effects/EffectSpritePool.h"
#include "engine/actions/Actions.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/Scene.h"
#include "engine/testing/EngineTest.h"

namespace {

using engine::Vec2;

// Everything about a sprite that shows or that a caller can read back.
std::string describe(engine::Sprite& s) {
  std::ostringstream out;
  const engine::BlendFunc blend = s.getBlendFunc();
  out << "frame " << s.getSpriteFrame() << " size " << s.getContentSize().width << "x" << s.getContentSize().height
      << " at " << s.getPosition().x << "," << s.getPosition().y << " anchor " << s.getAnchorPoint().x << ","
      << s.getAnchorPoint().y << " ignoreAnchor " << s.isIgnoreAnchorPointForPosition() << " scale " << s.getScaleX()
      << "," << s.getScaleY() << " rotation " << s.getRotation() << " opacity " << int(s.getOpacity()) << " colour "
      << int(s.getColor().r) << "," << int(s.getColor().g) << "," << int(s.getColor().b) << " cascade "
      << s.isCascadeOpacityEnabled() << s.isCascadeColorEnabled() << " blend " << int(blend.src) << "," << int(blend.dst)
      << " flips " << s.isFlippedX() << s.isFlippedY() << " visible " << s.isVisible() << " seenOnly "
      << s.isAnimatedOnlyWhenSeen() << " tag " << s.getTag() << " name '" << s.getName() << "' data "
      << s.getUserData() << " z " << s.getLocalZOrder() << " paused " << s.isPaused() << " actions "
      << s.getNumberOfRunningActions() << " parent " << s.getParent();
  return out.str();
}

class EffectSpritePoolTest : public engine::testing::EngineTest {
 protected:
  engine::RefPtr<engine::SpriteFrame> first = engine::SpriteFrame::createWithSize(engine::Size(30, 20));
  engine::RefPtr<engine::SpriteFrame> second = engine::SpriteFrame::createWithSize(engine::Size(64, 48));
  EffectSpritePool pool;
  int tagSeen = 0;

  // A sprite from the pool put through everything an effect may do to it, then ended as the board
  // ends one (removed with cleanup, given back).
  engine::Sprite* useAndEnd() {
    engine::Sprite* s = pool.take(first.get());
    scene()->addChild(s, 7);
    s->setPosition(Vec2(120, 80));
    s->setAnchorPoint(Vec2(0.5f, 0.f));
    s->setIgnoreAnchorPointForPosition(true);
    s->setScale(2.f);
    s->setScaleY(0.5f);
    s->setRotation(33.f);
    s->setOpacity(40);
    s->setColor(engine::Color3B(10, 200, 30));
    s->setCascadeOpacityEnabled(true);
    s->setCascadeColorEnabled(true);
    s->setBlendFunc(engine::BlendFunc::ADDITIVE);
    s->setFlippedX(true);
    s->setFlippedY(true);
    s->setVisible(false);
    s->setAnimatedOnlyWhenSeen(true);
    s->setTag(9);
    s->setName("hit");
    s->setUserData(&tagSeen);
    s->pause();
    s->runAction(engine::RepeatForever::create(engine::RotateBy::create(1.f, 90.f)));
    frames(2);
    engine::RefPtr<engine::Sprite> hold(s);  // as the ending action's closure holds it
    s->removeFromParentAndCleanup(true);
    pool.giveBack(s);
    return s;
  }
};

}  // namespace

TEST_F(EffectSpritePoolTest, AReusedSpriteIsWhatAFreshOneOfTheFrameIs) {
  engine::Sprite* used = useAndEnd();
  frames(1);  // the autorelease pool and the stopped action let go of it
  engine::Sprite* reused = pool.take(second.get());
  ASSERT_EQ(reused, used);
  engine::RefPtr<engine::Sprite> fresh = engine::Sprite::createWithSpriteFrame(second.get());
  EXPECT_EQ(describe(*reused), describe(*fresh));
  scene()->addChild(reused, 3);
  scene()->addChild(fresh.get(), 3);
  EXPECT_EQ(describe(*reused).substr(0, describe(*reused).find(" parent")),
            describe(*fresh).substr(0, describe(*fresh).find(" parent")));
  EXPECT_LT(reused->getArrivalOrder(), fresh->getArrivalOrder());  // ordered by when it was added
  frames(1);
  EXPECT_EQ(reused->getReferenceCount(), 1u);  // held by the scene only, as a fresh one is
}

TEST_F(EffectSpritePoolTest, ASpriteStillHeldElsewhereIsNotHandedOut) {
  engine::Sprite* used = useAndEnd();
  engine::RefPtr<engine::Sprite> held(used);
  frames(1);
  engine::RefPtr<engine::Sprite> other = pool.take(second.get());
  EXPECT_NE(other.get(), used);
  EXPECT_EQ(pool.keptCount(), 1u);
  held.reset();
  EXPECT_EQ(pool.take(second.get()), used);
  EXPECT_EQ(pool.keptCount(), 0u);
}
