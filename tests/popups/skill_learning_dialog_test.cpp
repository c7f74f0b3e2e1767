// The skill learning dialog: the skill's texts and both prices, which button reports what, the
// blocker as the cancel (also on the panel's empty parts), and the back key leaving it up.
#include "engine/testing/InputHelpers.h"
#include "engine/text/Label.h"
#include "model/units/SkillInfo.h"
#include "model/units/Unit.h"
#include "popups_fixture.h"

namespace {

class SkillLearningDialogTest : public PopupTest {
 protected:
  PopupLayer* open(int32_t skillId) {
    return show(PopupLayer::showLearnSkillPop(
        skillId, [this](engine::Ref*) { answers += "C"; }, [this](engine::Ref*) { answers += "O"; },
        [this](engine::Ref*) { answers += "x"; }));
  }
  static engine::MenuItem* priceButton(PopupLayer* dialog, size_t i) {
    return dynamic_cast<engine::MenuItem*>(dialog->panelMenu->getChildren().at(i));
  }
  static std::string priceOf(engine::MenuItem* button) {
    auto* label = dynamic_cast<engine::Label*>(button->getChildByName("price"));
    return label ? label->getString() : "<none>";
  }

  std::string answers;
};

TEST_F(SkillLearningDialogTest, ShowsTheSkillAndBothPricesAndKeepsTheSkillId) {
  for (int32_t id : {71001, 71052}) {
    SCOPED_TRACE(id);
    PopupLayer* dialog = open(id);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->selectedValue, id);
    const SkillInfo skill(id);
    EXPECT_EQ(priceOf(priceButton(dialog, 0)), "-" + DataManager::convertNumber(skill.crystalPrice));
    EXPECT_EQ(priceOf(priceButton(dialog, 1)), "-" + DataManager::convertNumber(skill.orbPrice));
    bool named = false;
    for (engine::Node* child : dialog->panel->getChildren()) {
      auto* label = dynamic_cast<engine::Label*>(child);
      named = named || (label && label->getString() == Unit::getSkillName(id));
    }
    EXPECT_TRUE(named);
    slot.close();
    frames(60);
  }
  EXPECT_EQ(SkillInfo(71001).crystalPrice, 36);
  EXPECT_EQ(SkillInfo(71001).orbPrice, 300);
}

TEST_F(SkillLearningDialogTest, PriceButtonsReportTheirChoiceAndAnyOtherTapCancels) {
  PopupLayer* dialog = open(71001);
  ASSERT_NE(dialog, nullptr);
  advanceTo(1.0);
  engine::testing::tap(priceButton(dialog, 0));
  engine::testing::tap(priceButton(dialog, 1));
  EXPECT_EQ(answers, "CO");
  // The panel's top edge holds no button: the tap goes through to the blocker.
  const engine::Size panel = dialog->panel->getContentSize();
  engine::testing::tap(dialog->panel->convertToWorldSpace(engine::Vec2(panel.width / 2, panel.height - 4)));
  engine::testing::tap(engine::Vec2(10, 10));
  EXPECT_EQ(answers, "COxx");
  // Never ready: the back key's close leaves it.
  EXPECT_FALSE(dialog->isReady);
  EXPECT_FALSE(slot.closeWhenReady());
  EXPECT_TRUE(slot);
}

}  // namespace
