// What an edit box does with typing, and what it shows.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "effects_fixture.h"
#include "engine/effects/ClippingNode.h"
#include "engine/effects/Scale9Sprite.h"
#include "engine/testing/EditBoxHelpers.h"
#include "engine/testing/InputHelpers.h"
#include "engine/testing/SheetHelpers.h"
#include "engine/text/Label.h"
#include "engine/ui/EditBox.h"
#include "engine/ui/TextInput.h"

using namespace engine;
using namespace engine::testing;

namespace {

// Checks the text an edit box keeps, the changes it reports and what its label shows. TextLog
// collects the reported texts, so a missing or doubled report shows up as well as a wrong one. The
// tests type through the helpers, or call the active sink directly when one insertion must hold
// several characters or a line break. editingBox() must come before sink() is used, because the
// tap is what makes the box the active sink.
class TextLog : public EditBoxDelegate {
 public:
  void editBoxTextChanged(EditBox*, const std::string& text) override { texts.push_back(text); }
  std::vector<std::string> texts;
};

class EditBoxInputTest : public effects_test::EffectsTest {
 protected:
  void TearDown() override {
    // The hook is static and outlives a test. The one installed below refers to a vector local to
    // its test, which is gone by now, so it must be cleared before the base class tears down.
    TextInput::setPlatformHook(nullptr);
    EffectsTest::TearDown();
  }
  EditBox* editingBox() {
    EditBox* box = EditBox::create({300, 40}, nullptr);
    box->setPosition(320, 500);
    // Set before the tap, so the log is in place from the first change on.
    box->setDelegate(&log);
    scene()->addChild(box);
    tap(box);
    return box;
  }
  TextInputSink* sink() { return TextInput::activeSink(); }
  TextLog log;
};

}  // namespace

TEST_F(EditBoxInputTest, BackspaceTakesOneCodePointAndNothingFromAnEmptyBox) {
  EditBox* box = editingBox();
  typeText(box, "가나");
  sink()->deleteBackward();
  EXPECT_EQ(box->getText(), "가");
  sink()->deleteBackward();
  sink()->deleteBackward();
  // Two entries come from typing and two from deleting; the third deletion finds the box empty and
  // adds none. Each character here is three bytes in UTF-8, so removing a single byte would leave
  // broken text.
  EXPECT_EQ(log.texts, (std::vector<std::string>{"가", "가나", "가", ""}));
}

TEST_F(EditBoxInputTest, OneLineOnly) {
  EditBox* box = editingBox();
  sink()->insertText("a\nb\r");
  sink()->insertText("\n");
  EXPECT_EQ(box->getText(), "ab");
  EXPECT_EQ(log.texts, std::vector<std::string>{"ab"}) << "a text of line breaks alone changes nothing";
  box->setText("one\ntwo");
  EXPECT_EQ(box->getText(), "onetwo");
}

TEST_F(EditBoxInputTest, ALimitStopsTheFieldAndAKeyPastItChangesNothing) {
  EditBox* box = editingBox();
  // The limit is given the whole text as it would become and returns what may stay: "ab" plus "cd"
  // is offered as "abcd" and kept as "abc". With "e" the result is "abc" again, equal to the old
  // text, so no change is told.
  box->setTextLimit([](const std::string& text) { return text.substr(0, 3); });
  sink()->insertText("ab");
  sink()->insertText("cd");
  sink()->insertText("e");
  EXPECT_EQ(box->getText(), "abc");
  EXPECT_EQ(log.texts, (std::vector<std::string>{"ab", "abc"})) << "the key past the limit tells nothing";
  sink()->deleteBackward();
  sink()->insertText("z");
  EXPECT_EQ(box->getText(), "abz");
}

TEST_F(EditBoxInputTest, ComposedTextComesAsOneChange) {
  EditBox* box = editingBox();
  sink()->insertText("日本語");
  EXPECT_EQ(box->getText(), "日本語");
  EXPECT_EQ(log.texts, std::vector<std::string>{"日本語"});
}

