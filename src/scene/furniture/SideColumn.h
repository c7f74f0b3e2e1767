#pragma once
// The main screen's side column: the pause, speed, option, record and host-list buttons, the box
// collector with its count, the sub-event and mining entries with their ready marks, and the arena
// entry.
#include <cstdint>

#include "model/display/ShownNumbers.h"

namespace engine {
class Label;
class Menu;
class MenuItemSprite;
class MenuItemToggle;
class Sprite;
}  // namespace engine

struct SideColumn {
  engine::Menu* sideMenu = nullptr;
  engine::MenuItemToggle* pauseToggle = nullptr;
  engine::MenuItemSprite* optionButton = nullptr;
  engine::MenuItemSprite* recordButton = nullptr;
  engine::MenuItemSprite* achievementsButton = nullptr;
  engine::MenuItemSprite* leaderboardsButton = nullptr;
  engine::MenuItemToggle* speedToggle = nullptr;
  engine::MenuItemSprite* boxCollectButton = nullptr;
  engine::Label* boxCountLabel = nullptr;
  engine::Label* boxCollectCaption = nullptr;
  engine::MenuItemSprite* subEventPanel = nullptr;
  engine::Label* subEventLabel = nullptr;
  engine::Sprite* subEventReadyMark = nullptr;
  engine::MenuItemSprite* miningPanel = nullptr;
  engine::Label* miningLabel = nullptr;
  engine::Sprite* miningReadyMark = nullptr;
  // The entries' counts, with the language their captions were written in.
  ShownNumbers<int32_t, int32_t> shownSubEvent;
  ShownNumbers<int32_t, int32_t> shownMining;
  engine::MenuItemSprite* arenaEntryButton = nullptr;
};
