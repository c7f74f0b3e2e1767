// The notices and confirmations: the self-closing timed box and toast with their lifetimes and rest
// points, the one- and two-button dialogs' layout and buttons, and the dimmed background.
#include <gtest/gtest.h>

#include "engine/base/WeakRef.h"
#include "popups_fixture.h"

namespace {

using engine::Vec2;

// Lifetimes are measured in frames at 60 a second, with a weak reference showing the moment a
// dialog is destroyed. Timed boxes and toasts are placed straight in the scene and leave by
// themselves, while confirmations go through a slot and stay until they are closed. Placing a
// dialog also runs one frame, its first step at time zero, and the frame counts in the tests start
// after it. The dimmed background has its own slot and its own kind of close.
class PopupNoticesTest : public PopupTest {
 protected:
  // A dialog no slot keeps, as the main screen shows its notices.
  PopupLayer* place(PopupLayer* dialog) {
    EXPECT_TRUE(PopupSlot::place(scene(), dialog, PopupDepth::kTimedNotice));
    frames(1);
    return dialog;
  }
  // Frames until the dialog has gone (at most `limit`), counted from the first after its first step.
  int framesUntilGone(PopupLayer* dialog, int limit = 600) {
    // A weak reference does not keep the dialog alive, so it turns false when the dialog is
    // destroyed. The raw pointer must not be used once this returns a count.
    engine::WeakRef<PopupLayer> alive(dialog);
    for (int n = 1; n <= limit; ++n) {
      frames(1);
      if (!alive) return n;
    }
    // Reaching the limit gives -1, which matches no expected lifetime, so a dialog that never
    // leaves fails the test instead of hanging it.
    return -1;
  }
};

TEST_F(PopupNoticesTest, TimedBoxLivesOneSecondPlusItsWait) {
  for (float wait : {0.f, 0.5f, 2.f}) {
    SCOPED_TRACE(wait);
    PopupLayer* box = place(PopupLayer::showPopLayer("Saved", wait, engine::Color3B(107, 218, 255)));
    ASSERT_NE(box, nullptr);
    // Without a blocker the box takes no touches from the screen beneath, so callers must not
    // count on it to hold input back.
    EXPECT_EQ(box->blocker, nullptr);
    EXPECT_EQ(box->panel->getOpacity(), 220);
    EXPECT_EQ(box->messageLabel->getTextColor(), engine::Color4B(107, 218, 255, 255));
    EXPECT_EQ(box->messageLabel->getPosition(), Vec2(185, 100));
    // The added 0.5 rounds to the nearest frame before the cast cuts the fraction: a wait of 0.5
    // gives 90.5 and so 90 frames, and a wait of 0 gives 60.
    EXPECT_EQ(framesUntilGone(box), static_cast<int>(60 * (1.f + wait) + 0.5f));
  }
}

TEST_F(PopupNoticesTest, TimedBoxesOverlapAndLetTouchesThrough) {
  int* beneath = addButtonBeneath();
  PopupLayer* first = place(PopupLayer::showPopLayer("one", 1.f, engine::Color3B::WHITE));
  frames(30);
  PopupLayer* second = place(PopupLayer::showPopLayer("two", 1.f, engine::Color3B::WHITE));
  engine::testing::tap(Vec2(W / 2, H / 2));
  EXPECT_EQ(*beneath, 1);
  // The later one draws on top; each leaves on its own schedule.
  scene()->sortAllChildren();
  const auto& children = scene()->getChildren();
  EXPECT_LT(std::find(children.begin(), children.end(), first), std::find(children.begin(), children.end(), second));
  engine::WeakRef<PopupLayer> firstAlive(first), secondAlive(second);
  // Each box lives 120 frames. The first has used 31, the 30 above and the one run by placing the
  // second, so 89 more end it. The second is then 89 frames old and needs the last 31.
  frames(120 - 31);
  EXPECT_FALSE(firstAlive);
  EXPECT_TRUE(secondAlive);
  frames(31);
  EXPECT_FALSE(secondAlive);
}

TEST_F(PopupNoticesTest, ToastRestsBelowTheTopRightOfCentreAndLeavesByItself) {
  struct Case {
    bool high;
    float restY;
  };
  for (const Case c : {Case{false, H / 2 - 150}, Case{true, 200.f}}) {
    PopupLayer* toast = place(PopupLayer::showNotiPopLayer("Hello", 1.f, engine::Color3B::WHITE, c.high));
    ASSERT_NE(toast, nullptr);
    const float width = toast->panel->getContentSize().width;
    // The height is already the resting one on the first frame, so the toast moves only sideways.
    EXPECT_EQ(panelAt(toast), Vec2(width + W / 2 + 50, c.restY));
    frames(15);  // in at 0.25 s: 640 points left in all
    // Fifteen frames are 0.25 s. The start offset of +50 less 640 gives -590.
    EXPECT_NEAR(panelAt(toast).x, width + W / 2 - 590, 0.01f);
    EXPECT_EQ(panelAt(toast).y, c.restY);
    EXPECT_EQ(toast->messageLabel->getPosition(), Vec2(185, 70));
    // Counting starts after the way in, so only 60 frames of waiting and 15 of leaving remain, 75
    // in all.
    EXPECT_EQ(framesUntilGone(toast), 60 + 15);  // the wait, then 0.25 s out
  }
}

TEST_F(PopupNoticesTest, OneButtonMessageRunsOnlyTheOwnersAction) {
  engine::Ref* sender = nullptr;
  PopupLayer* dialog =
      show(PopupLayer::showPopLayer("Nickname taken.", "OK", [&](engine::Ref* item) { sender = item; }, true));
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->messageLabel->getString(), "Nickname taken.");
  EXPECT_EQ(dialog->messageLabel->getFontSize(), 18.f);
  EXPECT_EQ(dialog->messageLabel->getDimensions(), engine::Size(330, 220));
  EXPECT_EQ(dialog->messageLabel->getTextColor(), engine::Color4B(200, 200, 200, 255));
  EXPECT_EQ(dialog->messageLabel->getPosition(), Vec2(192, 182));
  engine::MenuItemSprite* ok = button(dialog, 0);
  ASSERT_NE(ok, nullptr);
  EXPECT_EQ(caption(ok), "OK");
  EXPECT_EQ(ok->getParent()->getPosition(), Vec2(194, 44));
  advanceTo(0.5);
  engine::testing::tap(ok);
  // The action receives the pressed menu item itself, so an owner can tell from it which button
  // was used.
  EXPECT_EQ(sender, ok);
  EXPECT_EQ(dialog->getParent(), scene());
  // Pressing the button only calls the owner. A caller that wants the message gone has to close it
  // in its action.
  EXPECT_FALSE(dialog->isClosing());
}

