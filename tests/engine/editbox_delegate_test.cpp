// The order of an edit box's delegate calls, whichever way editing ends.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "effects_fixture.h"
#include "engine/menus/Menu.h"
#include "engine/menus/MenuItemSprite.h"
#include "engine/scene/Layer.h"
#include "engine/testing/EditBoxHelpers.h"
#include "engine/testing/InputHelpers.h"
#include "engine/ui/EditBox.h"
#include "engine/ui/TextInput.h"

using namespace engine;
using namespace engine::testing;
using Calls = std::vector<std::string>;
using EndAction = EditBoxDelegate::EditBoxEndAction;

namespace {

// Checks which calls a delegate gets, and in what order, when editing ends by return, by a tap
// elsewhere, by another box or by removal. CallLog writes its callbacks as strings into one list,
// so a single comparison covers order, repeats and missing calls. The fixture owns a log and puts
// boxes in the scene; the tests drive them with the tap and typing helpers, then read the log
// through take(). Dialog stands for a delegate that removes itself in the middle of the sequence.
class CallLog : public EditBoxDelegate {
 public:
  void editBoxEditingDidBegin(EditBox*) override { calls.push_back("began"); }
  void editBoxEditingDidEnd(EditBox*) override { calls.push_back("ended"); }
  void editBoxTextChanged(EditBox*, const std::string& text) override { calls.push_back("changed " + text); }
  void editBoxReturn(EditBox*) override { calls.push_back("return"); }
  void editBoxEditingDidEndWithAction(EditBox*, EndAction action) override {
    calls.push_back(action == EndAction::RETURN ? "ended with return" : "ended with unknown");
  }
  // Hands over the calls so far and leaves the list empty, so the next expectation sees only what
  // happened since this one.
  Calls take() { return std::exchange(calls, {}); }
  Calls calls;
};

class EditBoxDelegateTest : public effects_test::EffectsTest {
 protected:
  // A 300 x 40 box centred at (320, 500): it spans x 170..470, y 480..520.
  EditBox* makeBox(EditBoxDelegate* delegate, const Vec2& at = Vec2(320, 500)) {
    EditBox* box = EditBox::create({300, 40}, nullptr);
    box->setPosition(at);
    box->setDelegate(delegate);
    scene()->addChild(box);
    return box;
  }
  CallLog log;
};

// A dialog that is the delegate of its own box, as text-entry dialogs are.
class Dialog : public Layer, public EditBoxDelegate {
 public:
  static Dialog* create() { return engine::create<Dialog>(); }
  void editBoxReturn(EditBox*) override {
    ++returns;
    // Once only the scene holds the dialog, this drops its last owner while the box is still
    // working through the return.
    removeFromParent();  // closes itself, box and all
  }
  void editBoxEditingDidEnd(EditBox*) override { ++ends; }
  int returns = 0;
  int ends = 0;
};

}  // namespace

TEST_F(EditBoxDelegateTest, BeganThenEachChangeThenReturnEndedAndEndedWithAction) {
  EditBox* box = makeBox(&log);
  tap(box);
  EXPECT_TRUE(box->isEditing());
  typeText(box, "ab");
  pressReturn(box);
  // Each change carries the whole text so far, not the typed character: "ab" gives "a", then "ab".
  // The return is told before the end.
  EXPECT_EQ(log.take(), (Calls{"began", "changed a", "changed ab", "return", "ended", "ended with return"}));
  EXPECT_FALSE(box->isEditing());
  EXPECT_EQ(box->getText(), "ab");
  EXPECT_EQ(TextInput::activeSink(), nullptr);
}

TEST_F(EditBoxDelegateTest, ATapOutsideEndsEditingWithoutReturn) {
  EditBox* box = makeBox(&log);
  tap(box);
  typeText(box, "x");
  tap(Vec2(320, 100));
  EXPECT_EQ(log.take(), (Calls{"began", "changed x", "ended", "ended with unknown"}));
  EXPECT_FALSE(box->isEditing());
  tap(Vec2(320, 100));
  EXPECT_TRUE(log.take().empty()) << "a tap outside a box that does not edit tells nothing";
}

