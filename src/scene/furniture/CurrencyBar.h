#pragma once
// The main screen's top bar: the crystal, orb and gold labels, each written again only when its
// number changes.
#include "model/display/ShownNumbers.h"

namespace engine {
class Label;
class Sprite;
}  // namespace engine

struct CurrencyBar {
  engine::Sprite* topBar = nullptr;
  engine::Label* crystalLabel = nullptr;
  engine::Label* orbLabel = nullptr;
  engine::Label* goldLabel = nullptr;
  ShownNumbers<double> shownCrystals;
  ShownNumbers<double> shownOrbs;
  ShownNumbers<double> shownGold;
};