TEST_F(PopupNoticesTest, ConfirmationPutsCancelLeftAndConfirmRight) {
  std::vector<std::string> pressed;
  // Captions and actions both go left then right here, unlike showExchangePop, which takes the
  // right-hand button's action first.
  PopupLayer* dialog = show(PopupLayer::showPopLayer(
      "Quit the game?", "Cancel", "OK", [&](engine::Ref*) { pressed.push_back("left"); },
      [&](engine::Ref*) { pressed.push_back("right"); }, true, true));
  ASSERT_NE(dialog, nullptr);
  engine::MenuItemSprite* left = button(dialog, 0);
  engine::MenuItemSprite* right = button(dialog, 1);
  ASSERT_TRUE(left && right);
  EXPECT_EQ(left->getPosition(), Vec2(-80, 0));
  EXPECT_EQ(right->getPosition(), Vec2(80, 0));
  EXPECT_EQ(caption(left), "Cancel");
  EXPECT_EQ(caption(right), "OK");
  EXPECT_EQ(dialog->messageLabel->getHorizontalAlignment(), engine::TextHAlignment::LEFT);
  EXPECT_EQ(dialog->messageLabel->getDimensions(), engine::Size(340, 220));
  // Live during the slide-in as well.
  advanceTo(0.2);
  // This tap lands while the panel is still sliding, so an owner's action can run before isReady
  // is set. Only the back key waits for that.
  engine::testing::tap(right);
  advanceTo(0.5);
  EXPECT_TRUE(dialog->isReady);
  // The confirmation dims to 180, deeper than the 120 of the one-button message.
  EXPECT_EQ(dialog->blocker->getOpacity(), 180);
  engine::testing::tap(left);
  EXPECT_EQ(pressed, (std::vector<std::string>{"right", "left"}));
}