TEST_F(EditBoxInputTest, TypingReachesNoBoxThatDoesNotEdit) {
  EditBox* box = EditBox::create({300, 40}, nullptr);
  box->setDelegate(&log);
  scene()->addChild(box);
  EXPECT_EQ(TextInput::activeSink(), nullptr);
  // Calls the box itself, past the active sink: the box has to refuse the input on its own while
  // it is not editing.
  box->insertText("x");
  box->deleteBackward();
  box->pressReturn();
  EXPECT_EQ(box->getText(), "");
  EXPECT_TRUE(log.texts.empty());
  ::testing::internal::CaptureStderr();
  // The helper reports a wrong use as a test failure. This macro catches that failure and passes
  // only if its message contains "not editing".
  EXPECT_NONFATAL_FAILURE(typeText(box, "x"), "not editing");
  ::testing::internal::GetCapturedStderr();
}

TEST_F(EditBoxInputTest, ThePlatformHookHearsWhereTheFieldIsAndWhenTypingStops) {
  std::vector<std::pair<bool, Rect>> calls;
  TextInput::setPlatformHook([&calls](bool on, const Rect& area) { calls.emplace_back(on, area); });
  EditBox* box = editingBox();
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_TRUE(calls[0].first);
  // The box's lower left corner in the scene: 320 - 150 = 170 and 500 - 20 = 480.
  EXPECT_EQ(calls[0].second, Rect(170, 480, 300, 40));
  pressReturn(box);
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_FALSE(calls[1].first);
}

TEST_F(EditBoxInputTest, ShowsItsTextInTheFontColourWithACaretWhileEditing) {
  registerFrame("nameEditBar.png", {30, 30});
  Scale9Sprite* background = Scale9Sprite::create("nameEditBar.png");
  EditBox* box = EditBox::create({292, 40}, background);
  box->setFontColor(Color3B(255, 255, 255));
  box->setReturnType(EditBox::ReturnType::SEND);
  box->setInputMode(EditBox::InputMode::SINGLE_LINE);
  box->setText("Hello");
  scene()->addChild(box);
  EXPECT_EQ(box->getContentSize(), Size(292, 40));
  EXPECT_EQ(box->getBackground(), background);
  EXPECT_EQ(background->getContentSize(), Size(292, 40)) << "the background is stretched to the box";
  EXPECT_EQ(background->getPosition(), Vec2(146, 20));
  Label* label = box->getLabel();
  EXPECT_EQ(label->getString(), "Hello");
  EXPECT_EQ(label->getTextColor(), Color4B(255, 255, 255, 255));
  EXPECT_EQ(label->getPosition(), Vec2(EditBox::TEXT_INSET, 20));
  EXPECT_EQ(box->getReturnType(), EditBox::ReturnType::SEND);
  tap(box);
  // The caret is part of the label's string only; getText() never includes it.
  EXPECT_EQ(label->getString(), "Hello|");
  EXPECT_EQ(box->getText(), "Hello");
  pressReturn(box);
  EXPECT_EQ(label->getString(), "Hello");
  box->setFontColor(Color3B(10, 20, 30));
  EXPECT_EQ(label->getTextColor(), Color4B(10, 20, 30, 255));
}

TEST_F(EditBoxInputTest, ALongTextIsClippedToTheBoxAndShowsItsEndWhileEditing) {
  EditBox* box = editingBox();  // 300 wide, from x 170
  typeText(box, std::string(80, 'w'));
  Label* label = box->getLabel();
  const float width = label->getContentSize().width;
  // A text that fits would make the scrolling check below meaningless, so stop here if it does.
  ASSERT_GT(width, 300.f);
  // The label's x is its left edge. While editing it moves left until the text's right edge sits
  // one inset inside the box.
  EXPECT_FLOAT_EQ(label->getPositionX() + width, 300.f - EditBox::TEXT_INSET);
  pressReturn(box);
  EXPECT_FLOAT_EQ(label->getPositionX(), EditBox::TEXT_INSET);
  ClippingNode* clip = box->getTextClip();
  EXPECT_TRUE(clip->showsPoint({175, 500}));
  EXPECT_FALSE(clip->showsPoint({480, 500})) << "text past the box's right edge is not seen";
  // The box grows around its centre at x 320 and now spans 70..570, which takes in the point at
  // 480 that was outside 170..470.
  box->setContentSize({500, 40});
  EXPECT_TRUE(clip->showsPoint({480, 500})) << "the clip follows the box's size";
}
