// The language and ranking channel pickers: which row is marked yellow, where the rows stand, taps
// that only move the mark, and OK and cancel that only call the owner.
#include <string>
#include <vector>

#include "engine/audio/HeadlessAudio.h"
#include "engine/testing/InputHelpers.h"
#include "engine/text/Label.h"
#include "popups_fixture.h"

namespace {

// Row colours are turned into a short string and owner calls are logged into another, so each test
// can compare a whole picker state or a whole sequence of answers at once. Opening a picker sets
// selectedValue, a row tap changes that value and the yellow mark together, and the OK callback
// reads the value back through the slot. The slot must therefore still hold the picker when OK is
// pressed. Neither button closes the picker, which lets one test press several in a row.
const engine::Color4B kYellow(255, 255, 0, 255);
const engine::Color4B kWhite(255, 255, 255, 255);

class OptionListDialogTest : public PopupTest {
 protected:
  PopupLayer* openLanguages() {
    // The cancel action is passed first and OK second, the same order as the buttons. The channel
    // picker takes its two actions in this order as well.
    return show(PopupLayer::showChangeLocal([this](engine::Ref*) { answers += "C"; },
                                            [this](engine::Ref* item) { okWith(item); }));
  }
  PopupLayer* openChannels(int32_t channel) {
    return show(PopupLayer::showChangeLeagueChannel(channel, [this](engine::Ref*) { answers += "C"; },
                                                    [this](engine::Ref* item) { okWith(item); }));
  }
  // The answer comes from the picker in the slot and not from the pressed item. With row 2 marked
  // it appends "O2".
  void okWith(engine::Ref*) { answers += "O" + std::to_string(slot.get()->selectedValue); }

  // "Y" for a yellow row, "w" for a white one, in row order.
  static std::string marks(PopupLayer* dialog) {
    std::string out;
    for (engine::Label* label : dialog->optionLabels) {
      // A colour that is neither of the two gives "?", so a wrong shade fails the comparison
      // instead of passing for white.
      out += label->getTextColor() == kYellow ? "Y" : label->getTextColor() == kWhite ? "w" : "?";
    }
    return out;
  }
  // The label's parent is the item that is placed and tapped, so positions and taps go through it
  // and not through the label.
  static engine::Node* row(PopupLayer* dialog, size_t i) { return dialog->optionLabels.at(i)->getParent(); }
  static void tapRow(PopupLayer* dialog, size_t i) { engine::testing::tap(row(dialog, i)); }
  // Cancel (0) or OK (1): the menu of sprite buttons under the rows.
  static engine::MenuItemSprite* button(PopupLayer* dialog, size_t n) {
    for (engine::Node* child : dialog->panel->getChildren()) {
      auto* menu = dynamic_cast<engine::Menu*>(child);
      // The rows stand in a menu on the same panel and can pass this count too. The cast to
      // MenuItemSprite below is what picks out the button menu.
      if (!menu || menu->getChildrenCount() <= n) continue;
      if (auto* item = dynamic_cast<engine::MenuItemSprite*>(menu->getChildren()[n])) return item;
    }
    return nullptr;
  }

  std::string answers;
};

TEST_F(OptionListDialogTest, LanguagePickerMarksTheCurrentLanguageAndListsTheThreeInOrder) {
  for (int32_t language : {0, 1, 2}) {
    SCOPED_TRACE(language);
    // The picker takes its starting mark from this index when it is built, so it has to be set
    // before opening.
    DataManager::getInstance()->languageIndex = language;
    PopupLayer* dialog = openLanguages();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->selectedValue, language);
    ASSERT_EQ(dialog->optionLabels.size(), 3u);
    std::string expected = "www";
    expected[static_cast<size_t>(language)] = 'Y';
    EXPECT_EQ(marks(dialog), expected);
    for (size_t i = 0; i < 3; ++i) {
      EXPECT_EQ(dialog->optionLabels.at(i)->getString(),
                DataManager::getInstance()->getLocalStringData(60001 + static_cast<int>(i)));
      EXPECT_EQ(dialog->optionLabels.at(i)->getTag(), static_cast<int>(i));
      // Row 0 at the top, 40 points apart, in a menu at (194, 254) on the panel.
      EXPECT_EQ(row(dialog, i)->getPosition(), engine::Vec2(0, -40.f * static_cast<float>(i)));
      EXPECT_EQ(row(dialog, i)->getParent()->getPosition(), engine::Vec2(194, 254));
    }
    // Sixty frames are a full second, longer than the half-second way out, so the old picker is
    // gone before the next one opens.
    slot.close();
    frames(60);
  }
}

