#pragma once
// Small builders the tab lists' rows share: sprites from the sheet, labels in the two fonts with the
// black shadow, and the two looks of an action button (usable, or tinted down and disabled).
#include <string>

#include "engine/base/Color.h"

namespace engine {
class Label;
class MenuItem;
class MenuItemSprite;
class Node;
class Sprite;
}  // namespace engine

namespace rows {

inline constexpr const char* kSheet = "ui/battleScene.plist";
inline constexpr const char* kTextFont = "fonts/NotoSansCJKkr-Regular.otf";
inline constexpr const char* kNumberFont = "fonts/TrebuchetMSBoldItalic.ttf";
inline constexpr const char* kLevelUpSound = "sound/se_levelUp.wav";

// A sprite of the frame; null when it is missing.
engine::Sprite* sprite(const std::string& frame);
// A label with the black shadow, offset (2, -2) without blur when `sharp`, else (1, -1) blurred 2.
engine::Label* label(const std::string& text, const char* font, float size, const engine::Color3B& colour,
                     bool sharp = false);
// A button of the normal, pressed and (when not empty) disabled frames; null when one is missing.
engine::MenuItemSprite* button(const std::string& normal, const std::string& pressed, const std::string& disabled);
// Usable: icon, caption and button white and the button enabled. Otherwise the icon and caption
// tinted (100, 100, 100) and the button disabled and tinted (150, 150, 150).
void setActionLook(engine::MenuItem* button, engine::Node* icon, engine::Node* caption, bool usable);
// The localised text of an id.
std::string text(int id);
// Plays the sound effect while sound effects are on.
void playEffect(const char* file);

}  // namespace rows
