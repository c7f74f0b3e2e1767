// Menu items: what each shows in each state, their sizes, and the toggle's index.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/menus/Menu.h"
#include "engine/menus/MenuItemLabel.h"
#include "engine/menus/MenuItemSprite.h"
#include "engine/menus/MenuItemToggle.h"
#include "engine/testing/EngineTest.h"
#include "engine/testing/InputHelpers.h"

using namespace engine;
using namespace engine::testing;

namespace {

Node* image(float w, float h) {
  Node* n = Node::create();
  n->setContentSize({w, h});
  return n;
}

class MenuItemsTest : public EngineTest {};

TEST_F(MenuItemsTest, SpriteItemShowsTheImageForItsState) {
  struct Case {
    bool withSelected, withDisabled, enabled, selected;
    const char* shown;
  };
  const Case cases[] = {
      {true, true, true, false, "normal"},     {true, true, true, true, "selected"},
      {true, true, false, false, "disabled"},  {false, false, true, true, "normal"},
      {false, false, false, false, "normal"},  {true, false, false, false, "normal"},
  };
  for (const Case& c : cases) {
    Node* normal = image(80, 30);
    Node* selected = c.withSelected ? image(80, 30) : nullptr;
    Node* disabled = c.withDisabled ? image(80, 30) : nullptr;
    MenuItemSprite* item = MenuItemSprite::create(normal, selected, disabled);
    item->setEnabled(c.enabled);
    if (c.selected) item->selected();
    std::string shown;
    if (normal->isVisible()) shown += "normal";
    if (selected && selected->isVisible()) shown += "selected";
    if (disabled && disabled->isVisible()) shown += "disabled";
    EXPECT_EQ(shown, c.shown) << c.withSelected << c.withDisabled << c.enabled << c.selected;
  }
}

TEST_F(MenuItemsTest, SpriteItemTakesTheNormalImagesSizeAndHoldsItsImagesAsChildren) {
  Node* normal = image(120, 44);
  Node* selected = image(120, 44);
  MenuItemSprite* item = MenuItemSprite::create(normal, selected, [](Ref*) {});
  EXPECT_EQ(item->getContentSize(), Size(120, 44));
  EXPECT_EQ(item->getAnchorPoint(), Vec2(0.5f, 0.5f));
  EXPECT_EQ(item->getNormalImage(), normal);
  EXPECT_EQ(item->getSelectedImage(), selected);
  EXPECT_EQ(item->getDisabledImage(), nullptr);
  EXPECT_EQ(normal->getParent(), item);
  EXPECT_EQ(normal->getAnchorPoint(), Vec2(0, 0));

  Node* bigger = image(200, 50);
  item->setNormalImage(bigger);
  EXPECT_EQ(item->getContentSize(), Size(200, 50));
  EXPECT_EQ(normal->getParent(), nullptr);
  EXPECT_EQ(MenuItemSprite::create(nullptr, selected, nullptr), nullptr);  // no normal image, no item
}

TEST_F(MenuItemsTest, ItemsPassTheirColourAndOpacityToTheirImages) {
  Node* normal = image(10, 10);
  MenuItemSprite* item = MenuItemSprite::create(normal, nullptr);
  item->setColor(Color3B(150, 150, 150));
  item->setOpacity(100);
  EXPECT_EQ(normal->getDisplayedColor(), Color3B(150, 150, 150));
  EXPECT_EQ(normal->getDisplayedOpacity(), 100);
}

TEST_F(MenuItemsTest, EmptyCallbackAndDisabledItemDoNothingWhenActivated) {
  int calls = 0;
  MenuItem* item = MenuItem::create();
  item->activate();
  item->setCallback([&](Ref*) { ++calls; });
  item->setEnabled(false);
  item->activate();
  EXPECT_EQ(calls, 0);
  item->setEnabled(true);
  item->activate();
  EXPECT_EQ(calls, 1);
}

TEST_F(MenuItemsTest, LabelItemIsTheLabelsSize) {
  Node* label = image(64, 20);
  label->setAnchorPoint({0.5f, 0.5f});
  MenuItemLabel* item = MenuItemLabel::create(label, [](Ref*) {});
  EXPECT_EQ(item->getContentSize(), Size(64, 20));
  EXPECT_EQ(item->getLabel(), label);
  EXPECT_EQ(label->getParent(), item);
  // The label covers the item exactly.
  EXPECT_EQ(label->convertToWorldSpace(Vec2(0, 0)), item->convertToWorldSpace(Vec2(0, 0)));
  EXPECT_EQ(MenuItemLabel::create(nullptr), nullptr);
}

class ToggleTest : public EngineTest {
 protected:
  MenuItemToggle* toggle(std::vector<unsigned>* seen) {
    off = MenuItemSprite::create(image(60, 30), nullptr);
    on = MenuItemSprite::create(image(70, 30), nullptr);
    MenuItemToggle* t = MenuItemToggle::createWithCallback(
        [seen](Ref* sender) { seen->push_back(static_cast<MenuItemToggle*>(sender)->getSelectedIndex()); }, off, on,
        nullptr);
    return t;
  }
  MenuItemSprite* off = nullptr;
  MenuItemSprite* on = nullptr;
};

TEST_F(ToggleTest, ActivationAdvancesTheIndexBeforeTheCallbackAndWraps) {
  std::vector<unsigned> seen;
  MenuItemToggle* t = toggle(&seen);
  scene()->addChild(Menu::create(t, nullptr));
  EXPECT_EQ(t->getSelectedIndex(), 0u);
  tap(t);
  tap(t);
  tap(t);
  EXPECT_EQ(seen, (std::vector<unsigned>{1, 0, 1}));
  EXPECT_EQ(t->getSelectedItem(), on);
}

TEST_F(ToggleTest, SetSelectedIndexShowsTheSubItemAndCallsNothing) {
  std::vector<unsigned> seen;
  MenuItemToggle* t = toggle(&seen);
  EXPECT_EQ(t->getContentSize(), Size(60, 30));
  EXPECT_EQ(off->getParent(), t);
  t->setSelectedIndex(1);
  EXPECT_EQ(t->getSelectedIndex(), 1u);
  EXPECT_EQ(t->getContentSize(), Size(70, 30));
  EXPECT_EQ(on->getParent(), t);
  EXPECT_EQ(off->getParent(), nullptr);
  EXPECT_EQ(on->getPosition(), Vec2(35, 15));  // centred on the toggle
  t->setSelectedIndex(2);                      // out of range: ignored
  EXPECT_EQ(t->getSelectedIndex(), 1u);
  EXPECT_TRUE(seen.empty());
}

TEST_F(ToggleTest, SelectionAndEnabledReachTheShownSubItem) {
  std::vector<unsigned> seen;
  MenuItemToggle* t = toggle(&seen);
  t->selected();
  EXPECT_TRUE(off->isSelected());
  t->unselected();
  EXPECT_FALSE(off->isSelected());
  t->setEnabled(false);
  EXPECT_FALSE(off->isEnabled());
  EXPECT_FALSE(on->isEnabled());
  t->activate();
  EXPECT_EQ(t->getSelectedIndex(), 0u);
  EXPECT_TRUE(seen.empty());
}

}  // namespace
