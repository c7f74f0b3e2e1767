#pragma once
// The floating box that describes one item: name and grade in the grade's colour, part and weapon
// kind, up to three stat lines with icons, and the sale price. Its owner moves it in with an item and
// parks it with none at (-2000, 0); it keeps showing the last item until it is filled again.
#include <array>

#include "engine/base/Geometry.h"
#include "engine/scene/Layer.h"

namespace engine {
class Label;
class Sprite;
}  // namespace engine
class Item;

class ItemInfoLayer : public engine::Layer {
 public:
  static constexpr int kStatIcons = 12;
  static constexpr int kStatLines = 3;

  ~ItemInfoLayer() override;
  using engine::Layer::init;
  bool init() override;
  // Moves the box to the position and, with an item, fills it.
  void updateItemInfo(Item* item, engine::Vec2 position);

  Item* shownItem = nullptr;  // not owned
  engine::Sprite* boxBackground = nullptr;
  std::array<engine::Sprite*, kStatIcons> statIcons{};
  engine::Label* itemNameLabel = nullptr;
  engine::Label* itemInfoLabel = nullptr;
  std::array<engine::Label*, kStatLines> statLines{};
  engine::Label* itemPriceLabel = nullptr;
  engine::Label* wornCaption = nullptr;
};
