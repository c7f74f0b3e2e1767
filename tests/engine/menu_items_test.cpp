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

// A bare node with a size will do as an image here, since the tests look at size, visibility,
// colour and parent, not at pixels.
Node* image(float w, float h) {
  Node* n = Node::create();
  n->setContentSize({w, h});
  return n;
}

class MenuItemsTest : public EngineTest {};

TEST_F(MenuItemsTest, SpriteItemShowsTheImageForItsState) {
  // An item lacking the image for its state falls back to the normal one, as the last three rows
  // show. No row is both disabled and selected, so the table leaves that combination open.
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
    // The names of all visible images are joined, so two showing at once would read
    // "normalselected" and fail the comparison.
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
  // This form of create takes a callback in place of a disabled image, which is why
  // getDisabledImage() is null below.
  MenuItemSprite* item = MenuItemSprite::create(normal, selected, [](Ref*) {});
  EXPECT_EQ(item->getContentSize(), Size(120, 44));
  EXPECT_EQ(item->getAnchorPoint(), Vec2(0.5f, 0.5f));
  EXPECT_EQ(item->getNormalImage(), normal);
  EXPECT_EQ(item->getSelectedImage(), selected);
  EXPECT_EQ(item->getDisabledImage(), nullptr);
  EXPECT_EQ(normal->getParent(), item);
  // Anchored at its lower left corner, the image starts at the item's origin and covers the item
  // exactly.
  EXPECT_EQ(normal->getAnchorPoint(), Vec2(0, 0));

  Node* bigger = image(200, 50);
  // Replacing the normal image resizes the item and detaches the old image, which would otherwise
  // remain a child and be drawn under the new one.
  item->setNormalImage(bigger);
  EXPECT_EQ(item->getContentSize(), Size(200, 50));
  EXPECT_EQ(normal->getParent(), nullptr);
  EXPECT_EQ(MenuItemSprite::create(nullptr, selected, nullptr), nullptr);  // no normal image, no item
}

// A tinted button dims its images; a caption or icon on it keeps its own colour unless the item
// cascades, and an image set later takes the item's look at once.
TEST_F(MenuItemsTest, ItemsPassTheirColourAndOpacityToTheirImagesAndToOtherChildrenOnlyWhenCascading) {
  const Color3B grey(150, 150, 150);
  const Color3B gold(251, 209, 0);
  struct Case {
    const char* name;
    bool cascade;
    // The gold scaled by the grey and rounded down when cascading: 251 * 150 / 255 gives 147 and
    // 209 * 150 / 255 gives 122.
    Color3B caption;
    uint8_t captionOpacity;
  };
  const Case cases[] = {
      {"own colours", false, gold, 255},
      {"cascading", true, Color3B(147, 122, 0), 100},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Node* normal = image(10, 10);
    Node* selected = image(10, 10);
    MenuItemSprite* item = MenuItemSprite::create(normal, selected);
    Node* caption = image(8, 4);
    caption->setColor(gold);
    item->addChild(caption, 2);
    if (c.cascade) {
      item->setCascadeColorEnabled(true);
      item->setCascadeOpacityEnabled(true);
    }
    item->setColor(grey);
    item->setOpacity(100);
    // Added after the item was tinted, so it gets the tint only if setDisabledImage passes the
    // current look on.
    Node* disabled = image(10, 10);
    item->setDisabledImage(disabled);
    for (Node* shown : {normal, selected, disabled}) {
      EXPECT_EQ(shown->getDisplayedColor(), grey);
      EXPECT_EQ(shown->getDisplayedOpacity(), 100);
    }
    EXPECT_EQ(caption->getDisplayedColor(), c.caption);
    EXPECT_EQ(caption->getDisplayedOpacity(), c.captionOpacity);
    // Cascading switched off again leaves the images tinted and frees the caption.
    item->setCascadeColorEnabled(false);
    item->setCascadeOpacityEnabled(false);
    // The images get their tint from the item itself and not through the cascade flags, so
    // switching those off leaves them grey.
    EXPECT_EQ(normal->getDisplayedColor(), grey);
    EXPECT_EQ(normal->getDisplayedOpacity(), 100);
    // The caption's own colour was kept apart from the displayed one, so it comes back unchanged.
    EXPECT_EQ(caption->getDisplayedColor(), gold);
    EXPECT_EQ(caption->getDisplayedOpacity(), 255);
  }
}

