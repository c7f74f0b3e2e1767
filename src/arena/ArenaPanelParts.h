#pragma once
// Builders the arena's record panels and lists share: the two fonts, the colours of the records,
// labels with the black shadow placed by an anchor, the record bar button and the flag.
#include <string>

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"

class ScrollMenu;

namespace engine {
class Label;
class MenuItemSprite;
class Node;
class Sprite;
}  // namespace engine

namespace arena_parts {

inline constexpr const char* kArenaSheet = "ui/arenaScene.plist";
inline constexpr const char* kBattleSheet = "ui/battleScene.plist";
inline constexpr const char* kTextFont = "fonts/NotoSansCJKkr-Regular.otf";
inline constexpr const char* kNumberFont = "fonts/TrebuchetMSBoldItalic.ttf";
inline constexpr engine::Color3B kYellow{251, 209, 0};
inline constexpr engine::Color3B kBlue{0, 191, 255};
inline constexpr engine::Color3B kOrange{255, 100, 0};
inline constexpr engine::Color3B kGrey{150, 150, 150};
// A bar button's pressed image sits this far down inside it, so a pressed bar dips.
inline constexpr float kPressedDip = -2.f;
// A frame change is a one-frame animation of this length.
inline constexpr float kFrameChangeDelay = 0.064f;
// The bars of the rows are a little see-through.
inline constexpr unsigned char kBarOpacity = 180;
inline constexpr engine::Vec2 kLowerLeft{0, 0};
inline constexpr engine::Vec2 kLowerRight{1, 0};

// Adds the sheet's frames (a sheet already loaded is kept).
void loadSheet(const char* plist);
// A label with the black shadow (2, -2), its anchor at `anchor`, placed at `position` on the parent
// at depth z; null, and nothing added, when no font opens.
engine::Label* addLabel(engine::Node& parent, const std::string& text, const char* font, float size,
                        const engine::Color3B& colour, engine::Vec2 position, engine::Vec2 anchor, int z);
// A sprite of the frame anchored at `anchor`, at `position` on the parent at depth z; null when the
// frame is missing.
engine::Sprite* addSprite(engine::Node& parent, const std::string& frame, engine::Vec2 position, engine::Vec2 anchor,
                          int z);
// A button of the normal frame and the pressed frame (dipped); the disabled frame when not empty.
// Null when a frame is missing.
engine::MenuItemSprite* barButton(const std::string& normal, const std::string& pressed, const std::string& disabled);
// Puts the button alone into a ScrollMenu at (0, 0) on the panel at depth 2; null when the menu
// cannot be made.
ScrollMenu* addButtonMenu(engine::Node& panel, engine::MenuItemSprite* button);
// The long bar of a list row, a little see-through, alone in its menu on the panel; its sheets are
// loaded first. Null, and nothing added, when its frames are missing.
engine::MenuItemSprite* addRowBar(engine::Node& panel);
// The server's second line of a row, in grey at the bar's right end.
void addSubText(engine::MenuItemSprite& bar, const std::string& text);
// A 32-bit value as "%d".
std::string number(long value);

}  // namespace arena_parts
