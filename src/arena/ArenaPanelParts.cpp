/*
 * Builds the labels, sprites, buttons and menus that arena panels are put together from. Sprites
 * are looked up by frame name, so their sheet has to be loaded first; addRowBar does that for
 * itself, then chains barButton and addButtonMenu. A piece that cannot be created comes back as
 * null with nothing added to the parent, so callers check before using it.
 */
#include "arena/ArenaPanelParts.h"

#include "engine/menus/MenuItemSprite.h"
#include "engine/sheets/Sprite.h"
#include "engine/sheets/SpriteFrameCache.h"
#include "engine/text/Label.h"
#include "model/display/NodeParts.h"
#include "popups/ScrollMenu.h"

namespace arena_parts {

void loadSheet(const char* plist) { engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(plist); }

engine::Label* addLabel(engine::Node& parent, const std::string& text, const char* font, float size,
                        const engine::Color3B& colour, engine::Vec2 position, engine::Vec2 anchor, int z) {
  engine::Label* label = createShadowedLabel(text, font, size, colour);
  if (!label) return nullptr;
  label->setAnchorPoint(anchor);
  label->setPosition(position);
  parent.addChild(label, z);
  return label;
}

engine::Sprite* addSprite(engine::Node& parent, const std::string& frame, engine::Vec2 position, engine::Vec2 anchor,
                          int z) {
  engine::Sprite* sprite = engine::Sprite::createWithSpriteFrameName(frame);
  if (!sprite) return nullptr;
  sprite->setAnchorPoint(anchor);
  sprite->setPosition(position);
  parent.addChild(sprite, z);
  return sprite;
}

engine::MenuItemSprite* barButton(const std::string& normal, const std::string& pressed, const std::string& disabled) {
  engine::Sprite* n = engine::Sprite::createWithSpriteFrameName(normal);
  engine::Sprite* s = engine::Sprite::createWithSpriteFrameName(pressed);
  engine::Sprite* d = disabled.empty() ? nullptr : engine::Sprite::createWithSpriteFrameName(disabled);
  // An empty disabled name means a button without that picture, but a name whose frame is missing
  // fails the whole button, as a missing normal or pressed frame does.
  if (!n || !s || (!disabled.empty() && !d)) return nullptr;
  engine::MenuItemSprite* button = engine::MenuItemSprite::create(n, s, d);
  // Only the pressed picture is shifted, so the button seems to move while it is held.
  if (button) s->setPosition(0, kPressedDip);
  return button;
}

ScrollMenu* addButtonMenu(engine::Node& panel, engine::MenuItemSprite* button) {
  ScrollMenu* menu = ScrollMenu::create(button, nullptr);
  if (!menu) return nullptr;
  // With the menu at the panel's origin, the button's position can be given in the panel's own
  // coordinates.
  menu->setPosition(0, 0);
  panel.addChild(menu, 2);
  return menu;
}

engine::MenuItemSprite* addRowBar(engine::Node& panel) {
  loadSheet(kArenaSheet);
  // The long bar is one of the main screen's buttons and lives on its sheet.
  loadSheet(kBattleSheet);
  // The pressed picture also serves as the disabled one, so a disabled bar looks held down.
  engine::MenuItemSprite* bar = barButton("btn_long2_n.png", "btn_long2_s.png", "btn_long2_s.png");
  if (!bar) return nullptr;
  bar->setOpacity(kBarOpacity);
  addButtonMenu(panel, bar);
  return bar;
}

void addSubText(engine::MenuItemSprite& bar, const std::string& text) {
  constexpr float kRightInset = 10.f;
  // Anchored at its lower right corner, the text grows to the left and keeps its margin at any
  // length: on a bar 600 wide it ends at x 590.
  addLabel(bar, text, kTextFont, 18, kGrey, engine::Vec2(bar.getContentSize().width - kRightInset, 4), kLowerRight, 5);
}

// Plain digits without grouping: 12345 gives "12345".
std::string number(long value) { return std::to_string(value); }

}  // namespace arena_parts
