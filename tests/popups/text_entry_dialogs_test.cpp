// The four text-entry dialogs: the rest heights, inputText following the typing, the random name,
// the comment preview's height after wrapping, and the owners' cuts on whole code points.
#include "engine/effects/Scale9Sprite.h"
#include "engine/testing/EditBoxHelpers.h"
#include "engine/testing/ScriptedRandom.h"
#include "engine/util/Random.h"
#include "engine/util/Utf.h"
#include "popups/TextEntryLimits.h"
#include "popups_fixture.h"

namespace {

// Most tests here put a dialog up with show, drive its edit box through the testing helpers, and
// compare inputText with what the box or preview displays. The cutting rules need no scene, so
// they run as a plain TEST.
class TextEntryDialogsTest : public PopupTest {
 protected:
  static PopupLayer::ButtonAction none() { return [](engine::Ref*) {}; }
};

TEST_F(TextEntryDialogsTest, TheNamePanelRests120UpWhenRaisedAnd60DownOtherwise) {
  // The height is read after a full second, when the panel has reached its rest position and
  // isReady is set.
  for (bool raised : {true, false}) {
    SCOPED_TRACE(raised);
    PopupLayer* dialog = show(PopupLayer::showEditNamePop("Ria", none(), none(), raised));
    ASSERT_NE(dialog, nullptr);
    advanceTo(1.0);
    EXPECT_FLOAT_EQ(dialog->panel->getPositionY(), raised ? 120.f : -60.f);
    EXPECT_TRUE(dialog->isReady);
    slot.close();
    frames(60);
  }
}

TEST_F(TextEntryDialogsTest, InputTextFollowsTheTypingAndOkWithoutTypingHandsBackTheInitialText) {
  const struct {
    // One pointer type fits these three factories; showEditNamePop takes an extra flag and so has
    // tests of its own.
    PopupLayer* (*make)(std::string, const PopupLayer::ButtonAction&, const PopupLayer::ButtonAction&);
    std::string initial;
  } kinds[] = {{PopupLayer::showEditCommentPop, "Hello"},
               {PopupLayer::showEditGreetingPop, "Greetings, traveller"},
               {PopupLayer::showArenaNicknamePop, ""}};
  for (const auto& kind : kinds) {
    SCOPED_TRACE(kind.initial);
    PopupLayer* dialog = show(kind.make(kind.initial, none(), none()));
    ASSERT_NE(dialog, nullptr);
    // Checked before any typing: inputText already holds the initial text, even when that is
    // empty.
    EXPECT_EQ(dialog->inputText, kind.initial);
    EXPECT_EQ(dialog->editBox->getText(), kind.initial);
    // Entering replaces the old content, so "Hello" leaves nothing in front of the new text.
    engine::testing::enterText(dialog->editBox, "새 이름");
    EXPECT_EQ(dialog->inputText, "새 이름");
    EXPECT_EQ(dialog->editBox->getText(), "새 이름");
    slot.close();
    frames(60);
  }
}

TEST_F(TextEntryDialogsTest, TheRandomButtonReplacesTheTypingWithAStockName) {
  PopupLayer* dialog = show(PopupLayer::showEditNamePop("", none(), none(), true));
  ASSERT_NE(dialog, nullptr);
  engine::testing::enterText(dialog->editBox, "typed");
  // Each call draws one number and adds it to 40000 for the text's id: 17 gives 40017, 200 gives
  // 40200.
  engine::testing::ScriptedRandom script({17, 200});
  engine::RandomSource* previous = engine::Random::install(&script);
  dialog->randomCallBack(nullptr);
  const std::string first = DataManager::getInstance()->getLocalStringData(40017);
  EXPECT_EQ(dialog->inputText, first);
  EXPECT_EQ(dialog->editBox->getText(), first);
  dialog->randomCallBack(nullptr);
  EXPECT_EQ(dialog->inputText, DataManager::getInstance()->getLocalStringData(40200));
  // The script lives on this test's stack, so the previous source must be back before the test
  // returns. Use only EXPECT between the two installs: a failing ASSERT would return early and
  // leave a dangling source installed.
  engine::Random::install(previous);
  ASSERT_EQ(script.ranges().size(), 2u);
  EXPECT_EQ(script.ranges()[0], std::make_pair(1.0, 200.0));
  // The names above are compared with the same lookup, so they would match even if the entry were
  // absent. rfind from position 0 tests only whether the text begins with "error".
  EXPECT_NE(first.rfind("error", 0), 0u);  // the stock names are in the table
}

TEST_F(TextEntryDialogsTest, TheCommentPreviewStartsAtOneLineAndGrowsWhenEditingEnds) {
  PopupLayer* dialog = show(PopupLayer::showEditCommentPop("Hello", none(), none()));
  ASSERT_NE(dialog, nullptr);
  ASSERT_NE(dialog->previewBox, nullptr);
  EXPECT_EQ(dialog->previewLabel->getString(), "Hello.");
  // One line under the formula below: 22 * 1 + 10 = 32.
  EXPECT_FLOAT_EQ(dialog->previewBox->getContentSize().height, 32);
  engine::testing::beginEditing(dialog->editBox);
  engine::testing::clearText(dialog->editBox);
  std::string longText;
  for (int i = 0; i < 60; ++i) longText += "word ";
  engine::testing::typeText(dialog->editBox, longText);
  // Not on each change: only when editing ends.
  EXPECT_EQ(dialog->previewLabel->getString(), "Hello.");
  engine::testing::pressReturn(dialog->editBox);
  const int lines = PopupLayer::shownLineCount(dialog->previewLabel);
  // Without a second line the height formula would hold at the starting 32 and prove no growth.
  // Three lines would give 76.
  EXPECT_GE(lines, 2);
  EXPECT_FLOAT_EQ(dialog->previewBox->getContentSize().height, 22.f * lines + 10.f);
}

TEST(TextEntryLimits, CutsFallOnWholeCodePointsAndLeaveValidText) {
  // Limits count code points, not bytes: the four-byte sequence fits whole as the third of 3 and
  // is dropped whole at 2. The literals are split because a hex escape swallows following hex
  // digits, and b, c and d are such digits.
  const struct {
    std::string typed;
    size_t limit;
    std::string cut;
  } cases[] = {
      {"short", 100, "short"},
      {"abcdefghij", 4, "abcd"},
      {"가나다라", 2, "가나"},
      {"ab\xF0\x9F\x98\x80" "cd", 3, "ab\xF0\x9F\x98\x80"},
      {"ab\xF0\x9F\x98\x80" "cd", 2, "ab"},
      // A stray byte becomes U+FFFD, counted as one.
      {"a\xFF" "bc", 2, "a\xEF\xBF\xBD"},
      {"", 16, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    const std::string cut = text_entry::cutText(c.typed, c.limit);
    EXPECT_EQ(cut, c.cut);
    // A sequence cut in half would come back from the round trip as U+FFFD, so an unchanged result
    // shows the cut is valid UTF-8.
    EXPECT_EQ(engine::utf::toUtf8(engine::utf::toUtf32(cut)), cut);
  }
  // An empty entry keeps the old name; otherwise 19 letters are cut to the first 16, A to P.
  EXPECT_EQ(text_entry::unitNameFromEntry("", "Old"), "Old");
  EXPECT_EQ(text_entry::unitNameFromEntry("ABCDEFGHIJKLMNOPQRS", "Old"), "ABCDEFGHIJKLMNOP");
}

}  // namespace
