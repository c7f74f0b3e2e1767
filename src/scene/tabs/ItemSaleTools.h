#pragma once
// The main screen's item sale tools over the items list: the select, select-all, sort and sell
// buttons with their captions, the grade panel that selects by grade, the sale mode and the total.
#include <array>

namespace engine {
class Label;
class MenuItemToggle;
class Sprite;
}  // namespace engine

struct ItemSaleTools {
  engine::Sprite* itemToolsPanel = nullptr;
  engine::MenuItemToggle* sellSelectToggle = nullptr;
  engine::Label* sellSelectCaption = nullptr;
  engine::Label* selectAllCaption = nullptr;
  engine::Label* sortCaption = nullptr;
  engine::Label* sellCaption = nullptr;
  engine::Label* saleTotalLabel = nullptr;
  // Tags 0-9 the grades, 10 the accessories.
  std::array<engine::MenuItemToggle*, 11> gradeToggles{};
  std::array<engine::Label*, 11> gradeCaptions{};
  engine::Sprite* gradeSelectPanel = nullptr;
  int itemSellMode = 0;  // 0 taps show information, 1 taps select for sale, 2 everything selected
  double saleTotal = 0;
};