TEST_F(MenuItemsTest, LabelAndToggleItemsTintWhatTheyShow) {
  const Color3B grey(100, 100, 100);
  Node* label = image(40, 12);
  MenuItemLabel* text = MenuItemLabel::create(label);
  text->setColor(grey);
  EXPECT_EQ(label->getDisplayedColor(), grey);

  MenuItemSprite* off = MenuItemSprite::create(image(10, 10), nullptr);
  MenuItemSprite* on = MenuItemSprite::create(image(10, 10), nullptr);
  MenuItemToggle* toggle = MenuItemToggle::createWithCallback(nullptr, {off, on});
  toggle->setColor(grey);
  // The tint has to travel two levels, from the toggle to its sub-item and on to that item's
  // image.
  EXPECT_EQ(off->getNormalImage()->getDisplayedColor(), grey);
  // The second sub-item was not the shown one when the colour was set, so the switch has to bring
  // the tint along.
  toggle->setSelectedIndex(1);
  EXPECT_EQ(on->getDisplayedColor(), grey) << "the sub-item shown next";
  EXPECT_EQ(on->getNormalImage()->getDisplayedColor(), grey);
}

TEST_F(MenuItemsTest, EmptyCallbackAndDisabledItemDoNothingWhenActivated) {
  int calls = 0;
  MenuItem* item = MenuItem::create();
  // No callback is set yet; activating must simply do nothing.
  item->activate();
  item->setCallback([&](Ref*) { ++calls; });
  // The callback stays set while the item is disabled, so the zero below shows that activate()
  // checks the enabled state, and enabling again is enough to make it work.
  item->setEnabled(false);
  item->activate();
  EXPECT_EQ(calls, 0);
  item->setEnabled(true);
  item->activate();
  EXPECT_EQ(calls, 1);
}

TEST_F(MenuItemsTest, LabelItemIsTheLabelsSize) {
  Node* label = image(64, 20);
  // A centred anchor would shift a label placed at (0, 0) by half its size, so the item has to
  // allow for it; the check on the two origins below would catch the shift.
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
  // Builds a two-state toggle whose callback records the index it reads from the sender at that
  // moment. The vector is held by pointer and must outlive the toggle's last activation. The
  // sub-items are 60 and 70 wide, so the toggle's size tells which one it shows.
  MenuItemToggle* toggle(std::vector<unsigned>* seen) {
    off = MenuItemSprite::create(image(60, 30), nullptr);
    on = MenuItemSprite::create(image(70, 30), nullptr);
    MenuItemToggle* t = MenuItemToggle::createWithCallback(
        [seen](Ref* sender) { seen->push_back(static_cast<MenuItemToggle*>(sender)->getSelectedIndex()); }, off, on,
        nullptr);
    return t;
  }
  // Both are filled in by toggle() and are null until a test has called it.
  MenuItemSprite* off = nullptr;
  MenuItemSprite* on = nullptr;
};

TEST_F(ToggleTest, ActivationAdvancesTheIndexBeforeTheCallbackAndWraps) {
  std::vector<unsigned> seen;
  MenuItemToggle* t = toggle(&seen);
  // Taps go through touch dispatch, so the toggle needs a menu in the scene to receive them.
  scene()->addChild(Menu::create(t, nullptr));
  EXPECT_EQ(t->getSelectedIndex(), 0u);
  tap(t);
  tap(t);
  tap(t);
  // Starting from 0, three taps go to 1, back to 0 and to 1 again. The callback sees the new
  // index, so it can act on the state the player just chose.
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
  // Just the shown sub-item is a child of the toggle; the other is detached, not hidden.
  EXPECT_EQ(off->getParent(), nullptr);
  EXPECT_EQ(on->getPosition(), Vec2(35, 15));  // centred on the toggle
  t->setSelectedIndex(2);                      // out of range: ignored
  EXPECT_EQ(t->getSelectedIndex(), 1u);
  // Setting the index from code must stay silent, so that a screen can show a stored setting
  // without triggering its handler.
  EXPECT_TRUE(seen.empty());
}

TEST_F(ToggleTest, SelectionAndEnabledReachTheShownSubItem) {
  std::vector<unsigned> seen;
  MenuItemToggle* t = toggle(&seen);
  t->selected();
  EXPECT_TRUE(off->isSelected());
  t->unselected();
  EXPECT_FALSE(off->isSelected());
  // Unlike the selected state, which is checked on the shown sub-item, the enabled state reaches
  // both, so a later switch cannot bring up one that looks enabled.
  t->setEnabled(false);
  EXPECT_FALSE(off->isEnabled());
  EXPECT_FALSE(on->isEnabled());
  t->activate();
  // A disabled toggle keeps its index as well as its silence; advancing without the callback would
  // leave the display and the setting apart.
  EXPECT_EQ(t->getSelectedIndex(), 0u);
  EXPECT_TRUE(seen.empty());
}

}  // namespace
