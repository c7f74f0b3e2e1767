// The tutorial overlay on a new game's main screen: when it comes, the typewriter, each dialog's box,
// veil and marks, the guided actions of the main screen and the menus that move it on, the quit
// question, and the progress the save keeps.
#include <string>

#include "engine/sheets/MissingAssets.h"
#include "engine/util/Utf.h"
#include "menus/detail/inventory/ItemListLayer.h"
#include "model/save/FileOperation.h"
#include "model/units/Unit.h"
#include "tutorial_fixture.h"

namespace tutorial_test {
namespace {

using engine::Vec2;

// Expected positions are written from these two: H - 260 means 260 units below the top edge, a
// plain number is the height above the bottom. They match the overlay only while the design size
// is 640x1136.
constexpr float W = 640;
constexpr float H = 1136;

// Moves the overlay straight to dialog n, as the guided action of dialog n - 1 would.
void jumpTo(TutorialLayer* overlay, UserData* userData, int dialog) {
  // Both counters go back by one, because the event moves the saved step and the shown dialog
  // together: for dialog 7 both are set to 6 and setEventOK(0) takes both to 7. Id 0 serves for
  // each jump, since a valid id moves on from whichever dialog is up. No frame runs here, so the
  // caller sees the new dialog before its animations begin.
  userData->tutorialStep = dialog - 1;
  overlay->dialogIndex = dialog - 1;
  overlay->setEventOK(0);
}

// Drives the start frame by frame, because the overlay passes through three states that the other
// tests skip with startNewGame(): present but idle, started but not yet counting taps, and ready
// with dialog 1 typing.
TEST_F(TutorialTest, ANewGameGetsTheOverlayAfterASecondAndItsFirstDialogTypesAfterTheBoxHasFadedIn) {
  screen = openMainScreen(BattleScene::kModeStageBattle);
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(overlay(), nullptr);
  for (int i = 0; i < 120 && !overlay(); ++i) frames(1);
  ASSERT_NE(overlay(), nullptr);
  EXPECT_EQ(overlay()->getParent(), screen);
  EXPECT_EQ(overlay()->getLocalZOrder(), BattleScene::kTutorialDepth);
  EXPECT_TRUE(screen->battleEndHold);
  EXPECT_TRUE(screen->tutorialRunning());
  EXPECT_FALSE(overlay()->tapVeil->isEnabled());

  // The waits bracket the two moments under test: 0.95 s after the overlay appears nothing has
  // started, at 1.2 s the veil is enabled, and by about 1.6 s the box has faded in. If the start's
  // timing changes, these three waits have to move with it.
  tick(0.95f);
  EXPECT_EQ(overlay()->typingState, TutorialLayer::kIdle);
  EXPECT_EQ(userData->tutorialStep, 0);
  tick(0.25f);
  // Started: the veil takes taps, but they count only once the box has faded in.
  EXPECT_TRUE(overlay()->tapVeil->isEnabled());
  EXPECT_FALSE(overlay()->tapReady);
  tapVeil();
  EXPECT_EQ(userData->tutorialStep, 0);
  tick(0.4f);
  EXPECT_TRUE(overlay()->tapReady);
  EXPECT_EQ(userData->tutorialStep, 1);
  EXPECT_EQ(overlay()->dialogIndex, 1);
  EXPECT_EQ(overlay()->dialogBox->getPosition(), Vec2(W / 2, H - 260));
  EXPECT_EQ(overlay()->dialogBox->getOpacity(), TutorialLayer::kBoxOpacity);
  EXPECT_EQ(overlay()->tapVeil->getOpacity(), TutorialLayer::kStartVeilOpacity);
}

TEST_F(TutorialTest, TheTypewriterAddsOneWholeCodePointPerTick) {
  const struct {
    int language;
    std::string text;
  } cases[] = {
      {1, "환영합니다, 지휘관님!"},
      {2, "ようこそ、指揮官！"},
      {0, "A \xF0\x9F\x90\x89 dragon"},  // one character outside the basic plane
  };
  // Each case needs a fresh main screen, so the fixture is torn down and set up again at the end
  // of the pass. The language and the text are planted before startNewGame(), since the first
  // dialog takes its text when it starts.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    dataManager->languageIndex = c.language;
    LocalString& row = dataManager->localStrings[TutorialLayer::kFirstDialogText + 1];
    (c.language == 1 ? row.kr : c.language == 2 ? row.jp : row.en) = c.text;
    TutorialLayer* tutorial = startNewGame();
    ASSERT_NE(tutorial, nullptr);
    ASSERT_EQ(tutorial->typingState, TutorialLayer::kTyping);
    const std::u32string points = engine::utf::toUtf32(c.text);
    // The count starts after shownCount because startNewGame() runs real frames and some
    // characters may already be typed. From there each call passes exactly one interval and must
    // add one code point. The third text has 10 code points in 13 bytes, so typing by bytes would
    // cut its four-byte character and bring up the replacement character.
    for (size_t n = tutorial->shownCount + 1; n <= points.size(); ++n) {
      tutorial->messageInterval(TutorialLayer::kTypeInterval);
      const std::string shown = tutorial->dialogLabel->getString();
      EXPECT_EQ(shown, engine::utf::toUtf8(points.substr(0, n)));
      EXPECT_EQ(engine::utf::toUtf32(shown).find(engine::utf::REPLACEMENT), std::u32string::npos);
    }
    // With the last character shown the dialog still counts as typing; it takes one further tick,
    // which adds nothing, to become complete.
    EXPECT_EQ(tutorial->typingState, TutorialLayer::kTyping);
    tutorial->messageInterval(TutorialLayer::kTypeInterval);
    EXPECT_EQ(tutorial->typingState, TutorialLayer::kComplete);
    EXPECT_EQ(tutorial->dialogLabel->getString(), c.text);
    TearDown();
    SetUp();
  }
}

TEST_F(TutorialTest, TheClockTypesAHundredCharactersASecondWithTheTypingSound) {
  dataManager->localStrings[TutorialLayer::kFirstDialogText + 1].en = std::string(50, 'a');
  TutorialLayer* tutorial = startNewGame();
  ASSERT_NE(tutorial, nullptr);
  // At 100 characters a second, 0.3 s gives about 30 of the 50, with one character of slack for
  // where the frames fall. The second 0.3 s covers the other 20 and the closing tick.
  tick(0.3f);
  EXPECT_NEAR(static_cast<double>(tutorial->shownCount), 30, 1);
  tick(0.3f);
  EXPECT_EQ(tutorial->typingState, TutorialLayer::kComplete);
  size_t typed = 0;
  // The sum runs over every recorded effect. Exactly 50 means one sound for each character and
  // none for the tick that completes the text.
  for (const std::string& file : audio().playedEffects()) typed += file == TutorialLayer::kTypeSound;
  EXPECT_EQ(typed, 50u);
}

TEST_F(TutorialTest, EachDialogSetsUpItsBoxVeilAndMarks) {
  struct Mark {
    Vec2 at;
    float scaleX;
    float scaleY;
    float rotation;
  };
  // A veil that takes no taps belongs to a dialog waiting for a guided action: it fades to 0 and
  // leaves the controls reachable. Dialog 35 also fades to 0 but still takes taps, so the opacity
  // alone does not tell the two kinds apart and both are checked.
  const struct {
    int dialog;
    Vec2 box;
    bool veilTakesTaps;
    uint8_t veilOpacity;
    std::vector<Mark> frames;
    std::vector<Mark> fingers;
  } cases[] = {
      {3, {W / 2, H - 260}, false, 0, {{{W / 2 - 230, 41}, 15.4f, 6.3f, 0}}, {{{W / 2 - 190, 81}, 1, 1, 200}}},
      {5, {W / 2, 300}, true, 150, {{{W / 2, H - 66}, 40, 4, 0}}, {}},
      {7, {W / 2, H - 260}, false, 0,
       {{{W / 2, H - 432}, 60.5f, 7, 0}, {{W / 2, H - 682}, 60.5f, 28.6f, 0}}, {{{W / 2 - 200, H - 600}, 1, 1, 0}}},
      {8, {W / 2, H - 260}, true, 100, {{{W / 2 + 80, H - 842}, 16, 3.6f, 0}}, {}},
      {12, {W / 2, H - 260}, true, 150, {{{W / 2 - 276, H - 197}, 8.6f, 8.6f, 0}, {{W / 2 + 276, H - 197}, 8.6f, 8.6f, 0}}, {}},
      {21, {W / 2, H - 260}, false, 0, {{{W / 2 + 222, H - 500}, 15, 6.6f, 0}}, {{{W / 2 + 182, H - 550}, 1, 1, 0}}},
      {23, {W / 2, H - 460}, false, 0, {{{W / 2 + 278, H - 123}, 6, 6, 0}}, {{{W / 2 + 258, H - 183}, 1, 1, 0}}},
      {24, {W / 2, 300}, false, 0, {{{W / 2, 41}, 63.2f, 7.3f, 0}}, {{{W / 2 + 40, 121}, 1, 1, 200}}},
      {32, {W / 2, H - 260}, false, 0, {{{W / 2 + 230, 41}, 15.4f, 6.3f, 0}}, {{{W / 2 + 270, 81}, 1, 1, 200}}},
      {35, {W / 2, H - 260}, true, 0, {}, {}},
  };
  TutorialLayer* tutorial = startNewGame();
  ASSERT_NE(tutorial, nullptr);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.dialog);
    // The box stays where the dialog before left it: start every case from the first dialog's place.
    tutorial->dialogBox->setPosition(W / 2, H - 260);
    jumpTo(tutorial, userData, c.dialog);
    EXPECT_EQ(userData->tutorialStep, c.dialog);
    EXPECT_EQ(tutorial->dialogBox->getPosition(), c.box);
    // The marks are read right after the jump, at the places where they start. The veil is read
    // only after settle(), because it reaches its opacity by a fade.
    const auto frames = marksOf("tutorial_redBox.png");
    ASSERT_EQ(frames.size(), c.frames.size());
    for (size_t i = 0; i < frames.size(); ++i) {
      EXPECT_EQ(frames[i]->getPosition(), c.frames[i].at);
      EXPECT_FLOAT_EQ(frames[i]->getScaleX(), c.frames[i].scaleX);
      EXPECT_FLOAT_EQ(frames[i]->getScaleY(), c.frames[i].scaleY);
      EXPECT_EQ(frames[i]->getLocalZOrder(), 2);
    }
    const auto fingers = marksOf("fingerSpr.png");
    ASSERT_EQ(fingers.size(), c.fingers.size());
    for (size_t i = 0; i < fingers.size(); ++i) {
      EXPECT_EQ(fingers[i]->getPosition(), c.fingers[i].at);
      EXPECT_FLOAT_EQ(fingers[i]->getRotation(), c.fingers[i].rotation);
    }
    // The total shows that nothing of the dialog before is left and that no other kind of mark was
    // added. For dialog 7 it is two frames and one finger, 3 marks.
    EXPECT_EQ(tutorial->marks.size(), frames.size() + fingers.size());
    settle();
    EXPECT_EQ(tutorial->tapVeil->isEnabled(), c.veilTakesTaps);
    EXPECT_EQ(tutorial->tapVeil->getOpacity(), c.veilOpacity);
    EXPECT_EQ(tutorial->lastDialog, c.dialog == 35);
    // Back to a dimmed veil for the next case, as the start leaves it.
    tutorial->tapVeil->setOpacity(TutorialLayer::kStartVeilOpacity);
  }
}

