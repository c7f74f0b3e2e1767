/*
 * Makes the sprites, labels and buttons of the menu rows and switches them between a usable and a
 * dimmed look. The functions that make a part can return null, so callers test the result before
 * placing it. Texts and the sound setting are both read from DataManager at each call.
 */
#include "menus/RowParts.h"

#include "engine/audio/Audio.h"
#include "engine/menus/MenuItemSprite.h"
#include "engine/sheets/Sprite.h"
#include "engine/text/Label.h"
#include "model/data/DataManager.h"

namespace rows {

namespace {
// Darker than the button's own dimming, so icon and caption fade more than the plate behind them.
const engine::Color3B kDimmedPart(100, 100, 100);
const engine::Color3B kDimmedButton(150, 150, 150);
}  // namespace

engine::Sprite* sprite(const std::string& frame) { return engine::Sprite::createWithSpriteFrameName(frame); }

engine::Label* label(const std::string& text, const char* font, float size, const engine::Color3B& colour, bool sharp) {
  engine::Label* made = engine::Label::createWithTTF(text, font, size);
  if (!made) return nullptr;
  made->setColor(colour);
  if (sharp) {
    // The sharp shadow lies 2 away without blur; the other lies 1 away with a blur of 2.
    made->enableShadow(engine::Color4B::BLACK, engine::Size(2, -2), 0);
  } else {
    made->enableShadow(engine::Color4B::BLACK, engine::Size(1, -1), 2);
  }
  return made;
}

engine::MenuItemSprite* button(const std::string& normal, const std::string& pressed, const std::string& disabled) {
  engine::Sprite* n = sprite(normal);
  engine::Sprite* s = sprite(pressed);
  engine::Sprite* d = disabled.empty() ? nullptr : sprite(disabled);
  // An empty `disabled` name is allowed and gives no disabled picture, but a name whose frame is
  // missing fails the whole button.
  if (!n || !s || (!disabled.empty() && !d)) return nullptr;
  return engine::MenuItemSprite::create(n, s, d, nullptr);
}

// Each of the three parts may be null, so a row that lacks one can still call this.
void setActionLook(engine::MenuItem* button, engine::Node* icon, engine::Node* caption, bool usable) {
  const engine::Color3B part = usable ? engine::Color3B::WHITE : kDimmedPart;
  if (icon) icon->setColor(part);
  if (caption) caption->setColor(part);
  if (button) {
    button->setEnabled(usable);
    button->setColor(usable ? engine::Color3B::WHITE : kDimmedButton);
  }
}

std::string text(int id) { return DataManager::getInstance()->getLocalStringData(id); }

void playEffect(const char* file) {
  if (DataManager::getInstance()->seOn) engine::Audio::instance().playEffect(file);
}

}  // namespace rows
