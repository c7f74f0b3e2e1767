// The dialogs before a special battle: the piece count on the event's enter button and when it
// works, the sub-quest dialog's icon, text and picture by kind and target, and that neither dialog is
// ever ready for the back key.
#include <gtest/gtest.h>

#include "engine/testing/DrawnLabels.h"
#include "popups_fixture.h"

namespace {

using engine::Vec2;

// Checks what the two battle entry dialogs show and when their buttons respond, mostly through
// table-driven loops. Each pass sets any piece counts it needs, shows a dialog, reads its sprites
// and labels, taps, and then closes it before the next pass. Sprites are found by their depth on
// the panel, 10 for the icon and 5 for the picture, and captions by their order on the button. One
// test looks at the colours as drawn, because a label's own text colour does not include the tint
// of the button it sits on.
class EventEntryDialogsTest : public PopupTest {
 protected:
  // The sprite frames on the panel at a depth.
  static std::vector<std::string> framesAt(PopupLayer* dialog, int z) {
    // Returns every match, so comparing with a list of one name also proves that no second sprite
    // shares the depth.
    std::vector<std::string> names;
    for (engine::Node* child : dialog->panel->getChildren()) {
      auto* sprite = dynamic_cast<engine::Sprite*>(child);
      if (sprite && child->getLocalZOrder() == z) names.push_back(sprite->getSpriteFrameName());
    }
    return names;
  }
  // The captions on a button, in child order.
  static std::vector<engine::Label*> captions(engine::MenuItemSprite* item) {
    // The order matters to the caller: the piece count comes first and the enter caption second.
    std::vector<engine::Label*> labels;
    for (engine::Node* child : item->getChildren()) {
      if (auto* label = dynamic_cast<engine::Label*>(child)) labels.push_back(label);
    }
    return labels;
  }
};

TEST_F(EventEntryDialogsTest, TheEnterButtonCountsPiecesAndWorksOnlyAtTwenty) {
  struct Case {
    int type;
    int pieces;
    int shown;
    bool enabled;
  };
  const DataManager& dm = *DataManager::getInstance();
  UserData& user = *UserData::getInstance();
  // Type 3 counts miningPieces and type 5 subEventPieces. The shown number stops at the 20 needed:
  // 31 pieces read 20/20 and the button works, while 7 read 7/20 and it stays disabled.
  for (const Case& c : {Case{3, 7, 7, false}, Case{5, 20, 20, true}, Case{5, 31, 20, true}, Case{3, 0, 0, false}}) {
    SCOPED_TRACE(c.pieces);
    (c.type == 3 ? user.miningPieces : user.subEventPieces) = c.pieces;
    (c.type == 3 ? user.subEventPieces : user.miningPieces) = 20;  // the other event's count does not matter
    int entered = 0;
    PopupLayer* dialog = show(PopupLayer::showSubEventEnterPop(c.type, nullptr, [&](engine::Ref*) { ++entered; }));
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->panel->getSpriteFrameName(), "addUnitPop.png");
    engine::MenuItemSprite* enter = button(dialog, 1);
    ASSERT_NE(enter, nullptr);
    EXPECT_EQ(enter->getTag(), c.type);
    EXPECT_EQ(enter->getPosition(), Vec2(120, 0));
    std::vector<engine::Label*> labels = captions(enter);
    ASSERT_EQ(labels.size(), 2u);
    // The texts follow the type as well, so a mix-up of the two events shows in the caption even
    // where the counts agree.
    const int pieceText = c.type == 3 ? 10131 : 10130;
    EXPECT_EQ(labels[0]->getString(), dm.getLocalStringData(pieceText) + " " + std::to_string(c.shown) + "/20");
    EXPECT_EQ(labels[0]->getTextColor(), engine::Color4B(251, 209, 0, 255));
    EXPECT_EQ(labels[1]->getString(), dm.getLocalStringData(10119));
    EXPECT_EQ(enter->isEnabled(), c.enabled);
    // The grey is the button's own colour; the piece caption keeps its gold text colour in both
    // states.
    EXPECT_EQ(enter->getColor(), c.enabled ? engine::Color3B::WHITE : engine::Color3B(100, 100, 100));
    EXPECT_EQ(framesAt(dialog, 10), (std::vector<std::string>{c.type == 3 ? "quest_mining.png" : "quest_sub.png"}));
    EXPECT_EQ(framesAt(dialog, 5), (std::vector<std::string>{c.type == 3 ? "sub_twinRes.png" : "sub_twinDragon.png"}));
    EXPECT_EQ(dialog->messageLabel->getString(), dm.getLocalStringData(c.type == 3 ? 10133 : 10132));
    advanceTo(1.0);
    EXPECT_FALSE(dialog->isReady);
    EXPECT_FALSE(slot.closeWhenReady());  // the back key leaves it up
    // Tapped in every case: a disabled button has to swallow the tap without running the callback,
    // which leaves entered at 0.
    engine::testing::tap(enter);
    EXPECT_EQ(entered, c.enabled ? 1 : 0);
    slot.close();
    frames(40);
  }
}

