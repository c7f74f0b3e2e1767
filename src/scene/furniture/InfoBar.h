#pragma once
// The main screen's info bar under the top bar, and the panels an open tab lays on it: the level-up
// step buttons of the units tab and the reward-all button of the quests tab.
#include <array>

namespace engine {
class Label;
class MenuItemSprite;
class Sprite;
}  // namespace engine

struct InfoBar {
  engine::Sprite* infoBar = nullptr;
  engine::Sprite* levelStepPanel = nullptr;
  std::array<engine::MenuItemSprite*, 3> levelStepButtons{};  // x1, x10, x100
  engine::Sprite* questToolsPanel = nullptr;
  engine::MenuItemSprite* rewardAllButton = nullptr;
  engine::Label* rewardAllCaption = nullptr;
};
