// The reward box dialog on its own: its price label by level, switch and crystals, the open-ten switch
// stored the moment it flips and found again by the next dialog, what its buttons run, and the back
// key that leaves it up.
#include <gtest/gtest.h>

#include "engine/io/Settings.h"
#include "engine/menus/MenuItemToggle.h"
#include "popups_fixture.h"

namespace {

// Opens the dialog with callbacks that only count, so a test can tell which button ran and how
// often while the dialog itself stays under its control.
class BoxDialogTest : public PopupTest {
 protected:
  void SetUp() override {
    PopupTest::SetUp();
    // Settings is shared by the whole process, so the switch is put back to off here, whatever an
    // earlier test stored.
    engine::Settings::instance().setBool(DataManager::KEY_OPEN_BOX10, false);
  }
  PopupLayer* openBox(int level) {
    return show(PopupLayer::showOpenBoxPop(
        level, [this](engine::Ref*) { ++cancels; }, [this](engine::Ref*) { ++opens; }));
  }
  // The tests rely on the button order: 0 cancels, 1 opens, 2 is the switch. A button of another
  // type gives null.
  static engine::MenuItemToggle* toggleOf(PopupLayer* dialog) {
    return dynamic_cast<engine::MenuItemToggle*>(dialog->dialogButtons.at(2));
  }
  int cancels = 0;
  int opens = 0;
};

TEST_F(BoxDialogTest, PriceLabelByLevelSwitchAndCrystals) {
  // A box costs 299 at level 1 and 999 at level 2. With the switch off the price is one box, even
  // with no crystals. With it on, it is as many boxes as the crystals pay for, up to ten, and
  // thousands are cut, not rounded: 2500 / 999 gives 2 boxes, 1998, shown as -1.99K.
  const struct {
    int level;
    bool openTen;
    double crystals;
    const char* price;
  } cases[] = {
      {1, false, 0, "-299"},      {1, true, 2000, "-1.79K"},  // six boxes: 6.69 cut to 6
      {1, true, 5000, "-2.99K"},  // sixteen boxes' worth, ten at most
      {1, true, 298, "-0"},       {2, false, 0, "-999"},      {2, false, 100000, "-999"},
      {2, true, 9990, "-9.99K"},  {2, true, 2500, "-1.99K"},  // two boxes
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.level << " " << c.openTen << " " << c.crystals);
    // Crystals and switch are set before the dialog opens, since the label is checked as first
    // built, without a tap.
    UserData::getInstance()->setCrystal(c.crystals);
    engine::Settings::instance().setBool(DataManager::KEY_OPEN_BOX10, c.openTen);
    PopupLayer* dialog = openBox(c.level);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->selectedValue, c.level);
    EXPECT_EQ(dialog->featuredNode->getTag(), c.level);
    EXPECT_EQ(dialog->openTenBoxes, c.openTen);
    EXPECT_EQ(dialog->previewLabel->getString(), c.price);
  }
}

TEST_F(BoxDialogTest, TheSwitchIsStoredAtOnceAndTheNextDialogOpensWithIt) {
  UserData::getInstance()->setCrystal(1000);
  PopupLayer* dialog = openBox(1);
  ASSERT_NE(dialog, nullptr);
  engine::MenuItemToggle* toggle = toggleOf(dialog);
  ASSERT_NE(toggle, nullptr);
  EXPECT_EQ(toggle->getSelectedIndex(), 0u);
  advanceTo(0.6);
  engine::testing::tap(toggle);
  EXPECT_TRUE(dialog->openTenBoxes);
  // The default passed is the opposite of the expected value, here and in the later checks of the
  // switch, so only a stored value can pass.
  EXPECT_TRUE(engine::Settings::instance().getBool(DataManager::KEY_OPEN_BOX10, false));
  // 1000 / 299 is 3.34, so 3 * 299 = 897, below the point where K is used.
  EXPECT_EQ(dialog->previewLabel->getString(), "-897");  // three boxes
  // The first dialog is gone before the second opens, so the second can only know the switch from
  // the settings.
  slot.close();

  PopupLayer* again = openBox(2);
  ASSERT_NE(again, nullptr);
  EXPECT_TRUE(again->openTenBoxes);
  EXPECT_EQ(toggleOf(again)->getSelectedIndex(), 1u);
  // 1000 crystals pay for a single level 2 box, so the price is the same with the switch on or
  // off; the stored value is what shows that the second tap worked.
  EXPECT_EQ(again->previewLabel->getString(), "-999");
  advanceTo(0.6);
  engine::testing::tap(toggleOf(again));
  EXPECT_FALSE(engine::Settings::instance().getBool(DataManager::KEY_OPEN_BOX10, true));
  EXPECT_EQ(again->previewLabel->getString(), "-999");
}

