/*
 * Wraps the engine's create calls so that the screen's builders get either a finished part or
 * null. The button builder rests on the sprite builder and the toggle on the button, so one
 * missing frame makes the whole control null instead of half built. Nothing made here is attached
 * to a scene except through addCentred, which accepts null and so lets callers pass results on
 * unchecked.
 */
#include "scene/furniture/ScreenParts.h"

#include "engine/menus/MenuItemSprite.h"
#include "engine/menus/MenuItemToggle.h"
#include "engine/sheets/Sprite.h"
#include "engine/text/Label.h"
#include "model/data/DataManager.h"

namespace screen {

engine::Label* label(const std::string& text, const char* font, float size, Shadow shadow,
                     const engine::Color3B& colour) {
  engine::Label* made = engine::Label::createWithTTF(text, font, size);
  if (!made) return nullptr;
  made->setColor(colour);
  if (shadow == Shadow::A) {
    made->enableShadow(engine::Color4B::BLACK, engine::Size(1, -1), 2);
  } else {
    made->enableShadow(engine::Color4B::BLACK, engine::Size(2, -2), 0);
  }
  return made;
}

std::string text(int id) { return DataManager::getInstance()->getLocalStringData(id); }

engine::Sprite* sprite(const std::string& frame) { return engine::Sprite::createWithSpriteFrameName(frame); }

engine::MenuItemSprite* button(const std::string& normal, const std::string& selected, const std::string& disabled,
                               const engine::MenuItem::Callback& callback) {
  engine::Sprite* n = sprite(normal);
  engine::Sprite* s = sprite(selected);
  engine::Sprite* d = disabled.empty() ? nullptr : sprite(disabled);
  // A missing disabled picture counts as a failure only if one was named; an empty name gives a
  // plain two-picture button.
  if (!n || !s || (!disabled.empty() && !d)) return nullptr;
  return engine::MenuItemSprite::create(n, s, d, callback);
}

engine::MenuItemToggle* toggle(const std::string& offNormal, const std::string& offSelected, const std::string& onNormal,
                               const std::string& onSelected, const engine::MenuItem::Callback& callback) {
  // The inner buttons carry no callback, since the toggle reports the tap. The off button goes in
  // first and so is index 0, the on button index 1.
  engine::MenuItemSprite* off = button(offNormal, offSelected, "", nullptr);
  engine::MenuItemSprite* on = button(onNormal, onSelected, "", nullptr);
  if (!off || !on) return nullptr;
  return engine::MenuItemToggle::createWithCallback(callback, off, on);
}

void addCentred(engine::Node* parent, engine::Node* child, int z, float shiftY) {
  if (!parent || !child) return;
  const engine::Size size = parent->getContentSize();
  // In a parent of 100 by 40, a shiftY of 4 puts the child at (50, 24).
  child->setPosition(size.width / 2, size.height / 2 + shiftY);
  parent->addChild(child, z);
}

}  // namespace screen