TEST_F(TutorialTest, EveryDialogFindsItsArtAndItsText) {
  TutorialLayer* tutorial = startNewGame();
  ASSERT_NE(tutorial, nullptr);
  for (int dialog = 2; dialog <= TutorialLayer::kDialogCount; ++dialog) {
    // Going through all the dialogs makes each one load its pictures, so a single look at the
    // missing assets after the loop covers them all and names every gap at once.
    jumpTo(tutorial, userData, dialog);
    frames(1);
    EXPECT_EQ(engine::utf::toUtf8(tutorial->fullText).rfind("error", 0), std::string::npos) << dialog;
  }
  std::string missing;
  for (const std::string& what : engine::missingAssets()) missing += what + "\n";
  EXPECT_TRUE(missing.empty()) << missing;
  EXPECT_EQ(tutorial->quitLabel->getChildrenCount(), 1u);
}

TEST_F(TutorialTest, TheSecondAndTwentiethDialogsShowTheirPictures) {
  TutorialLayer* tutorial = startNewGame();
  ASSERT_NE(tutorial, nullptr);
  tapThrough();
  ASSERT_EQ(userData->tutorialStep, 2);
  const auto picture = marksOf("tutorial_img01.png");
  ASSERT_EQ(picture.size(), 1u);
  EXPECT_EQ(picture[0]->getPosition(), Vec2(W / 2, 300));
  // The picture starts invisible and is fully shown a second later. The arrows travel meanwhile:
  // from 400 down to 300 after one second and back at 400 after two, read with a tolerance of 1
  // because a frame need not fall exactly on the turning point.
  EXPECT_EQ(picture[0]->getOpacity(), 0);
  const auto arrows = marksOf("tutorial_arrow.png");
  ASSERT_EQ(arrows.size(), 2u);
  EXPECT_EQ(arrows[0]->getPosition(), Vec2(W / 2 - 200, 400));
  EXPECT_EQ(arrows[1]->getPosition(), Vec2(W / 2 + 200, 400));
  EXPECT_FLOAT_EQ(arrows[0]->getRotation(), 90);
  tick(1.f);
  EXPECT_EQ(picture[0]->getOpacity(), 255);
  EXPECT_EQ(arrows[0]->getOpacity(), 120);
  EXPECT_NEAR(arrows[0]->getPositionY(), 300, 1);
  tick(1.f);
  EXPECT_NEAR(arrows[0]->getPositionY(), 400, 1);

  jumpTo(tutorial, userData, 20);
  EXPECT_TRUE(marksOf("tutorial_img01.png").empty());
  const auto rank = marksOf("tutorial_rank.png");
  ASSERT_EQ(rank.size(), 1u);
  EXPECT_EQ(rank[0]->getPosition(), Vec2(W / 2, H - 300));
  EXPECT_EQ(tutorial->dialogBox->getPosition(), Vec2(W / 2, H - 660));
}