TEST_F(PopupNoticesTest, ConfirmationFlagsDecideTheDimAndTheSlide) {
  struct Case {
    bool dim;
    bool animate;
    int blocker;     // after 1 s
    float startY;    // on the first frame
    bool readyAtOnce;
  };
  // Turning the animation off also turns off the dimming: the third row asks for a dim and still
  // ends at 0. Such a dialog starts at rest and is ready on its first frame.
  const Case cases[] = {{true, true, 180, 1000.f, false},
                        {false, true, 0, 1000.f, false},
                        {true, false, 0, 0.f, true},
                        {false, false, 0, 0.f, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "dim " << c.dim << ", animate " << c.animate);
    PopupLayer* dialog = show(PopupLayer::showPopLayer("?", "No", "Yes", nullptr, nullptr, c.dim, c.animate));
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(panelAt(dialog).y, c.startY);
    EXPECT_EQ(dialog->isReady, c.readyAtOnce);
    advanceTo(1.0);
    EXPECT_EQ(dialog->blocker->getOpacity(), c.blocker);
    EXPECT_NEAR(panelAt(dialog).y, 0.f, 0.01f);
    EXPECT_TRUE(dialog->isReady);
    // The blocker stays enabled in all four cases, so touches are held back even when it is
    // invisible.
    EXPECT_TRUE(dialog->blocker->isEnabled());
    slot.close();
  }
}

TEST_F(PopupNoticesTest, DimmedBackgroundIsNeverReadyAndOnlyItsOwnCloseEndsIt) {
  int* beneath = addButtonBeneath();
  // The dim gets a slot of its own at the notice depth, so it does not take the place of a dialog
  // in the fixture's slot.
  PopupSlot waiting(PopupDepth::kTimedNotice);
  PopupLayer* dim = PopupLayer::showBlankPop("Searching for an opponent...");
  ASSERT_TRUE(waiting.open(scene(), dim));
  frames(1);
  // There is no panel here, so code that handles this kind of dialog must not reach through panel
  // as it can with the others.
  EXPECT_EQ(dim->panel, nullptr);
  EXPECT_EQ(dim->messageLabel->getPosition(), Vec2(0, -80));
  EXPECT_EQ(dim->messageLabel->getLocalZOrder(), 3);
  EXPECT_EQ(dim->messageLabel->getTextColor(), engine::Color4B::WHITE);
  EXPECT_EQ(dim->blocker->getScaleX(), 10.f);
  // The frame above was the first step, and these 24 are the 0.4 s the blocker needs to reach 180.
  frames(24);
  EXPECT_EQ(dim->blocker->getOpacity(), 180);
  engine::testing::tap(Vec2(20, 20));
  EXPECT_EQ(*beneath, 0);
  // The back key cannot dismiss the wait, because this dialog does not become ready. The owner has
  // to call closeBlank.
  EXPECT_FALSE(waiting.closeWhenReady());
  engine::WeakRef<PopupLayer> alive(dim);
  waiting.closeBlank();
  // The slot is empty at once although the dialog is still fading on screen, so an empty slot does
  // not mean the dialog has been destroyed.
  EXPECT_FALSE(waiting);
  frames(7);  // its first step, then 0.2 s of fading
  EXPECT_TRUE(alive);
  // With the seven above this makes 13 frames: one first step and the 12 of the 0.2 s fade. The
  // dialog is destroyed at the end of it.
  frames(6);
  EXPECT_FALSE(alive);
  engine::testing::tap(Vec2(20, 20));
  // Touches reach the screen beneath again once the dialog and its blocker are gone.
  EXPECT_EQ(*beneath, 1);
}

}  // namespace
