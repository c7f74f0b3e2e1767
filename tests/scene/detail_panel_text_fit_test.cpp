// The detail panel's condition label in every language and condition: inside the panel's card and
// clear of the level, name and class lines around it.
#include "engine/testing/InputHelpers.h"
#include "menus/TapMenuList.h"
#include "menus/TapMenuObj.h"
#include "menus/detail/UnitDetailLayer.h"
#include "model/units/Unit.h"
#include "scene_fixture.h"

namespace scene_test {
namespace {

// A label's lines in its parent's coordinates (the panel's labels are neither scaled nor turned).
std::vector<engine::Rect> lineBoxes(const engine::Label& label) {
  const engine::Size size = label.getContentSize();
  // A label's position is where its anchor lies, so the lower left corner is found by going back
  // by the anchor's share of the size: at x 100 with anchor 0.5 and width 40 the corner is at 80.
  // The line boxes are measured from that corner.
  const engine::Vec2 origin(label.getPosition().x - label.getAnchorPoint().x * size.width,
                            label.getPosition().y - label.getAnchorPoint().y * size.height);
  std::vector<engine::Rect> boxes;
  for (const engine::LabelLine& line : label.getLines()) {
    boxes.emplace_back(origin.x + line.box.origin.x, origin.y + line.box.origin.y, line.box.size.width, line.box.size.height);
  }
  return boxes;
}

// Gives the two opposite corners, smallest first, for the failure messages.
std::string describe(const engine::Rect& r) {
  return "(" + std::to_string(r.getMinX()) + ", " + std::to_string(r.getMinY()) + ")-(" + std::to_string(r.getMaxX()) +
         ", " + std::to_string(r.getMaxY()) + ")";
}

class DetailPanelTextFitTest : public SceneTest {
 protected:
  // Returns null when the screen did not open or the panel is not open at the end, so callers
  // assert on the result. The units list has to be shown before its second row's button can be
  // tapped, and the time after the tap lets the panel finish opening.
  UnitDetailLayer* openPanel() {
    userData->tutorialStep = 100;
    BattleScene* screen = openMainScreen(BattleScene::kModeStageBattle);
    if (!screen) return nullptr;
    tick(2.f);
    screen->showTapMenuContents(true, 0);
    frames(1);
    engine::testing::tap(screen->tabLists[0]->menuObjList.at(1)->sideButton);
    tick(1.f);
    return screen->detailPanel && screen->detailPanel->isOpen ? screen->detailPanel : nullptr;
  }
};

TEST_F(DetailPanelTextFitTest, TheConditionLabelKeepsClearOfItsNeighboursInEveryLanguage) {
  UnitDetailLayer* panel = openPanel();
  ASSERT_NE(panel, nullptr);
  Unit* unit = panel->shownUnit();
  ASSERT_NE(unit, nullptr);
  const engine::Size card = panel->background->getContentSize();
  // The border is a 32nd of the shorter side, rounded down: a card of 320 by 200 gives 6, and the
  // inside is then 308 by 188.
  const float border = std::floor(std::min(card.width, card.height) / 32);
  const engine::Rect inside(border, border, card.width - 2 * border, card.height - 2 * border);
  for (int language = 0; language < 3; ++language) {
    dataManager->languageIndex = language;
    for (int state = 0; state < 5; ++state) {
      unit->conditionState = state;
      // The language and the state are both set before this call, which writes the label anew from
      // them. The panel stays open through all fifteen combinations.
      panel->updateUnitCondiiton();
      frames(1);
      const auto lines = lineBoxes(*panel->conditionLabel);
      // A label that wrapped would fail here. It also makes lines[0] valid and the whole of the
      // text for the checks below.
      ASSERT_EQ(lines.size(), 1u);
      const engine::Rect& box = lines[0];
      const std::string where = "language " + std::to_string(language) + ", state " + std::to_string(state) + ": " +
                                panel->conditionLabel->getString() + " at " + describe(box);
      EXPECT_TRUE(box.getMinY() >= inside.getMinY() && box.getMaxY() <= inside.getMaxY() && box.getMaxX() <= inside.getMaxX())
          << where;
      for (const engine::Label* other : {panel->unitLevelLabel, panel->unitNameLabel, panel->classLevelLabel}) {
        // Neighbours are compared line by line, so the empty space beside a short line does not
        // count as a collision.
        for (const engine::Rect& otherBox : lineBoxes(*other)) {
          EXPECT_FALSE(box.intersectsRect(otherBox)) << where << " meets \"" << other->getString() << "\" at " << describe(otherBox);
        }
      }
    }
  }
}

}  // namespace
}  // namespace scene_test
