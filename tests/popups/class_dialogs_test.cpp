// The class dialogs: the class card that fades in behind a dialog's panel with its grade badge (and is
// replaced at once or faded out), the add-unit dialog's class page in new-unit mode, and the class
// change question with both classes on their plates and its two answers.
#include <string>
#include <vector>

#include "engine/sheets/SpriteFrameCache.h"
#include "menus/detail/classes/ClassChangeLayer.h"
#include "model/units/Unit.h"
#include "popups_fixture.h"

namespace {

// Exercises the class card, the class page and the class change question of PopupLayer by reading
// the node tree rather than pixels. Each test puts a dialog up with show, moves time on with
// advanceTo or frames where an animation matters, then compares fields and children. Pictures are
// recognised by the frame object held in the shared cache. Cards expected to vanish are held by
// WeakRef, so they can still be asked about after they are destroyed.
class ClassDialogsTest : public PopupTest {
 protected:
  // Takes null, so the result of a dynamic_cast can be passed straight in. A sprite without a
  // frame counts as not showing, so two null frames cannot compare equal and pass by accident.
  static bool shows(const engine::Sprite* sprite, const std::string& frame) {
    return sprite && sprite->getSpriteFrame() &&
           sprite->getSpriteFrame() == engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(frame);
  }
  // The sprites directly on a node that show the frame.
  static size_t countShowing(engine::Node* node, const std::string& frame) {
    size_t n = 0;
    // Each match adds 1, since a bool converts to 0 or 1; children that are not sprites cast to
    // null and add 0.
    for (engine::Node* child : node->getChildren()) n += shows(dynamic_cast<engine::Sprite*>(child), frame);
    return n;
  }
};

TEST_F(ClassDialogsTest, TheClassCardFadesInWithItsBadgeAndASecondReplacesItAtOnce) {
  PopupLayer* dialog = show(PopupLayer::showEditNamePop("Orla", nullptr, nullptr, false));
  ASSERT_NE(dialog, nullptr);
  // The second argument picks the badge: 1 gives grade_b here, and 5 gives grade_sss further down.
  dialog->addNewClassCard(2, 1);
  engine::Sprite* card = dialog->classCardNode;
  ASSERT_NE(card, nullptr);
  EXPECT_TRUE(shows(card, "card_archer.png"));
  EXPECT_EQ(card->getParent(), dialog);
  EXPECT_EQ(card->getLocalZOrder(), 1);
  EXPECT_EQ(card->getAnchorPoint(), engine::Vec2(0.5f, 0));
  // With the anchor at the middle of the bottom edge, this puts the foot of the card 30 above the
  // dialog's origin, centred on it.
  EXPECT_EQ(card->getPosition(), engine::Vec2(0, 30));
  EXPECT_EQ(countShowing(card, "grade_b.png"), 1u);
  // No frame has run since the card was added, so the fade-in is still at its start.
  EXPECT_EQ(card->getOpacity(), 0);
  advanceTo(0.6);
  EXPECT_EQ(card->getOpacity(), 255);

  engine::WeakRef<engine::Sprite> first(card);
  dialog->addNewClassCard(6, 5);
  // One frame is far too short for a fade-out, so a first card that faded instead of leaving at
  // once would still be alive below.
  frames(1);
  EXPECT_EQ(first.get(), nullptr) << "the first card goes at once";
  ASSERT_NE(dialog->classCardNode, nullptr);
  EXPECT_TRUE(shows(dialog->classCardNode, "card_" + Unit::getUnitClassName(6) + ".png"));
  EXPECT_EQ(countShowing(dialog->classCardNode, "grade_sss.png"), 1u);
}

TEST_F(ClassDialogsTest, RemovingTheCardFadesItOutAndWithoutOneDoesNothing) {
  PopupLayer* dialog = show(PopupLayer::showEditNamePop("Orla", nullptr, nullptr, false));
  ASSERT_NE(dialog, nullptr);
  // No card has been added yet, so this call has to cope with a null classCardNode.
  dialog->removeClassCard();
  EXPECT_EQ(dialog->classCardNode, nullptr);
  dialog->addNewClassCard(4, 0);
  advanceTo(0.6);
  engine::WeakRef<engine::Sprite> card(dialog->classCardNode);
  dialog->removeClassCard();
  // The checks at 0.8 and 1.1 lie on either side of the end of the fade: first the card is alive
  // and partly transparent, then it is destroyed and the dialog's pointer is cleared with it.
  advanceTo(0.8);
  ASSERT_NE(card.get(), nullptr) << "still fading";
  EXPECT_LT(card.get()->getOpacity(), 255);
  EXPECT_EQ(dialog->classCardNode, card.get()) << "the dialog's card until the fade ends";
  advanceTo(1.1);
  EXPECT_EQ(card.get(), nullptr);
  EXPECT_EQ(dialog->classCardNode, nullptr);
}

TEST_F(ClassDialogsTest, ACardAddedWhileTheOldOneFadesOutReplacesItAtOnce) {
  PopupLayer* dialog = show(PopupLayer::showEditNamePop("Orla", nullptr, nullptr, false));
  ASSERT_NE(dialog, nullptr);
  dialog->addNewClassCard(4, 0);
  advanceTo(0.6);
  engine::WeakRef<engine::Sprite> fading(dialog->classCardNode);
  dialog->removeClassCard();
  advanceTo(0.7);
  dialog->addNewClassCard(6, 1);
  frames(1);
  EXPECT_EQ(fading.get(), nullptr) << "the fading card goes at once";
  engine::WeakRef<engine::Sprite> card(dialog->classCardNode);
  ASSERT_NE(card.get(), nullptr);
  EXPECT_TRUE(shows(card.get(), "card_" + Unit::getUnitClassName(6) + ".png"));
  // The test before has the fade finished by 1.1, so 1.5 is past the moment when the old card's
  // removal would have cleared classCardNode or taken the new card down.
  advanceTo(1.5);
  EXPECT_EQ(dialog->classCardNode, card.get()) << "the old card's fade does not take the new one";
  EXPECT_EQ(card.get()->getOpacity(), 255);
}

TEST_F(ClassDialogsTest, TheAddUnitDialogHoldsItsClassPageInNewUnitModeAndIgnoresTapsBeside) {
  int okPresses = 0;
  int closes = 0;
  // The two callbacks take different routes: the first belongs to the page's ok button, the second
  // to the dialog around it.
  PopupLayer* dialog = show(PopupLayer::showAddNewClassPop(
      ClassChangeLayer::createNewUnitPage([&](engine::Ref*) { ++okPresses; }), [&](engine::Ref*) { ++closes; }));
  ASSERT_NE(dialog, nullptr);
  auto* page = dynamic_cast<ClassChangeLayer*>(dialog->classPage);
  ASSERT_NE(page, nullptr);
  EXPECT_TRUE(page->newUnitMode);
  EXPECT_EQ(page->getParent(), dialog->panel);
  EXPECT_EQ(page->okLabel->getString(), DataManager::getInstance()->getLocalStringData(10072));
  EXPECT_EQ(page->previewLevelLabel->getString(), "Class Lv. 1");
  advanceTo(1.0);
  engine::testing::tap(engine::Vec2(10, 10));
  EXPECT_FALSE(dialog->isClosing());
  EXPECT_EQ(okPresses + closes, 0);
  // Enabled by hand, so the check is about the callback reaching the button and not about when the
  // page would enable it.
  page->okButton->setEnabled(true);
  page->okButton->activate();
  EXPECT_EQ(okPresses, 1);
}

TEST_F(ClassDialogsTest, TheClassChangeQuestionAnswersThroughItsTwoButtons) {
  int cancels = 0;
  int oks = 0;
  // The first class is 2 with grade 1, the second is 6 with grade 0, which should give a B badge
  // on the left plate and a C badge on the right.
  PopupLayer* dialog = show(PopupLayer::showClassChangePop(2, 1, 6, 0, 25600, [&](engine::Ref*) { ++cancels; },
                                                           [&](engine::Ref*) { ++oks; }));
  ASSERT_NE(dialog, nullptr);
  ASSERT_NE(dialog->panelMenu, nullptr);
  std::vector<size_t> badges;
  for (engine::Node* child : dialog->panel->getChildren()) {
    if (!shows(dynamic_cast<engine::Sprite*>(child), "unitBoard.png")) continue;
    // The plate's side of x 318 decides which badge is looked for. One entry per plate means the
    // comparison with {1, 1} also demands exactly two plates.
    badges.push_back(countShowing(child, child->getPositionX() < 318 ? "grade_b.png" : "grade_c.png"));
  }
  EXPECT_EQ(badges, (std::vector<size_t>{1, 1}));
  EXPECT_EQ(caption(button(dialog, 0)), DataManager::getInstance()->getLocalStringData(10001));
  button(dialog, 0)->activate();
  button(dialog, 1)->activate();
  EXPECT_EQ(cancels, 1);
  EXPECT_EQ(oks, 1);
}

}  // namespace