TEST_F(TutorialTest, ATapWhileTypingShowsTheWholeTextAndOnlyTheNextTapMovesOn) {
  TutorialLayer* tutorial = startNewGame();
  ASSERT_NE(tutorial, nullptr);
  jumpTo(tutorial, userData, 5);
  // settle() runs 0.7 s, enough for about 70 characters, so this test needs a dialog whose text is
  // longer than that. The assertion after it guards this: with a shorter text the first tap would
  // already move on.
  settle();
  ASSERT_EQ(tutorial->typingState, TutorialLayer::kTyping);
  tapVeil();
  EXPECT_EQ(userData->tutorialStep, 5);
  EXPECT_EQ(tutorial->typingState, TutorialLayer::kComplete);
  EXPECT_EQ(tutorial->dialogLabel->getString(), dataManager->getLocalStringData(16005));
  tapVeil();
  EXPECT_EQ(userData->tutorialStep, 6);
  EXPECT_EQ(tutorial->dialogIndex, 6);
  EXPECT_EQ(tutorial->typingState, TutorialLayer::kTyping);
  EXPECT_EQ(tutorial->fullText, engine::utf::toUtf32(dataManager->getLocalStringData(16006)));
}

TEST_F(TutorialTest, OnlyTheIdsOfGuidedActionsMoveOnAndTheLastDialogStaysTheLast) {
  TutorialLayer* tutorial = startNewGame();
  ASSERT_NE(tutorial, nullptr);
  // Ids outside 0 to 9 are ignored, just below, just above and far off.
  for (int id : {10, -1, 100}) {
    tutorial->setEventOK(id);
    EXPECT_EQ(userData->tutorialStep, 1) << id;
    EXPECT_EQ(tutorial->dialogIndex, 1) << id;
  }
  // The id is not matched against the dialog that is up: id 0 moves dialog 1 on to 2 although that
  // dialog waits for a tap, and id 9 moves 10 on to 11.
  for (int id = 0; id <= 9; ++id) {
    tutorial->setEventOK(id);
    EXPECT_EQ(tutorial->dialogIndex, id + 2) << id;
    EXPECT_EQ(userData->tutorialStep, id + 2) << id;
  }
  jumpTo(tutorial, userData, 35);
  tutorial->setEventOK(0);
  EXPECT_EQ(tutorial->dialogIndex, 35);
  EXPECT_EQ(tutorial->fullText, engine::utf::toUtf32(dataManager->getLocalStringData(16035)));
}

