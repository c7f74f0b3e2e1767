// The deep-dark dungeon's dialogs: the resume floor on the entry's caption, which callback each
// button runs, and that neither dialog is ever ready (the back key leaves them up).
#include <gtest/gtest.h>

#include "engine/io/Settings.h"
#include "popups_fixture.h"

namespace {

using engine::Vec2;

// Covers the resume floor rule, the entry and explanation dialogs, and the claim that decides
// whether the explanation may appear. The inputs live in the UserData, DataManager and Settings
// singletons, so a test writes the count, wave or language before the call that depends on it. The
// button callbacks only record presses and do not close anything, which lets one dialog take
// several taps in a row.
class DungeonDialogsTest : public PopupTest {};

TEST_F(DungeonDialogsTest, ResumeFloorIsTheFirstAfterTheLastFullTen) {
  // From ten on the floor is the last full ten plus one: 37 has 30 behind it and gives 31. Below
  // ten, and for a negative count, the result is 0 and not 1. The pairs 9 and 10, 19 and 20 pin
  // the steps.
  const std::pair<int, int> cases[] = {{0, 0}, {9, 0}, {10, 11}, {19, 11}, {20, 21}, {37, 31}, {100, 101}, {-5, 0}};
  for (const auto& [count, floor] : cases) EXPECT_EQ(PopupLayer::dungeonResumeFloor(count), floor) << count;
}

TEST_F(DungeonDialogsTest, EntryOffersResumeRestartAndClose) {
  struct Case {
    int count;
    const char* resumeCaption;
  };
  for (const Case& c : {Case{37, "Resume from floor 31"}, Case{4, "Resume from floor 0"}}) {
    SCOPED_TRACE(c.count);
    UserData::getInstance()->setLastDungeonCount(c.count);
    std::vector<std::string> pressed;
    // The inner lambda copies the name, because the parameter is gone by the time a button runs
    // it, but refers to the list, which lives until the end of this pass.
    auto record = [&](const char* what) { return [&pressed, what](engine::Ref*) { pressed.push_back(what); }; };
    PopupLayer* dialog = show(PopupLayer::showtDeepDarkEnterPop(record("close"), record("resume"), record("restart")));
    ASSERT_NE(dialog, nullptr);
    ASSERT_NE(dialog->panelMenu, nullptr);
    EXPECT_EQ(dialog->panel->getSpriteFrameName(), "info_pop_box.png");
    const engine::Size size = dialog->panel->getContentSize();
    // The button positions below are relative to this point, 4 left of the panel's centre.
    EXPECT_EQ(dialog->panelMenu->getPosition(), Vec2(size.width / 2 - 4, size.height / 2));
    engine::MenuItemSprite* close = button(dialog, 0);
    engine::MenuItemSprite* resume = button(dialog, 1);
    engine::MenuItemSprite* restart = button(dialog, 2);
    ASSERT_TRUE(close && resume && restart);
    EXPECT_EQ(close->getPosition(), Vec2(220, 227));
    EXPECT_EQ(close->getSelectedImage()->getPosition(), Vec2(0, -2));
    EXPECT_EQ(resume->getPosition(), Vec2(0, -98));
    EXPECT_EQ(restart->getPosition(), Vec2(0, -196));
    EXPECT_EQ(caption(resume), c.resumeCaption);
    EXPECT_EQ(caption(restart), "Start again from floor 1");

    advanceTo(1.0);
    EXPECT_FALSE(dialog->isReady);
    EXPECT_FALSE(slot.closeWhenReady());
    engine::testing::tap(Vec2(30, 30));  // the blocker takes it and does nothing
    // Close can come last because its callback only records. The expected list follows the order
    // of the taps, not the order of the buttons in the menu.
    for (engine::MenuItemSprite* item : {resume, restart, close}) engine::testing::tap(item);
    EXPECT_EQ(pressed, (std::vector<std::string>{"resume", "restart", "close"}));
    slot.close();
    // Gives the old dialog time to leave before the next case puts up its own.
    frames(40);
  }
}

TEST_F(DungeonDialogsTest, ExplanationShowsItsTextUnderTheBannerWithOneOkButton) {
  int oks = 0;
  // Counts presses on a button under the dialog; it must stay 0 when the tap lands beside the
  // panel.
  int* beneath = addButtonBeneath();
  PopupLayer* dialog = show(PopupLayer::showDeepDarkExpPop([&](engine::Ref*) { ++oks; }));
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->panel->getSpriteFrameName(), "addUnitPop.png");
  EXPECT_EQ(dialog->panel->getLocalZOrder(), 3);
  EXPECT_EQ(dialog->messageLabel->getString(), DataManager::getInstance()->getLocalStringData(10117));
  EXPECT_EQ(dialog->messageLabel->getAnchorPoint(), Vec2(0, 1));
  // Anchored at its top left, the text hangs down from y 288, so the height limit of 238 below
  // keeps its lower edge at 50 or higher.
  EXPECT_EQ(dialog->messageLabel->getPosition(), Vec2(28, 288));
  EXPECT_EQ(dialog->messageLabel->getTextColor(), engine::Color4B(99, 205, 255, 255));
  EXPECT_EQ(dialog->panelMenu->getPosition(), Vec2(dialog->panel->getContentSize().width / 2, 54));
  // The text stays inside the panel, above the button.
  EXPECT_LE(dialog->messageLabel->getStringNumLines() * dialog->messageLabel->getLineHeight(), 238.f);
  advanceTo(0.4);
  EXPECT_EQ(dialog->blocker->getOpacity(), 180);
  advanceTo(1.0);
  EXPECT_FALSE(dialog->isReady);
  engine::testing::tap(Vec2(30, 30));
  EXPECT_EQ(*beneath, 0);
  engine::testing::tap(button(dialog, 0));
  EXPECT_EQ(oks, 1);
}

