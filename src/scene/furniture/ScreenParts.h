#pragma once
// Small builders the main screen's furniture shares: labels in the two fonts with the two shadows,
// sprites and buttons from sheet frames, and the text table's strings.
#include <string>

#include "engine/base/Color.h"
#include "engine/menus/MenuItem.h"

namespace engine {
class Label;
class MenuItemSprite;
class MenuItemToggle;
class Node;
class Sprite;
}  // namespace engine

namespace screen {

inline constexpr const char* kTextFont = "fonts/NotoSansCJKkr-Regular.otf";
inline constexpr const char* kNumberFont = "fonts/TrebuchetMSBoldItalic.ttf";

// Shadow A: black, offset (1, -1), blurred 2. Shadow B: black, offset (2, -2), sharp.
enum class Shadow { A, B };

engine::Label* label(const std::string& text, const char* font, float size, Shadow shadow,
                     const engine::Color3B& colour = engine::Color3B::WHITE);
// The localised text of an id.
std::string text(int id);
// A sprite of the frame; null when the frame is missing.
engine::Sprite* sprite(const std::string& frame);
// A button of the normal, selected and (when not empty) disabled frames; null when a frame is missing.
engine::MenuItemSprite* button(const std::string& normal, const std::string& selected, const std::string& disabled,
                               const engine::MenuItem::Callback& callback);
// A two-state switch of two buttons; null when a frame is missing.
engine::MenuItemToggle* toggle(const std::string& offNormal, const std::string& offSelected, const std::string& onNormal,
                               const std::string& onSelected, const engine::MenuItem::Callback& callback);
// Adds the child centred on the parent's content (offset by `shift`), at z; nothing for null.
void addCentred(engine::Node* parent, engine::Node* child, int z, float shiftY = 0);

}  // namespace screen