TEST_F(BoxDialogTest, TheFreeBoxShowsTheOpenCaptionWhateverTheSwitch) {
  // Level 0 is the free box: its label has no price to recalculate, yet the flip must still be
  // stored.
  PopupLayer* dialog = openBox(0);
  ASSERT_NE(dialog, nullptr);
  const std::string open = DataManager::getInstance()->getLocalStringData(10021);
  EXPECT_EQ(dialog->previewLabel->getString(), open);
  advanceTo(0.6);
  engine::testing::tap(toggleOf(dialog));
  EXPECT_EQ(dialog->previewLabel->getString(), open);
  EXPECT_TRUE(engine::Settings::instance().getBool(DataManager::KEY_OPEN_BOX10, false));
}

TEST_F(BoxDialogTest, ButtonsRunTheOwnersActionsAndTheBlockerSwallowsTheRest) {
  int* beneath = addButtonBeneath();
  PopupLayer* dialog = openBox(1);
  ASSERT_NE(dialog, nullptr);
  advanceTo(0.6);
  // The screen behind goes fully black.
  EXPECT_EQ(dialog->blocker->getOpacity(), 255);
  EXPECT_EQ(dialog->panel->getOpacity(), 100);
  // A point away from the buttons the test taps; the count must stay 0, which shows that the tap
  // did not get through to the screen behind.
  engine::testing::tap(engine::Vec2(30, 30));
  EXPECT_EQ(*beneath, 0);
  engine::testing::tap(dialog->dialogButtons.at(1));
  EXPECT_EQ(opens, 1);
  // Cancel is tapped on the same dialog after open, so running the open action must leave the
  // dialog and its buttons working.
  engine::testing::tap(dialog->dialogButtons.at(0));
  EXPECT_EQ(cancels, 1);
  EXPECT_EQ(caption(static_cast<engine::MenuItemSprite*>(dialog->dialogButtons.at(0))),
            DataManager::getInstance()->getLocalStringData(10001));
}

TEST_F(BoxDialogTest, TheBackKeyLeavesItUp) {
  PopupLayer* dialog = openBox(2);
  ASSERT_NE(dialog, nullptr);
  // Much longer than the 0.6 s the other tests wait before tapping, so a false isReady is not just
  // a dialog still coming up.
  advanceTo(2.0);
  EXPECT_FALSE(dialog->isReady);
  EXPECT_FALSE(slot.closeWhenReady());
  EXPECT_EQ(slot.get(), dialog);
}

TEST_F(BoxDialogTest, OnlyTheThreeBoxLevelsBuild) {
  // The nearest values on either side of the valid levels 0 to 2. Null callbacks do here, as no
  // dialog is built to call them.
  for (int level : {-1, 3}) EXPECT_EQ(PopupLayer::showOpenBoxPop(level, nullptr, nullptr), nullptr) << level;
}

TEST_F(BoxDialogTest, TheFreeBoxNoticeTellsHowManyBoxesCame) {
  int ok = 0;
  PopupLayer* notice = show(PopupLayer::showAddBoxCountPop(2, [&](engine::Ref*) { ++ok; }));
  ASSERT_NE(notice, nullptr);
  const DataManager& dm = *DataManager::getInstance();
  EXPECT_EQ(notice->messageLabel->getString(), dm.getLocalStringData(10085));
  // The count has no member of its own to check, so the panel's children are searched for a label
  // with exactly this text; children that are not labels are skipped.
  bool counted = false;
  for (engine::Node* child : notice->panel->getChildren()) {
    auto* label = dynamic_cast<engine::Label*>(child);
    counted = counted || (label && label->getString() == dm.getLocalStringData(10054) + " +2");
  }
  EXPECT_TRUE(counted);
  advanceTo(0.6);
  // As with the box dialog, isReady stays false after the wait, while the button still runs its
  // action.
  EXPECT_FALSE(notice->isReady);
  ASSERT_NE(button(notice, 0), nullptr);
  EXPECT_EQ(caption(button(notice, 0)), dm.getLocalStringData(10002));
  engine::testing::tap(button(notice, 0));
  EXPECT_EQ(ok, 1);
}

}  // namespace