TEST_F(DungeonDialogsTest, TheExplanationComesOnceTheDungeonOpensAndNeverAgain) {
  auto& waves = UserData::getInstance()->stageClearWaves;
  // The threshold is 100 cleared waves at index 84, so 99 is the last value refused.
  for (int cleared : {-1, 0, 99}) {
    waves[84] = cleared;
    EXPECT_FALSE(PopupLayer::claimDeepDarkExpTurn()) << cleared;
  }
  // Refused claims must leave the flag as it was, or the explanation would be lost before the
  // dungeon opens.
  EXPECT_TRUE(engine::Settings::instance().getBool("lastDungeonPop", true));
  waves[84] = 100;
  // A granted claim also uses up the turn: it stores false, and that is why the same call fails
  // two lines on.
  EXPECT_TRUE(PopupLayer::claimDeepDarkExpTurn());
  EXPECT_FALSE(engine::Settings::instance().getBool("lastDungeonPop", true));
  EXPECT_FALSE(PopupLayer::claimDeepDarkExpTurn());
  // Already shown on an earlier run.
  engine::Settings::instance().setBool("lastDungeonPop", false);
  // Well over the threshold, so only the stored flag can be the reason for the refusal.
  waves[84] = 250;
  EXPECT_FALSE(PopupLayer::claimDeepDarkExpTurn());
}

TEST_F(DungeonDialogsTest, CaptionsFollowTheLanguage) {
  // Set before the dialog is built, as its captions are read right after. The count of 20 gives
  // floor 21, and the number leads the Korean caption where it ends the English one.
  DataManager::getInstance()->languageIndex = 1;
  UserData::getInstance()->setLastDungeonCount(20);
  PopupLayer* dialog = show(PopupLayer::showtDeepDarkEnterPop(nullptr, nullptr, nullptr));
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(caption(button(dialog, 1)), "21층부터 계속하기");
}

}  // namespace