TEST_F(TutorialTest, ATapOnTheLastDialogEndsTheTutorialEvenWhileItTypes) {
  TutorialLayer* tutorial = startNewGame();
  ASSERT_NE(tutorial, nullptr);
  jumpTo(tutorial, userData, 35);
  settle();
  ASSERT_EQ(overlay()->typingState, TutorialLayer::kTyping);
  // One tap is enough here, unlike on the other dialogs, where a tap during typing only completes
  // the text. The saved step becomes 100, the value of a finished tutorial.
  tapVeil();
  EXPECT_EQ(screen->tutorialLayer, nullptr);
  EXPECT_EQ(userData->tutorialStep, 100);
  EXPECT_FALSE(screen->battleEndHold);
  EXPECT_FALSE(screen->tutorialRunning());
  // Reading the state back from the file shows that the end was saved and not only set in memory.
  leaveAndReload();
  EXPECT_EQ(userData->tutorialStep, 100);
}

// A new game played through the whole tutorial with the guided controls themselves.
TEST_F(TutorialTest, ANewGameIsGuidedThroughEveryDialogToTheEnd) {
  // One helmet in the inventory, for the equipping dialog.
  ItemDataInfo helmet;
  // The attack of 7 serves as the mark by which the item is recognised once it is worn, and part 1
  // is what the head slot takes, index 0 of the unit's equipment.
  helmet.part = 1;
  helmet.grade = 1;
  helmet.itemCode = 11001;
  helmet.reqLevel = 1;
  helmet.attack = 7;
  // Replaces the whole inventory before the screen is built, so that the helmet is the only item
  // and lies in the first cell, where the drag below picks it up.
  userData->itemList = {helmet};
  ASSERT_NE(startNewGame(), nullptr);
  auto expectStep = [this](int step) {
    ASSERT_NE(overlay(), nullptr);
    EXPECT_EQ(userData->tutorialStep, step);
    EXPECT_EQ(overlay()->dialogIndex, step);
  };
  // Dialogs that move on with a tap.
  auto tapOnTo = [&](int last) {
    // Each pass must move exactly one dialog on. The assertion also ends the loop: on a dialog
    // that waits for a guided action taps change nothing, and without it the loop would never
    // finish. It leaves only this lambda, so the test itself runs on.
    while (userData->tutorialStep < last) {
      const int step = userData->tutorialStep;
      tapThrough();
      ASSERT_EQ(userData->tutorialStep, step + 1);
    }
    settle();
  };

  tapOnTo(3);
  // Dialog 3 waits for the units tab: the other tabs open nothing and move nothing on.
  for (int tab : {1, 2, 3}) {
    tapNode(tabButton(tab));
    EXPECT_FALSE(screen->tabView.tabViewOpen) << tab;
    expectStep(3);
  }
  tapNode(tabButton(0));
  EXPECT_TRUE(screen->tabView.tabViewOpen);
  expectStep(4);
  // The add-unit frame on the open-slot row, then the level-up and the detail frames on every unit.
  std::vector<TapMenuObj*> unitRows;
  // The list also holds the open-slot row, which has no unit; only rows with a unit are expected
  // to carry the later frames.
  for (TapMenuObj* row : unitsList()->menuObjList) {
    if (row->rowUnit) unitRows.push_back(row);
  }
  ASSERT_FALSE(unitRows.empty());
  EXPECT_EQ(framedRows(), std::vector<TapMenuObj*>{unitsList()->getOpenSlotBtnByUnitList()});
  tapOnTo(6);
  EXPECT_EQ(framedRows(), unitRows);
  // The first row lies under the top bar: the second row's detail button.
  tapNode(unitRows[1]->sideButton);
  expectStep(7);
  EXPECT_TRUE(screen->isDetailPanelOpen());
  EXPECT_TRUE(framedRows().empty());
  settle();
  // Dialog 7 waits for an item dropped on an equipment slot: a drop back on the grid is not it.
  UnitDetailLayer* panel = screen->detailPanel;
  ItemListLayer* page = panel->itemList();
  ASSERT_NE(page, nullptr);
  const Vec2 firstCell(56.f, 561.f + page->getPositionY());
  const Vec2 headSlot(118.f, 714.f);
  auto drag = [this](Vec2 from, Vec2 to) {
    engine::testing::touchBegan(from);
    engine::testing::touchMoved(from + (to - from) * 0.5f);
    engine::testing::touchMoved(to);
    engine::testing::touchEnded(to);
    tick(0.1f);
  };
  // Drops the item 62 units to the right, still on the grid. The step must stay at 7, so that the
  // next drag alone accounts for the move to 8.
  drag(firstCell, firstCell + Vec2(62, 0));
  expectStep(7);
  drag(firstCell, headSlot);
  ASSERT_NE(panel->shownUnit(), nullptr);
  ASSERT_NE(panel->shownUnit()->equipment[0], nullptr);
  EXPECT_EQ(panel->shownUnit()->equipment[0]->attack, 7);
  expectStep(8);
  tapOnTo(13);

  // Dialog 13 waits for the skill tab, so the record tab moves nothing on here. The same button is
  // the awaited one at dialog 21 below.
  tapNode(panel->recordTabButton);
  expectStep(13);
  tapNode(panel->skillTabButton);
  expectStep(14);
  EXPECT_EQ(panel->currentPage, 12);
  tapOnTo(18);
  tapNode(panel->classTabButton);
  expectStep(19);
  EXPECT_EQ(panel->currentPage, 13);
  tapOnTo(21);
  tapNode(panel->recordTabButton);
  expectStep(22);
  tapOnTo(23);
  tapNode(panel->closeButton);
  expectStep(24);
  EXPECT_FALSE(screen->isDetailPanelOpen());
  settle();

  // Closing the tab view and opening the next tab are each a guided action. From dialog 24 the
  // close leads to 25 and tab 1 to 26, taps lead to 27; the next round goes 28, 29 and on to 31,
  // the last 32, 33 and 34. opensAt is the dialog between the close and the opening.
  const struct {
    int tab;
    int opensAt;
  } tabs[] = {{1, 25}, {2, 28}, {3, 32}};
  for (const auto& t : tabs) {
    SCOPED_TRACE(t.tab);
    tapNode(screen->tabView.tabViewCloseButton);
    EXPECT_FALSE(screen->tabView.tabViewOpen);
    expectStep(t.opensAt);
    settle();
    tapNode(tabButton(t.tab));
    EXPECT_TRUE(screen->tabView.tabViewOpen);
    EXPECT_EQ(screen->tabView.currentTab, t.tab);
    expectStep(t.opensAt + 1);
    tapOnTo(t.tab == 2 ? 31 : t.tab == 1 ? 27 : 34);
  }
  // The last close leads from 34 to 35. The battle's end stays held through the final dialog and
  // is released by the tap that ends the tutorial.
  tapNode(screen->tabView.tabViewCloseButton);
  expectStep(35);
  EXPECT_TRUE(screen->battleEndHold);
  settle();
  tapVeil();
  EXPECT_EQ(screen->tutorialLayer, nullptr);
  EXPECT_EQ(userData->tutorialStep, 100);
  EXPECT_FALSE(screen->battleEndHold);
}

