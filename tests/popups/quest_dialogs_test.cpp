// The quest dialogs: the information dialog's title by kind, its texts and close button, the
// added-quests dialog's rows (four at most), and that both keep only copies of what they show.
#include <gtest/gtest.h>

#include <memory>

#include "engine/text/Label.h"
#include "model/quests/QuestInfo.h"
#include "popups_fixture.h"

namespace {

// Each test builds its quests here, hands raw pointers to a dialog factory and reads the result
// back from the panel's direct children, picked out by depth: 10 for icons, 12 for texts. Button
// captions hang below their menu items, so these lookups never count them.
class QuestDialogsTest : public PopupTest {
 protected:
  // The title is overwritten after construction, so the expected texts don't depend on what the
  // constructor put there. The caller owns the quest; the dialogs are given only a plain pointer.
  std::unique_ptr<QuestInfo> quest(int type, int level, const std::string& title) {
    auto made = std::make_unique<QuestInfo>(QuestDataInfo{type, level, 0.0}, *UserData::getInstance());
    made->titleText = title;
    return made;
  }
  // The labels on the panel at a depth, in child order.
  static std::vector<engine::Label*> labelsAt(PopupLayer* dialog, int z) {
    std::vector<engine::Label*> labels;
    for (engine::Node* child : dialog->panel->getChildren()) {
      auto* label = dynamic_cast<engine::Label*>(child);
      if (label && child->getLocalZOrder() == z) labels.push_back(label);
    }
    return labels;
  }
  static std::vector<engine::Sprite*> spritesAt(PopupLayer* dialog, int z) {
    std::vector<engine::Sprite*> sprites;
    for (engine::Node* child : dialog->panel->getChildren()) {
      auto* sprite = dynamic_cast<engine::Sprite*>(child);
      if (sprite && child->getLocalZOrder() == z) sprites.push_back(sprite);
    }
    return sprites;
  }
};

TEST_F(QuestDialogsTest, TheInformationDialogShowsTheLevelBeforeTheTitleExceptForDailyQuests) {
  // Types 5 and 101 share level 1, yet only 101 gets "Lv 1. ", so the kind decides the prefix, not
  // the level.
  const struct {
    int type;
    int level;
    const char* icon;
    const char* title;
  } cases[] = {{1, 3, "quest_normal.png", "Lv 3. Hunt"},
               {5, 1, "quest_daily.png", "Hunt"},
               {101, 1, "quest_mining.png", "Lv 1. Hunt"},
               {103, 2, "quest_sub.png", "Lv 2. Hunt"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.type);
    auto q = quest(c.type, c.level, "Hunt");
    q->descriptionText = "Defeat them all.";
    int closed = 0;
    PopupLayer* dialog = show(PopupLayer::showQuestInfoPop(q.get(), [&](engine::Ref*) { ++closed; }));
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->panel->getSpriteFrameName(), "skillLearnPop.png");
    // The sizes are asserted before indexing, since a missing child would otherwise be read past
    // the end of the vector.
    ASSERT_EQ(spritesAt(dialog, 10).size(), 1u);
    EXPECT_EQ(spritesAt(dialog, 10)[0]->getSpriteFrameName(), c.icon);
    const std::vector<engine::Label*> texts = labelsAt(dialog, 12);
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0]->getString(), c.title);
    EXPECT_EQ(texts[0]->getPosition(), engine::Vec2(dialog->panel->getContentSize().width / 2, 336));
    EXPECT_EQ(texts[1]->getString(), "Defeat them all.");
    EXPECT_EQ(caption(button(dialog, 0)), DataManager::getInstance()->getLocalStringData(10034));
    // The quest may go (a day change) while the dialog stays: it shows its copies.
    q.reset();
    // Runs 60 frames with the quest already destroyed, so a dialog still reading it would do so
    // here.
    advanceTo(1.0);
    EXPECT_EQ(texts[0]->getString(), c.title);
    EXPECT_FALSE(dialog->isReady);
    engine::testing::tap(button(dialog, 0));
    EXPECT_EQ(closed, 1);
    // The button's callback only counts, so the slot is closed by hand, and a second of frames
    // lets the dialog leave before the next case reuses the slot.
    slot.close();
    frames(60);
  }
}

TEST_F(QuestDialogsTest, TheAddedQuestsDialogListsAtMostFourQuestsUnderItsNote) {
  // Rows start at 276 and step down by 52: 276, 224, 172, 120. Five quests give the same four rows
  // as four do.
  const struct {
    size_t quests;
    std::vector<float> rowYs;
  } cases[] = {{1, {276}}, {4, {276, 224, 172, 120}}, {5, {276, 224, 172, 120}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.quests);
    // The dialog takes raw pointers, so this vector keeps the quests alive for the whole case. Its
    // growth moves the unique_ptrs, not the quests, which leaves the collected pointers valid.
    std::vector<std::unique_ptr<QuestInfo>> owned;
    std::vector<QuestInfo*> quests;
    for (size_t i = 0; i < c.quests; ++i) {
      owned.push_back(quest(5 + static_cast<int>(i), 1, "Quest " + std::to_string(i)));
      quests.push_back(owned.back().get());
    }
    PopupLayer* dialog = show(PopupLayer::showAddQuestListPop(quests, nullptr));
    ASSERT_NE(dialog, nullptr);
    const std::vector<engine::Sprite*> icons = spritesAt(dialog, 10);
    const std::vector<engine::Label*> texts = labelsAt(dialog, 12);
    ASSERT_EQ(icons.size(), c.rowYs.size());
    // Five quests therefore give 4 icons and 5 labels. The note comes last in child order, which
    // lets texts[i] pair with icons[i].
    ASSERT_EQ(texts.size(), c.rowYs.size() + 1);  // the titles and the note
    for (size_t i = 0; i < c.rowYs.size(); ++i) {
      EXPECT_EQ(icons[i]->getPosition(), engine::Vec2(40, c.rowYs[i]));
      EXPECT_FLOAT_EQ(icons[i]->getScaleX(), 0.5f);
      EXPECT_EQ(texts[i]->getString(), "Quest " + std::to_string(i));
      // Each title stands 25 right of its icon and 15 below: the first icon at (40, 276) has its
      // title at (65, 261).
      EXPECT_EQ(texts[i]->getPosition(), engine::Vec2(65, c.rowYs[i] - 15));
    }
    EXPECT_EQ(texts.back()->getString(), DataManager::getInstance()->getLocalStringData(10086));
    EXPECT_EQ(caption(button(dialog, 0)), DataManager::getInstance()->getLocalStringData(10002));
    slot.close();
    frames(60);
  }
}

TEST_F(QuestDialogsTest, AnInformationDialogWithoutAQuestIsNotBuilt) {
  // Called directly, because show would expect the slot to accept the dialog.
  EXPECT_EQ(PopupLayer::showQuestInfoPop(nullptr, nullptr), nullptr);
}

}  // namespace
