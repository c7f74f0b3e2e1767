// The unit detail panel as the player sees it over a stage battle, held to golden pictures: the stat
// block on the inventory tab (also in Korean and Japanese), the skills page, and the class page's
// carousel; and the condition label held clear of its neighbours in every language. Particles are
// hidden, as their sparkle differs from run to run.
#include "engine/testing/InputHelpers.h"
#include "engine/testing/Screenshot.h"
#include "engine/testing/TextBoxes.h"
#include "menus/TapMenuList.h"
#include "menus/TapMenuObj.h"
#include "menus/detail/UnitDetailLayer.h"
#include "menus/detail/classes/ClassChangeLayer.h"
#include "model/units/Unit.h"
#include "scene_fixture.h"

namespace scene_test {
namespace {

using Kind = engine::OffscreenCanvas::Kind;

class DetailPanelPictureTest : public SceneTest {
 protected:
  void SetUp() override {
    SceneTest::SetUp();
    engine::testing::useView("detail panel", engine::Size(320, 568), engine::Size(640, 1136));
    userData->tutorialStep = 100;
  }
  // The units tab, the second row's detail button, the slide-up.
  UnitDetailLayer* openPanel() {
    BattleScene* screen = openMainScreen(BattleScene::kModeStageBattle);
    if (!screen) return nullptr;
    tick(2.f);
    screen->showTapMenuContents(true, 0);
    frames(1);
    engine::testing::tap(screen->tabView.tabLists[0]->menuObjList.at(1)->sideButton);
    tick(1.f);
    return screen->detailPanel && screen->detailPanel->isOpen ? screen->detailPanel : nullptr;
  }
};

TEST_F(DetailPanelPictureTest, TheStatBlock) {
  UnitDetailLayer* panel = openPanel();
  ASSERT_NE(panel, nullptr);
  engine::testing::hideParticles(director()->getRunningScene());
  const engine::Image picture = engine::testing::renderScreen(Kind::OpenGL);
  EXPECT_TRUE(engine::testing::matchesGolden(picture, golden("detail_panel_stats")));
}

TEST_F(DetailPanelPictureTest, TheStatBlockInKorean) {
  dataManager->languageIndex = 1;
  ASSERT_NE(openPanel(), nullptr);
  engine::testing::hideParticles(director()->getRunningScene());
  EXPECT_TRUE(engine::testing::matchesGolden(engine::testing::renderScreen(Kind::OpenGL), golden("detail_panel_stats_korean")));
}

TEST_F(DetailPanelPictureTest, TheStatBlockInJapanese) {
  dataManager->languageIndex = 2;
  ASSERT_NE(openPanel(), nullptr);
  engine::testing::hideParticles(director()->getRunningScene());
  EXPECT_TRUE(engine::testing::matchesGolden(engine::testing::renderScreen(Kind::OpenGL), golden("detail_panel_stats_japanese")));
}

TEST_F(DetailPanelPictureTest, TheSkillsPage) {
  UnitDetailLayer* panel = openPanel();
  ASSERT_NE(panel, nullptr);
  engine::testing::tap(panel->skillTabButton);
  frames(1);
  ASSERT_EQ(panel->currentPage, UnitDetailLayer::kSkillTab);
  engine::testing::hideParticles(director()->getRunningScene());
  const engine::Image picture = engine::testing::renderScreen(Kind::OpenGL);
  EXPECT_TRUE(engine::testing::matchesGolden(picture, golden("detail_panel_skills")));
}

TEST_F(DetailPanelPictureTest, TheClassCarousel) {
  userData->classCardCounts[3][2] = 12;
  UnitDetailLayer* panel = openPanel();
  ASSERT_NE(panel, nullptr);
  engine::testing::tap(panel->classTabButton);
  frames(1);
  ASSERT_EQ(panel->currentPage, UnitDetailLayer::kClassTab);
  ClassChangeLayer* page = panel->classChangePage();
  ASSERT_NE(page, nullptr);
  // Four steps right and one back: class 4 in the middle with its grade A cards, after the moves.
  for (int i = 0; i < 4; ++i) page->nextSelectUnit(nullptr);
  page->preSelectUnit(nullptr);
  tick(0.5f);
  ASSERT_EQ(page->selectedUnit->classId, 4);
  ASSERT_EQ(page->selectedGrade, 2);
  engine::testing::hideParticles(director()->getRunningScene());
  const engine::Image picture = engine::testing::renderScreen(Kind::OpenGL);
  EXPECT_TRUE(engine::testing::matchesGolden(picture, golden("detail_panel_class")));
}

// The card's box of a node drawn on it, whatever stands between (the arrows stand in a menu).
engine::Rect boxOnCard(const engine::Node& card, const engine::Node& node) {
  const engine::Size size = node.getContentSize();
  const engine::Rect world = node.getNodeToWorldTransform().applyToRect(engine::Rect(0, 0, size.width, size.height));
  return card.getWorldToNodeTransform().applyToRect(world);
}

// The condition label in every language and condition: inside the card and clear of the level,
// name and class lines, the condition mark, the face and the "<" arrow around it.
TEST_F(DetailPanelPictureTest, TheConditionLabelKeepsClearOfItsNeighboursInEveryLanguage) {
  UnitDetailLayer* panel = openPanel();
  ASSERT_NE(panel, nullptr);
  Unit* unit = panel->shownUnit();
  ASSERT_NE(unit, nullptr);
  const engine::Size card = panel->background->getContentSize();
  const float border = std::floor(std::min(card.width, card.height) / 32);
  const engine::Rect inside(border, border, card.width - 2 * border, card.height - 2 * border);
  for (int language = 0; language < 3; ++language) {
    dataManager->languageIndex = language;
    for (int state = 0; state < 5; ++state) {
      unit->conditionState = state;
      panel->updateUnitCondiiton();
      frames(1);
      const auto lines = engine::testing::lineBoxesInParent(*panel->conditionLabel);
      ASSERT_EQ(lines.size(), 1u);
      const engine::Rect& box = lines[0];
      const std::string where = "language " + std::to_string(language) + ", state " + std::to_string(state) + ": " +
                                panel->conditionLabel->getString() + " at " + engine::testing::describe(box);
      EXPECT_TRUE(box.getMinY() >= inside.getMinY() && box.getMaxY() <= inside.getMaxY() && box.getMaxX() <= inside.getMaxX())
          << where;
      for (const engine::Label* other : {panel->unitLevelLabel, panel->unitNameLabel, panel->classLevelLabel}) {
        for (const engine::Rect& otherBox : engine::testing::lineBoxesInParent(*other)) {
          EXPECT_FALSE(box.intersectsRect(otherBox)) << where << " meets \"" << other->getString() << "\" at " << engine::testing::describe(otherBox);
        }
      }
      const std::pair<const char*, const engine::Node*> pictures[] = {
          {"the condition mark", panel->conditionSprite}, {"the face", panel->unitFaceSprite}, {"the \"<\" arrow", panel->prevButton}};
      for (const auto& [name, picture] : pictures) {
        ASSERT_NE(picture, nullptr) << name;
        const engine::Rect pictureBox = boxOnCard(*panel->background, *picture);
        ASSERT_GT(pictureBox.size.width, 0.f) << name << " has no picture";
        EXPECT_FALSE(box.intersectsRect(pictureBox)) << where << " meets " << name << " at " << engine::testing::describe(pictureBox);
      }
    }
  }
}

}  // namespace
}  // namespace scene_test