TEST_F(TutorialTest, QuittingRemovesTheMarksAndTheRowFramesAndEndsTheTutorialForGood) {
  TutorialLayer* tutorial = startNewGame();
  ASSERT_NE(tutorial, nullptr);
  jumpTo(tutorial, userData, 6);
  // The row frames hang on the unit rows and not among the overlay's marks, so quitting has to
  // take them off separately; that is why they are checked again after the overlay is gone.
  ASSERT_FALSE(framedRows().empty());
  ASSERT_EQ(marksOf("fingerSpr.png").size(), 1u);
  tapNode(tutorial->quitLabel);
  ASSERT_TRUE(tutorial->quitPopup);
  PopupLayer* question = tutorial->quitPopup.get();
  EXPECT_EQ(question->getParent(), tutorial);
  EXPECT_EQ(question->getLocalZOrder(), 1000);
  // Gives the question time to open before its answers are tapped. They are sorted from left to
  // right, so index 1 is confirm.
  tick(1.f);
  auto buttons = answers(question);
  ASSERT_EQ(buttons.size(), 2u);
  tapNode(buttons[1]);
  EXPECT_EQ(screen->tutorialLayer, nullptr);
  EXPECT_EQ(userData->tutorialStep, 100);
  EXPECT_TRUE(framedRows().empty());
  EXPECT_FALSE(screen->battleEndHold);
  tick(2.f);
  EXPECT_EQ(screen->tutorialLayer, nullptr);
  leaveAndReload();
  EXPECT_EQ(userData->tutorialStep, 100);
  // The next main screen never brings it back.
  screen = openMainScreen(BattleScene::kModeStageBattle);
  ASSERT_NE(screen, nullptr);
  tick(3.f);
  EXPECT_EQ(overlay(), nullptr);
}

