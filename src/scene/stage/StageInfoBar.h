#pragma once
// The main screen's stage information bar: the stage's title, the wave and enemy counts, and the
// exit button.
#include <string>

namespace engine {
class Label;
class MenuItemSprite;
class Sprite;
}  // namespace engine

struct StageInfoBar {
  std::string stageTitle;
  engine::Sprite* stageInfoBar = nullptr;
  engine::Label* stageTitleLabel = nullptr;
  engine::Label* waveLabel = nullptr;
  engine::Label* enemyCountLabel = nullptr;
  engine::MenuItemSprite* exitButton = nullptr;
  engine::Label* exitCaption = nullptr;
};
