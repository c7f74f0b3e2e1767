#pragma once
// The main screen's tab view: the bottom bar's tab buttons with their captions and badges, the four
// lists they open, the close button, and the dimmer behind an open list.
#include <array>

#include "engine/base/RefVector.h"

class TapMenuList;
namespace engine {
class Label;
class Menu;
class MenuItemSprite;
class Sprite;
}  // namespace engine

struct TabView {
  static constexpr int kTabCount = 4;

  std::array<TapMenuList*, kTabCount> tabLists{};
  TapMenuList* currentList = nullptr;
  bool tabViewOpen = false;
  int currentTab = -1;
  engine::RefVector<engine::MenuItemSprite> tabButtons;
  engine::RefVector<engine::Label> tabCaptions;
  std::array<engine::Sprite*, kTabCount> tabBadges{};
  std::array<engine::Label*, kTabCount> tabBadgeLabels{};
  std::array<int, kTabCount> badgeCounts{};
  engine::Menu* tabMenu = nullptr;
  engine::MenuItemSprite* tabViewCloseButton = nullptr;
  engine::Label* tabViewCloseCaption = nullptr;
  engine::Menu* closeTabMenu = nullptr;
  engine::Sprite* dimmer = nullptr;
};