TEST_F(TutorialTest, CancellingTheQuitQuestionLeavesTheDialogAsItWasAndTheBackKeyAsksAgain) {
  TutorialLayer* tutorial = startNewGame();
  ASSERT_NE(tutorial, nullptr);
  jumpTo(tutorial, userData, 7);
  const size_t marks = tutorial->marks.size();
  ASSERT_EQ(marks, 3u);
  engine::testing::pressKey(BattleScene::kBackKey);
  frames(1);
  ASSERT_TRUE(tutorial->quitPopup);
  // Holding a reference keeps the first question alive after it is replaced. Otherwise the second
  // could be created at the same address and the comparison of pointers would prove nothing.
  engine::RefPtr<PopupLayer> first(tutorial->quitPopup.get());
  // The back key while the question is up puts a new question in its place.
  engine::testing::pressKey(BattleScene::kBackKey);
  frames(1);
  ASSERT_TRUE(tutorial->quitPopup);
  EXPECT_NE(tutorial->quitPopup.get(), first.get());
  EXPECT_EQ(screen->tutorialLayer, tutorial);
  tick(1.f);
  tapNode(answers(tutorial->quitPopup.get())[0]);
  EXPECT_FALSE(tutorial->quitPopup);
  EXPECT_EQ(screen->tutorialLayer, tutorial);
  EXPECT_EQ(userData->tutorialStep, 7);
  EXPECT_EQ(tutorial->dialogIndex, 7);
  EXPECT_EQ(tutorial->marks.size(), marks);
  // Cancelling must not give the veil its taps back: dialog 7 waits for the dropped item, and an
  // enabled veil would cover the controls needed for it.
  EXPECT_FALSE(tutorial->tapVeil->isEnabled());
  EXPECT_TRUE(screen->battleEndHold);
  // The typing went on meanwhile; the dialog still waits for its guided action.
  typeOut();
  EXPECT_EQ(tutorial->dialogLabel->getString(), dataManager->getLocalStringData(16007));
}