TEST_F(OptionListDialogTest, RowTapsOnlyMoveTheMark) {
  DataManager::getInstance()->languageIndex = 1;
  PopupLayer* dialog = openLanguages();
  ASSERT_NE(dialog, nullptr);
  advanceTo(1.0);
  // Counted with the picker already on screen, so a further dialog opened by a row tap would
  // change the number.
  const size_t childrenBefore = scene()->getChildrenCount();
  struct Step {
    size_t row;
    int32_t selected;
    const char* marks;
  };
  // The picker starts on row 1. Row 0 is tapped twice to show that tapping the marked row keeps
  // the mark and does not toggle it off.
  for (const Step& step : std::vector<Step>{{2, 2, "wwY"}, {0, 0, "Yww"}, {0, 0, "Yww"}, {1, 1, "wYw"}}) {
    tapRow(dialog, step.row);
    EXPECT_EQ(dialog->selectedValue, step.selected);
    EXPECT_EQ(marks(dialog), step.marks);
  }
  // No owner call, no sound, nothing applied, nothing opened.
  EXPECT_EQ(answers, "");
  EXPECT_TRUE(audio().playedEffects().empty());
  EXPECT_EQ(DataManager::getInstance()->languageIndex, 1);
  EXPECT_EQ(scene()->getChildrenCount(), childrenBefore);
  EXPECT_TRUE(slot);
}

TEST_F(OptionListDialogTest, OkHandsBackTheMarkAndCancelReadsNothing) {
  PopupLayer* dialog = openLanguages();
  ASSERT_NE(dialog, nullptr);
  advanceTo(1.0);
  tapRow(dialog, 2);
  engine::testing::tap(button(dialog, 1));
  engine::testing::tap(button(dialog, 0));
  // OK logs the tapped row's value and cancel logs no value, so the order and the number are both
  // checked in one string.
  EXPECT_EQ(answers, "O2C");
  EXPECT_EQ(caption(button(dialog, 0)), DataManager::getInstance()->getLocalStringData(10001));
  EXPECT_EQ(caption(button(dialog, 1)), DataManager::getInstance()->getLocalStringData(10002));
  // Ready for the back key once the panel has come to rest.
  EXPECT_TRUE(dialog->isReady);
}

TEST_F(OptionListDialogTest, ChannelPickerStacksChannelZeroLowestAndMarksTheGivenChannel) {
  const DataManager& dm = *DataManager::getInstance();
  struct Case {
    int32_t channel;
    const char* marks;
  };
  // Channels 7 and -1 have no row. The picker still opens, marks nothing and keeps the number as
  // given, where the arena's league notice would return null.
  for (const Case& c : std::vector<Case>{{4, "wwwwY"}, {0, "Ywwww"}, {2, "wwYww"}, {7, "wwwww"}, {-1, "wwwww"}}) {
    SCOPED_TRACE(c.channel);
    PopupLayer* dialog = openChannels(c.channel);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->selectedValue, c.channel);
    ASSERT_EQ(dialog->optionLabels.size(), 5u);
    EXPECT_EQ(marks(dialog), c.marks);
    for (size_t i = 0; i < 5; ++i) {
      const int n = static_cast<int>(i);
      // Each row joins two texts with the same offset: row 2 is text 10123 followed by text 10153.
      EXPECT_EQ(dialog->optionLabels.at(i)->getString(),
                dm.getLocalStringData(10121 + n) + dm.getLocalStringData(10151 + n));
      // Row 0 stands at -160 and row 4 at 0, so the numbers climb upwards, the reverse of the
      // language picker, whose row 0 is on top.
      EXPECT_EQ(row(dialog, i)->getPosition(), engine::Vec2(0, -160.f + 40.f * static_cast<float>(i)));
    }
    EXPECT_EQ(row(dialog, 0)->getParent()->getPosition(), engine::Vec2(194, 260));
    slot.close();
    frames(60);
  }
}

TEST_F(OptionListDialogTest, ChannelOutsideTheListComesBackUnchangedUntilARowIsTapped) {
  PopupLayer* dialog = openChannels(7);
  ASSERT_NE(dialog, nullptr);
  advanceTo(1.0);
  // No row has been tapped yet, so OK hands back the 7 it was opened with. After the tap on row 3
  // the same button gives 3.
  engine::testing::tap(button(dialog, 1));
  tapRow(dialog, 3);
  EXPECT_EQ(marks(dialog), "wwwYw");
  engine::testing::tap(button(dialog, 1));
  EXPECT_EQ(answers, "O7O3");
}

TEST_F(OptionListDialogTest, BlockerSwallowsTapsAndDimsFrom120To180) {
  int* beneath = addButtonBeneath();
  PopupLayer* dialog = openChannels(1);
  ASSERT_NE(dialog, nullptr);
  // This blocker is already at 120 when first read, where the plain message's blocker starts from
  // 0.
  EXPECT_EQ(dialog->blocker->getOpacity(), 120);
  advanceTo(1.0);
  EXPECT_EQ(dialog->blocker->getOpacity(), 180);
  engine::testing::tap(engine::Vec2(10, 10));
  EXPECT_EQ(*beneath, 0);
  EXPECT_EQ(answers, "");
  // A tap outside the panel neither answers the owner nor moves the selection.
  EXPECT_EQ(dialog->selectedValue, 1);
}

}  // namespace