TEST_F(EditBoxDelegateTest, ATapInsideWhileEditingChangesNothing) {
  EditBox* box = makeBox(&log);
  tap(box);
  // Close to the top right corner, 10 inside x 470 and 5 inside y 520, so the box's real bounds
  // are tested and not just its middle.
  tap(Vec2(460, 515));
  EXPECT_EQ(log.take(), Calls{"began"});
  EXPECT_TRUE(box->isEditing());
}

TEST_F(EditBoxDelegateTest, ATapOutsideThatAMenuSwallowsStillEndsEditing) {
  EditBox* box = makeBox(&log);
  int presses = 0;
  Node* image = Node::create();
  image->setContentSize({100, 40});
  MenuItemSprite* ok = MenuItemSprite::create(image, nullptr, [&](Ref*) {
    presses++;
    // Goes into the delegate's own log, which places the press among the delegate calls.
    log.calls.push_back("ok pressed");
  });
  Menu* menu = Menu::create(ok, nullptr);
  scene()->addChild(menu, 10);
  tap(box);
  tap(ok);
  EXPECT_EQ(presses, 1);
  // The end is told before the item's callback runs, so a button handler finds the editing already
  // over.
  EXPECT_EQ(log.take(), (Calls{"began", "ended", "ended with unknown", "ok pressed"}));
}

TEST_F(EditBoxDelegateTest, SetTextCallsNoDelegateAndHelpersReplaceTheText) {
  EditBox* box = makeBox(&log);
  box->setText("Kim");
  EXPECT_EQ(box->getText(), "Kim");
  EXPECT_TRUE(log.take().empty());
  enterText(box, "Li");
  // Three deletions take "Kim" down to the empty text, two keys build "Li", and a return ends it:
  // five changes in all.
  EXPECT_EQ(log.take(), (Calls{"began", "changed Ki", "changed K", "changed ", "changed L", "changed Li", "return",
                               "ended", "ended with return"}));
  EXPECT_EQ(box->getText(), "Li");
}

TEST_F(EditBoxDelegateTest, AnotherBoxTakingTheTypingEndsTheFirst) {
  CallLog other;
  EditBox* first = makeBox(&log);
  // Spans y 280..320, clear of the first box at 480..520, so a tap on one is outside the other.
  EditBox* second = makeBox(&other, Vec2(320, 300));
  tap(first);
  tap(second);
  EXPECT_EQ(log.take(), (Calls{"began", "ended", "ended with unknown"}));
  EXPECT_EQ(other.take(), Calls{"began"});
  EXPECT_FALSE(first->isEditing());
  EXPECT_EQ(TextInput::activeSink(), second);
}

TEST_F(EditBoxDelegateTest, ABoxThatLeavesTheSceneStopsEditingSilently) {
  EditBox* box = makeBox(&log);
  tap(box);
  // Throws away "began", so that whatever is logged next comes from the removal.
  log.take();
  box->removeFromParent();
  EXPECT_TRUE(log.take().empty());
  EXPECT_EQ(TextInput::activeSink(), nullptr);
  tap(Vec2(320, 100));
  EXPECT_TRUE(log.take().empty());
}

TEST_F(EditBoxDelegateTest, ADelegateThatClosesItselfOnReturnHearsNothingMore) {
  WeakRef<Dialog> dialog = Dialog::create();
  scene()->addChild(dialog.get());
  EditBox* box = EditBox::create({300, 40}, nullptr);
  box->setPosition(320, 500);
  box->setDelegate(dialog.get());
  dialog->addChild(box);
  frames(1);  // only the scene holds the dialog now
  tap(box);
  typeText(box, "a");
  pressReturn(box);
  EXPECT_FALSE(dialog) << "the dialog and its box are gone, and nothing touched them afterwards";
  EXPECT_EQ(TextInput::activeSink(), nullptr);
}

TEST_F(EditBoxDelegateTest, AnInvisibleBoxTakesNoTap) {
  EditBox* box = makeBox(&log);
  // The parent is the scene: the box's own flag stays visible, and a hidden ancestor is enough to
  // refuse the tap.
  box->getParent()->setVisible(false);
  tap(box);
  EXPECT_FALSE(box->isEditing());
  EXPECT_TRUE(log.take().empty());
}