TEST_F(TutorialTest, TheBackKeyAsksToQuitInsteadOfClosingWhatIsOpen) {
  TutorialLayer* tutorial = startNewGame();
  ASSERT_NE(tutorial, nullptr);
  jumpTo(tutorial, userData, 3);
  settle();
  tapNode(tabButton(0));
  ASSERT_TRUE(screen->tabView.tabViewOpen);
  ASSERT_EQ(userData->tutorialStep, 4);
  // The key should give one click and one question. A closed tab view would mean that the screen
  // had also acted on the key.
  const size_t clicksBefore = clicks();
  engine::testing::pressKey(BattleScene::kBackKey);
  frames(1);
  EXPECT_EQ(clicks(), clicksBefore + 1);
  EXPECT_TRUE(tutorial->quitPopup);
  EXPECT_TRUE(screen->tabView.tabViewOpen);
  EXPECT_EQ(userData->tutorialStep, 4);
}

TEST_F(TutorialTest, AUnitsListWithoutAnOpenSlotRowLeavesTheFourthDialogWithoutAFrame) {
  TutorialLayer* tutorial = startNewGame();
  ASSERT_NE(tutorial, nullptr);
  TapMenuObj* openSlot = unitsList()->getOpenSlotBtnByUnitList();
  ASSERT_NE(openSlot, nullptr);
  unitsList()->menuObjList.eraseObject(openSlot);
  ASSERT_EQ(unitsList()->getOpenSlotBtnByUnitList(), nullptr);
  // Without the row there is nothing to frame, yet the dialog must still come up and take taps, or
  // the tutorial would be stuck at 4.
  jumpTo(tutorial, userData, 4);
  EXPECT_EQ(userData->tutorialStep, 4);
  EXPECT_TRUE(framedRows().empty());
  EXPECT_FALSE(openSlot->tutorialBox);
  tapThrough();
  EXPECT_EQ(userData->tutorialStep, 5);
  // With the open-slot row erased, the rows still listed are the ones dialog 5 frames, so the two
  // counts agree.
  EXPECT_EQ(framedRows().size(), unitsList()->menuObjList.size());
}

