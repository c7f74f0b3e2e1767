// The reward box dialog and its card screen as the player sees them, drawn offscreen and held to
// golden pictures: the premium box over its magic circles with the open-ten price, and a card
// turned over above the rest of the row.
#include <gtest/gtest.h>

#include <vector>

#include "engine/io/Settings.h"
#include "engine/scene/Layer.h"
#include "engine/testing/Screenshot.h"
#include "model/items/Item.h"
#include "popups_fixture.h"

namespace {

class BoxOwner : public engine::Node, public CardOpeningOwner {
 public:
  const std::vector<OpenBoxDataInfo>& openedBoxCards() const override { return cards; }
  void removePop() override {}
  std::vector<OpenBoxDataInfo> cards;
};

class BoxPictureTest : public PopupTest {
 protected:
  void SetUp() override {
    PopupTest::SetUp();
    engine::testing::useView("boxes", engine::Size(W / 2, H / 2), engine::Size(W, H));
    scene()->addChild(engine::LayerColor::create(engine::Color4B(90, 170, 90, 255)), -2);
    engine::Settings::instance().setBool(DataManager::KEY_OPEN_BOX10, true);
    UserData::getInstance()->setCrystal(5000);
  }
  static std::string golden(const std::string& name) {
    return std::string(KESTOR_SOURCE_DIR) + "/tests/popups/golden/" + name + ".png";
  }
};

TEST_F(BoxPictureTest, ThePremiumBoxWithTheOpenTenPrice) {
  PopupLayer* dialog = show(PopupLayer::showOpenBoxPop(2, nullptr, nullptr));
  ASSERT_NE(dialog, nullptr);
  advanceTo(1.0);
  const engine::Image picture = engine::testing::renderScreen();
  // The blocker has turned the screen behind fully black.
  const uint8_t* corner = picture.pixel(2, picture.height - 2);
  EXPECT_LE(corner[1], 3);
  EXPECT_TRUE(engine::testing::matchesGolden(picture, golden("box_dialog_premium")));
}

TEST_F(BoxPictureTest, AnItemCardTurnedOverAboveTheRow) {
  auto* owner = new BoxOwner();
  owner->init();
  owner->autorelease();
  scene()->addChild(owner);
  owner->cards = {{0, 1, 2400}, {3, Item::genItemIndexByOverValue(1, 300), 6}, {0, 0, 52000},
                  {7, 3, 2},    {7, 5, 1},                                  {7, 9, 0}};
  PopupLayer* dialog = show(PopupLayer::showOpenBoxPop(1, nullptr, nullptr));
  ASSERT_NE(dialog, nullptr);
  dialog->ownerScene = owner;
  dialog->startOpenCardEvent(static_cast<int32_t>(owner->cards.size()));
  advanceTo(1.0);
  engine::testing::tap(dialog->nextCardButton);
  advanceTo(1.5);
  engine::testing::tap(dialog->nextCardButton);
  // Past the flip, the flash and the particles.
  advanceTo(3.2);
  ASSERT_NE(dialog->featuredNode, nullptr);
  EXPECT_EQ(dialog->featuredNode->getTag(), 3);
  EXPECT_TRUE(engine::testing::matchesGolden(engine::testing::renderScreen(), golden("card_reveal_item")));
}

}  // namespace