// A grey enter button greys its enter caption once, and its piece caption stays gold.
TEST_F(EventEntryDialogsTest, TheCaptionsOfTheEnterButtonAreDrawnInTheirOwnColours) {
  const DataManager& dm = *DataManager::getInstance();
  // One case on each side of the limit of 20, both of type 3, so only the enter caption's colour
  // should differ.
  const struct {
    int pieces;
    engine::Color3B enterCaption;
  } cases[] = {{7, engine::Color3B(100, 100, 100)}, {20, engine::Color3B::WHITE}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.pieces);
    UserData::getInstance()->miningPieces = c.pieces;
    show(PopupLayer::showSubEventEnterPop(3, nullptr, nullptr));
    advanceTo(1.0);
    // The label is looked up by its exact text. The raw count can be used here because neither 7
    // nor 20 is above the cap.
    const engine::testing::DrawnLabel pieces =
        engine::testing::drawnLabel(dm.getLocalStringData(10131) + " " + std::to_string(c.pieces) + "/20");
    const engine::testing::DrawnLabel enter = engine::testing::drawnLabel(dm.getLocalStringData(10119));
    ASSERT_NE(pieces.label, nullptr);
    ASSERT_NE(enter.label, nullptr);
    EXPECT_EQ(pieces.drawn(), engine::Color3B(251, 209, 0));
    // Grey applied both to the caption and through the button would multiply to about 39 (100 *
    // 100 / 255), so an exact 100 shows that it was applied once.
    EXPECT_EQ(enter.drawn(), c.enterCaption);
    slot.close();
    // The enter caption has the same text in both cases, so the old dialog must be gone before the
    // next lookup by text.
    frames(40);
  }
}

TEST_F(EventEntryDialogsTest, TheSubQuestDialogShowsTheKindAndTheTarget) {
  struct Case {
    int kind;
    int target;
    const char* icon;
    int text;  // 0: no text
    const char* picture;
  };
  const DataManager& dm = *DataManager::getInstance();
  // The kind alone settles the icon and the text, and the target settles the picture: both rows of
  // kind 2 share quest_mining.png and 10088, yet 94 shows the crystal and 93 the orbs.
  for (const Case& c : {Case{2, 94, "quest_mining.png", 10088, "sub_crystal.png"},
                        Case{3, 89, "quest_sub.png", 10087, "sub_francia.png"},
                        Case{2, 93, "quest_mining.png", 10088, "sub_orbs.png"},
                        Case{3, 87, "quest_sub.png", 10087, "sub_redDragon.png"}}) {
    SCOPED_TRACE(c.target);
    std::vector<std::string> pressed;
    // Both callbacks write to one list, so it records which button ran and in what order.
    PopupLayer* dialog = show(PopupLayer::showSubQuestEnterPop(
        c.kind, "A quest", c.target, [&](engine::Ref*) { pressed.push_back("cancel"); },
        [&](engine::Ref*) { pressed.push_back("enter"); }));
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(framesAt(dialog, 10), (std::vector<std::string>{c.icon}));
    EXPECT_EQ(framesAt(dialog, 5), (std::vector<std::string>{c.picture}));
    EXPECT_EQ(dialog->messageLabel->getString(), dm.getLocalStringData(c.text));
    EXPECT_EQ(dialog->messageLabel->getPosition(), Vec2(32, 226));
    engine::MenuItemSprite* cancel = button(dialog, 0);
    engine::MenuItemSprite* enter = button(dialog, 1);
    ASSERT_TRUE(cancel && enter);
    EXPECT_EQ(cancel->getPosition(), Vec2(-80, 0));
    EXPECT_EQ(enter->getPosition(), Vec2(100, 0));
    EXPECT_EQ(caption(enter), dm.getLocalStringData(10119));
    advanceTo(1.0);
    EXPECT_FALSE(dialog->isReady);
    engine::testing::tap(enter);
    // Tapped in the reverse of the menu's order, so swapped callbacks would show in the list.
    // Enter leaves the dialog up, and cancel can still be reached.
    engine::testing::tap(cancel);
    EXPECT_EQ(pressed, (std::vector<std::string>{"enter", "cancel"}));
    slot.close();
    frames(40);
  }
}

}  // namespace