TEST_F(TutorialTest, AnInterruptedTutorialIsNotResumedAndAFinishedOneNeverReturns) {
  const struct {
    int saved;
    int after;
  } cases[] = {{5, 100}, {35, 100}, {100, 100}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.saved);
    ASSERT_NE(startNewGame(), nullptr);
    userData->tutorialStep = c.saved;
    // The changed step has to be written out first, because leaveAndReload() drops the state in
    // memory and reads the file.
    userData->saveGame(1);
    leaveAndReload();
    EXPECT_EQ(userData->tutorialStep, c.saved);
    screen = openMainScreen(BattleScene::kModeStageBattle);
    ASSERT_NE(screen, nullptr);
    // Three seconds is well past the one second after which a new game gets its overlay. Opening
    // the main screen is enough to write an interrupted tutorial off: a saved 5 or 35 becomes 100
    // and no dialog is shown.
    tick(3.f);
    EXPECT_EQ(overlay(), nullptr);
    EXPECT_EQ(userData->tutorialStep, c.after);
    EXPECT_FALSE(screen->battleEndHold);
    TearDown();
    SetUp();
  }
}

TEST_F(TutorialTest, WithoutAnInstalledOverlayANewGameHasNoTutorialAndNoHeldBattle) {
  // Takes back what SetUp() installed. The step then stays at 0, unlike an interrupted tutorial,
  // which is set to 100.
  TutorialOverlay::install(nullptr);
  screen = openMainScreen(BattleScene::kModeStageBattle);
  ASSERT_NE(screen, nullptr);
  tick(3.f);
  EXPECT_EQ(screen->tutorialLayer, nullptr);
  EXPECT_FALSE(screen->battleEndHold);
  EXPECT_EQ(userData->tutorialStep, 0);
}

}  // namespace
}  // namespace tutorial_test
